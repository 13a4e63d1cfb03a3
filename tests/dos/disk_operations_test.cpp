// The toolkit's disk operations on a temporary drive.
#include "console/disk_operations.h"

#include <sys/stat.h>

#include <filesystem>

#include "temp_drive_test.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDriveTest;

class DiskOperations : public TempDriveTest {};

// Builds a byte pattern that starts with NUL. Adding i/251 shifts the pattern, so it does not
// repeat every 256 bytes: i=1 gives 7, and i=251 gives (1757+1)&0xFF = 222.
std::string Bytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Only normal files are counted. The folder x.zip and the hidden .y.zip are left out, which leaves
// 2.
TEST_F(DiskOperations, CountAndListNormalFilesPaddedTo12) {
  WriteHostFile("backup.zip", "");
  WriteHostFile("Old Archive.zip", "");
  WriteHostFile(".y.zip", "");
  MakeHostDirectory("x.zip");
  WriteHostFile("notes.txt", "");
  ASSERT_EQ(console::CountFiles("*.ZIP"), 2);
  // A Table is indexed from 1, as names[1] and names[2] show.
  console::Table<std::string> names(2);
  EXPECT_EQ(console::ListFiles("*.ZIP", names), 2);
  // Names come in host byte order, "Old..." before "backup", each padded to 12 characters.
  // "BACKUP.ZIP" is 10 characters plus two blanks, and the long name appears as its alias.
  EXPECT_EQ(names[1], "OLDARC~1.ZIP");
  EXPECT_EQ(names[2], "BACKUP.ZIP  ");
  // A table sized before more files appeared takes only what fits.
  console::Table<std::string> one(1);
  // ListFiles returns how many names it stored, which is 1, while CountFiles sees the 3 normal
  // files.
  EXPECT_EQ(console::ListFiles("*.*", one), 1);
  EXPECT_EQ(console::CountFiles("*.*"), 3);
  // A missing folder counts 0 rather than failing.
  EXPECT_EQ(console::CountFiles("NOPE\\*.*"), 0);
}

// A file and a folder both give -1. A missing name, an unmapped drive and a wildcard pattern all
// give 0.
TEST_F(DiskOperations, FileExistsForFilesAndDirectories) {
  WriteHostFile("util/$qrt$.err", "x");
  EXPECT_EQ(console::FileExists("UTIL\\$QRT$.ERR"), -1);
  EXPECT_EQ(console::FileExists("C:\\UTIL"), -1);
  EXPECT_EQ(console::FileExists("UTIL\\NONE.TXT"), 0);
  EXPECT_EQ(console::FileExists("Q:\\UTIL"), 0);
  EXPECT_EQ(console::FileExists("*.ERR"), 0);
}

TEST_F(DiskOperations, CopyFileInBufferSizedChunks) {
  // The sizes are empty, exactly one buffer, and 10000: two full 4096-byte chunks plus 1808 bytes.
  for (size_t size : {size_t{0}, size_t{4096}, size_t{10000}}) {
    std::string content = Bytes(size);
    WriteHostFile("source.bin", content);
    std::string buffer(4096, ' ');
    ASSERT_EQ(console::CopyFile("SOURCE.BIN", "C:\\TARGET.BIN", buffer), 0) << size;
    EXPECT_EQ(ReadHostFile("TARGET.BIN"), content) << size;
  }
  // No temporary file is left beside the target.
  EXPECT_EQ(dos().Find("*.*", platform::kAttrHidden).value.size(), 2u);
}

// Copying onto a symbolic link writes into the link's target. The link stays a link, and the
// target keeps its 0640 mode.
TEST_F(DiskOperations, CopyFileOverAnExistingTargetKeepsItsLinkAndMode) {
  WriteHostFile("source.bin", "new contents");
  WriteHostFile("real/target.bin", "old");
  ::chmod((root() + "/real/target.bin").c_str(), 0640);
  fs::create_symlink(root() + "/real/target.bin", root() + "/link.bin");
  // With a 5-byte buffer, the 12 bytes of "new contents" go in chunks of 5, 5 and 2.
  std::string buffer(5, ' ');
  ASSERT_EQ(console::CopyFile("SOURCE.BIN", "LINK.BIN", buffer), 0);
  EXPECT_TRUE(fs::is_symlink(root() + "/link.bin"));
  EXPECT_EQ(ReadHostFile("real/target.bin"), "new contents");
  EXPECT_EQ(fs::status(root() + "/real/target.bin").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each failing copy returns nonzero and leaves the tree as it was.
TEST_F(DiskOperations, CopyFileFailsWithoutLeavingAnything) {
  WriteHostFile("source.bin", Bytes(10000));
  WriteHostFile("plain.txt", "a regular file, not a folder");
  WriteHostFile("locked.txt", "keep");
  ::chmod((root() + "/locked.txt").c_str(), 0444);
  std::string buffer(4096, ' ');
  // The missing target folder is not created.
  EXPECT_NE(console::CopyFile("SOURCE.BIN", "MISSING\\VIEWME.$$$", buffer), 0);
  EXPECT_FALSE(HostFileExists("MISSING"));
  // A regular file cannot serve as a folder in the target path.
  EXPECT_NE(console::CopyFile("SOURCE.BIN", "PLAIN.TXT\\VIEWME.$$$", buffer), 0);
  EXPECT_NE(console::CopyFile("NONE.BIN", "COPY.BIN", buffer), 0);
  EXPECT_FALSE(HostFileExists("COPY.BIN"));
  // The 0444 target is not overwritten.
  EXPECT_NE(console::CopyFile("SOURCE.BIN", "LOCKED.TXT", buffer), 0);
  EXPECT_EQ(ReadHostFile("locked.txt"), "keep");

  // A folder nobody may create files in, root included: /proc refuses every new file whoever
  // asks, where permission bits would not stop root (tests run as root in CI).
  dos().MapDrive('P', "/proc");
  EXPECT_NE(console::CopyFile("C:\\SOURCE.BIN", "P:\\VIEWME.$$$", buffer), 0);
  EXPECT_FALSE(fs::exists("/proc/VIEWME.$$$"));
}

TEST_F(DiskOperations, SetFileAttributeSetsAndReReads) {
  WriteHostFile("vorb.cnf", "7");
  // Read-only maps to the owner's write bit. Reading the attributes back gives read-only plus
  // archive.
  EXPECT_EQ(console::SetFileAttribute("VORB.CNF", 1), 0);
  EXPECT_EQ(fs::status(root() + "/vorb.cnf").permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_EQ(dos().GetAttributes("VORB.CNF").value,
            platform::kAttrReadOnly | platform::kAttrArchive);
  EXPECT_EQ(console::SetFileAttribute("VORB.CNF", 0), 0);  // clears read-only
  EXPECT_NE(fs::status(root() + "/vorb.cnf").permissions() & fs::perms::owner_write,
            fs::perms::none);
  // Archive (32) is accepted without any host change, while hidden (2) is refused.
  EXPECT_EQ(console::SetFileAttribute("VORB.CNF", 32), 0);  // archive: the host keeps none
  EXPECT_NE(console::SetFileAttribute("VORB.CNF", 2), 0);   // hidden cannot be set
  EXPECT_NE(console::SetFileAttribute("NONE.CNF", 0), 0);
}

TEST_F(DiskOperations, DrivesSelectAndReady) {
  MapDrive('D', "d");
  EXPECT_EQ(console::GetCurrentDrive(), 'C');
  // SelectDrive takes a letter with or without a colon, in either case. A failed select leaves the
  // current drive as it was.
  EXPECT_EQ(console::SelectDrive("d:"), 0);
  EXPECT_EQ(console::GetCurrentDrive(), 'D');
  EXPECT_NE(console::SelectDrive("Q"), 0);
  EXPECT_EQ(console::GetCurrentDrive(), 'D');
  EXPECT_EQ(console::SelectDrive("C"), 0);

  // A drive is ready only when it is mapped and its root is a folder. An unmapped letter, a
  // missing folder or a regular file as the root all give nonzero.
  EXPECT_EQ(console::DriveReady("C"), 0);
  EXPECT_EQ(console::DriveReady("d:\\"), 0);
  EXPECT_NE(console::DriveReady("Q"), 0);
  dos().MapDrive('E', outside() + "/no such folder");
  EXPECT_NE(console::DriveReady("E"), 0);
  WriteHostFile("plain.txt", "");
  dos().MapDrive('F', root() + "/plain.txt");
  EXPECT_NE(console::DriveReady("F"), 0);
}

// MakeDirectory creates one level only. An existing folder, a missing parent and a name taken by a
// file each fail.
TEST_F(DiskOperations, MakeDirectoryOneLevel) {
  EXPECT_EQ(console::MakeDirectory("\\$$ZBV$S.T$P"), 0);
  EXPECT_TRUE(fs::is_directory(root() + "/$$ZBV$S.T$P"));
  EXPECT_NE(console::MakeDirectory("\\$$ZBV$S.T$P"), 0);
  EXPECT_NE(console::MakeDirectory("NOPE\\SUB"), 0);
  WriteHostFile("taken", "");
  EXPECT_NE(console::MakeDirectory("TAKEN"), 0);
}

// Outside the TempDriveTest fixture, with only a HeadlessPc in scope, each call returns its
// failure value. Counts, FileExists and PrinterReady give 0, and the rest give nonzero.
TEST(DiskOperationsWithoutDrive, EveryOperationFailsQuietly) {
  platform::HeadlessPc machine;
  platform::PcScope scope(machine.pc());
  std::string buffer(64, ' ');
  console::Table<std::string> names(1);
  EXPECT_EQ(console::CountFiles("*.*"), 0);
  EXPECT_EQ(console::ListFiles("*.*", names), 0);
  EXPECT_EQ(console::FileExists("A"), 0);
  EXPECT_NE(console::CopyFile("A", "B", buffer), 0);
  EXPECT_NE(console::GetProgramPath(buffer), 0);
  EXPECT_NE(console::DriveReady("C"), 0);
  EXPECT_EQ(console::PrinterReady(1), 0);
  EXPECT_NE(console::PrintFile("A", buffer), 0);
}

}  // namespace
