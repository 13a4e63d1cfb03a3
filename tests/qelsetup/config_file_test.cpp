// VORB.CNF on a real (temporary) drive: created, tested, repaired, read back and saved.
#include "qelsetup/config_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "console/basic_console.h"
#include "setup_test.h"

namespace qelsetup {
namespace {

namespace fs = std::filesystem;
using platform::Key;
namespace scan = platform::scan;

using namespace test_keys;

// Path of the configuration file under the temporary drive's host root; the program reaches the
// same file as C:\UTIL\VORB.CNF.
constexpr char kConfigHostPath[] = "util/VORB.CNF";
constexpr char kDirectory[] = "C:\\UTIL\\";

class ConfigFileTest : public SetupDriveTest {
 protected:
  ConfigFileTest() {
    MakeHostDirectory("util");
    SetProgramPath("C:\\UTIL\\QELSETUP.EXE");
  }

  // Loads as the program would from drive C, directory C:\UTIL\; the answers to any prompts must
  // already be typed.
  SetupConfig Load() { return LoadConfig("C", kDirectory); }
  std::string File() { return ReadHostFile(kConfigHostPath); }
  void WriteFile(const std::string& bytes) { WriteHostFile(kConfigHostPath, bytes); }
  // Yes to "create it?", and the colour question answered with the given keys.
  void AnswerCreate(std::vector<Key> colour_answer = {kEnter}) {
    // Enter takes the first choice, yes; Down then Enter, or Esc, would decline.
    keys().Type(kEnter);
    for (Key key : colour_answer) keys().Type(key);
  }
  bool AskedToCreate() { return WasShownOnRow("NO CONFIGURATION FOUND.  CREATE IT?", 10); }
};

TEST_F(ConfigFileTest, AMissingFileIsCreatedForColourAndReadBack) {
  AnswerCreate();
  EXPECT_EQ(Load(), ColorDefaults());
  EXPECT_EQ(File(), kNewColorFile);
  EXPECT_TRUE(AskedToCreate());
  EXPECT_TRUE(WasShownOnRow("DO YOU WANT TO SET UP FOR COLOR?", 10));
  EXPECT_TRUE(WasShown("YES, SETUP FOR COLOR USE", 11, 28));
  // The creating note: at row 3, column 4, box 48 and text 49, for 2 seconds; then the file is
  // read back and the loader waits a second.
  EXPECT_EQ(AttrWhenShown("CREATING VORB.CNF", 3, 4, 3, 4), 49);
  EXPECT_EQ(AttrWhenShown("CREATING VORB.CNF", 3, 4, 1, 1), 48);
  // Waits are counted in clock ticks, about 18 to a second.
  EXPECT_EQ(clock().waits(), (std::vector<double>{36, 18}));
}

TEST_F(ConfigFileTest, NoToColourOrEscCreatesAMonochromeFile) {
  for (std::vector<Key> answer : {std::vector<Key>{kDown, kEnter}, std::vector<Key>{kEsc}}) {
    // Removes the file made by the previous answer so that each answer starts with no file; remove
    // on a missing file just returns false.
    fs::remove(root() + "/" + kConfigHostPath);
    AnswerCreate(answer);
    EXPECT_EQ(Load(), MonochromeDefaults());
    EXPECT_EQ(File(), kNewMonochromeFile);
  }
}

TEST_F(ConfigFileTest, DecliningToCreateEndsWithoutAFile) {
  for (std::vector<Key> answer : {std::vector<Key>{kDown, kEnter}, std::vector<Key>{kEsc}}) {
    for (Key key : answer) keys().Type(key);
    // ExpectEnds expects the load to stop the program rather than return.
    ExpectEnds([&] { Load(); });
    EXPECT_EQ(Row(1, 1, 27), "Thank you for your support.");
    EXPECT_FALSE(HostFileExists(kConfigHostPath));
  }
}

TEST_F(ConfigFileTest, SoundFilesLoadAsTheyAre) {
  struct Case {
    std::string bytes;
    SetupConfig expected;
  };
  // Sort key 0, a colour of 300 and sort letter X are all read without a repair prompt.
  SetupConfig key_zero = ColorDefaults();
  key_zero.sort_key = 0;
  SetupConfig odd = ColorDefaults();
  odd.normal_color = 300;  // colours are never a reason to call the file damaged
  odd.sort_order = "X";
  const Case cases[] = {
      {kNewColorFile, ColorDefaults()},
      // What a save leaves: line 1 alone.
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n", ColorDefaults()},
      {"7,112,15,78,12,\"ZIP\",0,\"A\",\"DEFAULT.WFS\"\r\n", key_zero},
      {"300,112,15,78,12,\"ZIP\",1,\"X\",\"DEFAULT.WFS\"\r\n", odd},
      // Extra items and lines after the ninth are not read.
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\",5,\"more\"\r\nmore,lines\r\n\r\nx\r\n",
       ColorDefaults()},
      // Items spread over lines, among blank lines.
      {"7,112,15,78,12\r\n\r\n   \r\n\"ZIP\",1\r\n\"A\"\r\n\"DEFAULT.WFS\"", ColorDefaults()},
  };
  for (const auto& c : cases) {
    WriteFile(c.bytes);
    clock().ClearWaits();
    EXPECT_EQ(Load(), c.expected) << c.bytes;
    EXPECT_EQ(File(), c.bytes) << "a sound file is not rewritten";
    // Only the one-second pause of a load, with no creating note.
    EXPECT_EQ(clock().waits(), std::vector<double>{18});
  }
  // The create prompt did not appear for any of the cases.
  EXPECT_FALSE(AskedToCreate());
}

// Each line parses but has one damaged setting: an empty extension, a sort key of 6 or -1 (outside
// 0 to 5), an empty sort letter or an empty file spec.
const char* const kDamagedFiles[] = {
    "7,112,15,78,12,\"\",1,\"A\",\"DEFAULT.WFS\"\r\n",
    "7,112,15,78,12,\"ZIP\",6,\"A\",\"DEFAULT.WFS\"\r\n",
    "7,112,15,78,12,\"ZIP\",-1,\"A\",\"DEFAULT.WFS\"\r\n",
    "7,112,15,78,12,\"ZIP\",1,\"\",\"DEFAULT.WFS\"\r\n",
    "7,112,15,78,12,\"ZIP\",1,\"A\",\"\"\r\n",
};

TEST_F(ConfigFileTest, DecliningARepairEndsAndKeepsTheFile) {
  for (const char* damaged : kDamagedFiles) {
    WriteFile(damaged);
    // Esc at the repair prompt declines it.
    keys().Type(kEsc);
    ExpectEnds([&] { Load(); });
    EXPECT_TRUE(WasShownOnRow("CONFIGURATION FILE IS CORRUPT.  REPAIR?", 10)) << damaged;
    EXPECT_EQ(Row(1, 1, 27), "Thank you for your support.");
    EXPECT_EQ(File(), damaged);
  }
}

TEST_F(ConfigFileTest, ARepairAsksToCreateAndForWhichScreenBeforeWriting) {
  for (const char* damaged : kDamagedFiles) {
    WriteFile(damaged);
    keys().Type(kEnter);  // repair
    AnswerCreate({kDown, kEnter});
    // Clearing the frames left by earlier rounds means AskedToCreate sees only the prompts of this
    // load.
    recorder_.Clear();
    EXPECT_EQ(Load(), MonochromeDefaults()) << damaged;
    EXPECT_TRUE(AskedToCreate()) << damaged;
    EXPECT_EQ(File(), kNewMonochromeFile);
  }
}

TEST_F(ConfigFileTest, AReadOnlyDamagedFileIsRepaired) {
  WriteFile(kDamagedFiles[1]);
  // Owner-read only: the repair still rewrites the file.
  fs::permissions(root() + "/" + kConfigHostPath, fs::perms::owner_read);
  keys().Type(kEnter);
  AnswerCreate();
  EXPECT_EQ(Load(), ColorDefaults());
  EXPECT_EQ(File(), kNewColorFile);
}

// Sets or clears the host's immutable flag, which not even the owner's chmod or unlink gets past;
// false where the file system or the user's rights do not allow it.
bool SetImmutable(const std::string& host_path, bool on) {
  // O_RDONLY is enough because the flag ioctls act on the open inode, not on its contents.
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Only the immutable bit changes; every other flag read above is written back as it was.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

TEST_F(ConfigFileTest, ARepairWhoseAttributesCannotBeClearedEndsWithTheFileUntouched) {
  WriteFile(kDamagedFiles[1]);
  fs::permissions(root() + "/" + kConfigHostPath, fs::perms::owner_read);
  const std::string host_path = root() + "/" + kConfigHostPath;
  // Setting the flag needs rights the user may lack, so the test is skipped rather than failed.
  if (!SetImmutable(host_path, true)) GTEST_SKIP() << "the immutable flag cannot be set here";
  // Cleared however the test ends, or the temporary drive could not be removed.
  struct Mutable {
    // Runs when clear_flag leaves scope, on any exit from the test after this point.
    ~Mutable() { SetImmutable(path, false); }
    std::string path;
  } clear_flag{host_path};
  keys().Type(kEnter);  // YES, CREATE A NEW CONFIG FILE
  ExpectEnds([&] { Load(); });
  // The access failure: "FATAL ERROR" at row 3, column 4, 48 on 48, 5 seconds, beeping; then
  // the error end.
  EXPECT_TRUE(WasShown("CANNOT ACCESS VORB.CNF", 3, 4));
  EXPECT_EQ(AttrWhenShown("CANNOT ACCESS VORB.CNF", 3, 4, 3, 4), 48);
  EXPECT_EQ(AttrWhenShown("CANNOT ACCESS VORB.CNF", 3, 4, 1, 1), 48);
  EXPECT_TRUE(WasShownOnRow("[ FATAL ERROR ]", 1));
  // The 90-tick wait and the 500, 2 tone are searched for among everything recorded, not at a
  // fixed position.
  EXPECT_NE(std::ranges::find(clock().waits(), 90.0), clock().waits().end());
  EXPECT_NE(std::ranges::find(speaker().tones(), platform::Tone{500, 2}), speaker().tones().end());
  // The error end still shows the setup-complete line.
  EXPECT_EQ(Row(1, 1, 41), "                VORB 2.7Z SETUP COMPLETE.");
  // The immutable file is left exactly as it was written.
  EXPECT_EQ(File(), kDamagedFiles[1]);
  EXPECT_FALSE(AskedToCreate());
}

TEST_F(ConfigFileTest, AZeroByteFileIsExplainedDeletedAndCreatedAnew) {
  WriteFile("");
  AnswerCreate();
  EXPECT_EQ(Load(), ColorDefaults());
  EXPECT_EQ(File(), kNewColorFile);
  // CheckEmptyFile's screen, then the note on the next line in the same colours, for 4 seconds.
  EXPECT_TRUE(WasShown("VORB.CNF  APPEARS TO BE A ZERO-BYTE FILE", 2, 1));
  bool noted = false;
  for (const auto& frame : recorder_.frames()) {
    // Each frame is searched for the terminating line; the note must sit on the row below it.
    for (int row = 2; row <= 25 && !noted; ++row) {
      // Starting at row 2 keeps row - 1 on screen; row - 1 holds the terminating line and row
      // holds the note.
      if (testing_support::RowText(frame, row - 1, 1, 23) == "TERMINATING -- CALL BBS") {
        EXPECT_EQ(testing_support::RowText(frame, row, 1, 22), "ATTEMPTING TO CORRECT!");
        EXPECT_EQ(frame.At(row, 1).attr, 0x0F);
        noted = true;
      }
    }
  }
  EXPECT_TRUE(noted);
  // The note's wait comes before any other, including the load's pause.
  EXPECT_EQ(clock().waits().front(), 72);
  EXPECT_TRUE(AskedToCreate());
}

TEST_F(ConfigFileTest, AFileThatCannotBeReadStopsTheProgramAndIsKept) {
  struct Case {
    const char* bytes;
    const char* what;
  };
  // Each case fails while reading, not as damage: too few items, a number outside the 16-bit
  // range, or a word where a number belongs.
  const Case cases[] = {
      {"7,112,15,78,12,\"ZIP\",1,\"A\"\r\n", "ENDS BEFORE ITS NINTH SETTING"},
      {"7,112,15,78,12,\"ZIP\",40000,\"A\",\"DEFAULT.WFS\"\r\n", "OUTSIDE -32768..32767"},
      {"7,112,15,78,-32769,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n", "OUTSIDE -32768..32767"},
      {"7,112,15,78,12,\"ZIP\",one,\"A\",\"DEFAULT.WFS\"\r\n", "SHOULD BE A NUMBER"},
      {"\r\n\r\n", "ENDS BEFORE ITS NINTH SETTING"},
  };
  for (const auto& c : cases) {
    WriteFile(c.bytes);
    ExpectEnds([&] { Load(); });
    std::string screen;
    // Rows 1 to 12 are joined so each expected phrase can be found on whichever row it lands.
    for (int row = 1; row <= 12; ++row) screen += Row(row) + "\n";
    EXPECT_NE(screen.find("C:\\UTIL\\VORB.CNF"), std::string::npos) << c.bytes << screen;
    EXPECT_NE(screen.find(c.what), std::string::npos) << c.bytes << screen;
    EXPECT_NE(screen.find("ERASE VORB.CNF AND RUN QELSETUP AGAIN"), std::string::npos) << screen;
    EXPECT_EQ(File(), c.bytes);
    // In none of these cases is a new file offered.
    EXPECT_FALSE(AskedToCreate());
  }
}

TEST_F(ConfigFileTest, AnEntryThatIsNoFileCannotBeAccessed) {
  // A directory stands where the file should be, so it can be neither read nor replaced.
  MakeHostDirectory(kConfigHostPath);
  ExpectEnds([&] { Load(); });
  EXPECT_TRUE(WasShown("CANNOT ACCESS VORB.CNF", 3, 4));
  EXPECT_EQ(AttrWhenShown("CANNOT ACCESS VORB.CNF", 3, 4, 3, 4), 48);
  EXPECT_EQ(Row(1, 1, 41), "                VORB 2.7Z SETUP COMPLETE.");
  EXPECT_TRUE(fs::is_directory(root() + "/" + kConfigHostPath));
}

TEST_F(ConfigFileTest, ASaveWritesLineOneAloneAndDropsTheWarning) {
  WriteFile(kNewColorFile);
  SetupConfig config = ColorDefaults();
  // 0x1E is written in decimal, as 30.
  config.normal_color = 0x1E;
  config.highlight_ext = "TXT";
  config.sort_key = 0;
  config.sort_order = "D";
  config.custom_filespec = "MYFILE.";
  WriteConfig("C", kDirectory, config);
  // The old file's second line is not kept.
  EXPECT_EQ(File(), "30,112,15,78,12,\"TXT\",0,\"D\",\"MYFILE.\"\r\n");
  // The note's text is 63 and its box 62, shown for 36 ticks.
  EXPECT_EQ(AttrWhenShown("WRITING CONFIGURATION.", 3, 4, 3, 4), 63);
  EXPECT_EQ(AttrWhenShown("WRITING CONFIGURATION.", 3, 4, 1, 1), 62);
  EXPECT_EQ(clock().waits(), std::vector<double>{36});
  // A save must read back as the same settings.
  EXPECT_EQ(LoadConfig("C", kDirectory), config);
}

TEST_F(ConfigFileTest, ASaveThroughALinkUpdatesItsTarget) {
  WriteHostFile("shared/VORB.CNF", kNewColorFile);
  fs::create_symlink("../shared/VORB.CNF", root() + "/" + kConfigHostPath);
  WriteConfig("C", kDirectory, MonochromeDefaults());
  // The link is still a link, so the save wrote through it rather than replacing it.
  EXPECT_TRUE(fs::is_symlink(root() + "/" + kConfigHostPath));
  EXPECT_EQ(ReadHostFile("shared/VORB.CNF"), "7,112,7,7,7,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n");
}

TEST_F(ConfigFileTest, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
  WriteFile(kNewColorFile);
  // Read-only, so writing the new settings fails.
  fs::permissions(root() + "/" + kConfigHostPath, fs::perms::owner_read);
  ExpectEnds([&] { WriteConfig("C", kDirectory, MonochromeDefaults()); });
  EXPECT_EQ(Row(1, 1, 34), " -- VORB.CNF COULD NOT BE SAVED --");
  std::string screen;
  for (int row = 1; row <= 12; ++row) screen += Row(row) + "\n";
  EXPECT_NE(screen.find("C:\\UTIL\\VORB.CNF"), std::string::npos) << screen;
  EXPECT_NE(screen.find("NEW SETTINGS WERE NOT SAVED"), std::string::npos) << screen;
  EXPECT_EQ(File(), kNewColorFile);
}

// A disk that fills up while the file is written (the host's file-size limit makes every write
// past 16 bytes fail as a full disk does): creating ends with nothing written, saving ends with
// the old file whole; each says which it was.
TEST_F(ConfigFileTest, AFullDiskStopsTheProgramAndLeavesNoPartialFile) {
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ is ignored so a write past the limit fails with an error instead of killing the test
  // process.
  auto saved_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so the saved limit can be put back without privilege.
  small.rlim_cur = 16;
  auto with_full_disk = [&](const std::function<void()>& code) {
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectEnds(code);
    // The limit is restored right after each run so the test's own file reads and writes are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
  };

  // The create prompt is answered first; the file is missing, so the load tries to create it.
  AnswerCreate();
  with_full_disk([&] { Load(); });
  EXPECT_EQ(Row(1, 1, 36), " -- VORB.CNF COULD NOT BE CREATED --");
  EXPECT_EQ(Row(3, 1, 19), "   C:\\UTIL\\VORB.CNF");
  EXPECT_EQ(Row(6, 1, 23), "   NO FILE WAS WRITTEN.");
  EXPECT_FALSE(HostFileExists(kConfigHostPath));

  // Written with the normal limit back in place, so the whole new file is there before the save.
  WriteFile(kNewColorFile);
  with_full_disk([&] { WriteConfig("C", kDirectory, MonochromeDefaults()); });
  EXPECT_EQ(Row(1, 1, 34), " -- VORB.CNF COULD NOT BE SAVED --");
  EXPECT_EQ(Row(6, 1, 65), "   THE FILE IS AS IT WAS BEFORE; THE NEW SETTINGS WERE NOT SAVED.");
  EXPECT_EQ(File(), kNewColorFile);
  // The default SIGXFSZ handler comes back once both runs are done.
  signal(SIGXFSZ, saved_handler);
  // No temporary is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(root() + "/util"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace qelsetup
