// Replacing a file whole: the old file survives every failure, links are followed.
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory under the system temporary folder, emptied before and removed
// after, so that ExpectOnly can tell whether a replace left anything beside the file it replaced.
class ReplaceFileTest : public ::testing::Test {
 protected:
  ReplaceFileTest() {
    // The process id and the test name together keep concurrent runs and different tests out of
    // each other's folder; remove_all first clears one left behind by an earlier run that had the
    // same id and name.
    dir_ = fs::temp_directory_path() /
           ("qelsetup-replace-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ReplaceFileTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps "\r\n" as the two bytes the checks expect.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Nothing but the named entries: no temporary left behind.
  void ExpectOnly(std::initializer_list<std::string> names) {
    std::set<std::string> found;
    // Only bare file names are collected, so the set compares directly with the expected names,
    // and any extra entry fails the test.
    for (const auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename());
    EXPECT_EQ(found, std::set<std::string>(names));
  }

  fs::path dir_;
};

TEST_F(ReplaceFileTest, CreatesAndReplacesKeepingThePermissions) {
  std::string path = Path("VORB.CNF");
  EXPECT_EQ(ReplaceHostFile(path, "first\r\n"), DosError::kNone);
  EXPECT_EQ(Read(path), "first\r\n");
  // Mode 0640 is set by hand between the two writes, so the check below shows that the second
  // replace carries the mode over to the new file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReplaceHostFile(path, "second\r\n"), DosError::kNone);
  EXPECT_EQ(Read(path), "second\r\n");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ExpectOnly({"VORB.CNF"});
}

TEST_F(ReplaceFileTest, ALinkIsFollowedToItsTargetAndStaysALink) {
  fs::create_directory(dir_ / "real");
  Write(Path("real/VORB.CNF"), "old\r\n");
  fs::create_symlink("real/VORB.CNF", dir_ / "middle");
  fs::create_symlink(dir_ / "middle", dir_ / "VORB.CNF");  // a chain: absolute, then relative
  EXPECT_EQ(ReplaceHostFile(Path("VORB.CNF"), "new\r\n"), DosError::kNone);
  // Both links must still be links: the new bytes reach real/VORB.CNF through the chain, and
  // neither link is swapped for a plain file.
  EXPECT_TRUE(fs::is_symlink(dir_ / "VORB.CNF"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "middle"));
  EXPECT_EQ(Read(Path("real/VORB.CNF")), "new\r\n");

  // A dangling link: the replace creates the missing target through it and keeps the link.
  fs::create_symlink("real/MISSING.CNF", dir_ / "DANGLING");
  EXPECT_EQ(ReplaceHostFile(Path("DANGLING"), "made\r\n"), DosError::kNone);
  EXPECT_TRUE(fs::is_symlink(dir_ / "DANGLING"));
  EXPECT_EQ(Read(Path("real/MISSING.CNF")), "made\r\n");
}

TEST_F(ReplaceFileTest, AReadOnlyFileIsRefusedAndKept) {
  std::string path = Path("VORB.CNF");
  Write(path, "keep\r\n");
  // With only owner_read, the file must be refused with kAccessDenied and keep its old bytes.
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_EQ(ReplaceHostFile(path, "lost?\r\n"), DosError::kAccessDenied);
  EXPECT_EQ(Read(path), "keep\r\n");
  ExpectOnly({"VORB.CNF"});
}

TEST_F(ReplaceFileTest, AMissingDirectoryIsReported) {
  // The missing directory is reported as kPathNotFound, not created.
  EXPECT_EQ(ReplaceHostFile(Path("nowhere/VORB.CNF"), "x"), DosError::kPathNotFound);
}

// A disk that fills up in the middle of the write: the host's file-size limit makes every write
// past 16 bytes fail as a full disk does.
TEST_F(ReplaceFileTest, AFullDiskLeavesTheOldFileWhole) {
  std::string path = Path("VORB.CNF");
  const std::string old_bytes = "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n";
  Write(path, old_bytes);
  // The limit and the SIGXFSZ handler are saved and restored around the call, before any check, so
  // later tests run with the host's normal limits.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
  // process.
  auto saved_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 1000 bytes against a 16-byte limit: the write that reaches offset 16 fails partway, and the
  // test expects that failure to come back as kDiskFull.
  DosError error = ReplaceHostFile(path, std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(error, DosError::kDiskFull);
  EXPECT_EQ(Read(path), old_bytes);
  ExpectOnly({"VORB.CNF"});
}

// A kill in the middle of the write: the file-size limit's signal, left at its default action,
// kills a child process exactly while it writes the new contents.
TEST_F(ReplaceFileTest, AKillInTheMiddleLeavesTheOldFileWhole) {
  std::string path = Path("VORB.CNF");
  const std::string old_bytes = "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n";
  Write(path, old_bytes);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child puts back the default action, so the first write past 16 bytes kills it with
    // SIGXFSZ during ReplaceHostFile.
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit small;
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    ReplaceHostFile(path, std::string(1000, 'x'));
    // This is reached only if the child was not killed, and then WIFSIGNALED below fails; _exit
    // keeps the forked copy from running the test framework's exit handlers.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was meant to die while writing";
  // Only the old file's bytes are checked here, not the directory listing.
  EXPECT_EQ(Read(path), old_bytes);
}

}  // namespace
}  // namespace platform
