// Faults and interruptions of PKZIP -d and PKUNZIP at exact moments, made by strace: one system
// call fails with a chosen error, or a signal arrives as the program enters it. A delete writes its
// report lines at once (the first write), then the new archive (the later writes), checks it,
// sets its mode (fchmod), makes it durable (fsync) and renames it into place. Whatever the moment,
// a run leaves the old archive byte for byte or the whole new one, never a temporary file once the
// next run is done, and a code that tells what happened.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "host_files.h"
#include "python_zip.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAllMembers = {"m0.txt", "m1.txt", "m2.txt", "m3.txt", "m4.txt"};

std::vector<std::string> Without(std::vector<std::string> names, const std::string& name) {
  std::erase(names, name);
  return names;
}

// strace needs ptrace, which some containers forbid; every test here works through it.
bool StraceCanTrace() {
  static const bool can =
      RunChild({"strace", {"-o", "/dev/null", "true"}, "/", "", -1}).exit_code == 0;
  return can;
}

class DeleteFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StraceCanTrace()) GTEST_SKIP() << "strace cannot trace a process here (ptrace refused)";
    std::string path = "/tmp/standins-faults-XXXXXX";
    folder_ = mkdtemp(path.data());
    Reset();
  }
  // The folder holds the archive of five members and nothing else.
  void Reset() {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    std::vector<StoredMember> members;
    for (const std::string& name : kAllMembers) {
      members.push_back({name, std::string(20000, name[1])});
    }
    ASSERT_EQ(MakeZipWithPython(folder_, "A.ZIP", members).exit_code, 0);
    original_ = testing_support::ReadWholeFile(folder_ / "A.ZIP");
  }
  void TearDown() override { fs::remove_all(folder_); }

  ChildResult Standin(const std::string& program, std::vector<std::string> args) {
    return RunChild({std::string(VORB_BIN_DIR) + "/" + program, std::move(args), folder_, "", -1});
  }
  // The stand-in under strace: `fault` ("error=EIO", "signal=SIGINT", "delay_enter=...", with
  // ":when=N" for the N-th call) is injected into `call`. Leak checking stays off for a traced
  // run, since the leak checker must trace the process itself.
  ChildResult Traced(const std::string& call, const std::string& fault, const std::string& program,
                     const std::vector<std::string>& args) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> strace = {
        "-o", "/dev/null",
        "-E", "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0",
        "-e", "trace=" + call,
        "-e", "inject=" + call + ":" + fault,
        "--", std::string(VORB_BIN_DIR) + "/" + program};
    strace.insert(strace.end(), args.begin(), args.end());
    return RunChild({"strace", strace, folder_, "", -1});
  }

  std::vector<std::string> Members() {
    const ChildResult info = RunChild({"unzip", {"-Z", "-1", "A.ZIP"}, folder_, "", -1});
    return OutputLines(info.out);
  }
  bool Unchanged() { return testing_support::ReadWholeFile(folder_ / "A.ZIP") == original_; }
  bool PassesUnzipTest() {
    return RunChild({"unzip", {"-tqq", "A.ZIP"}, folder_, "", -1}).exit_code == 0;
  }
  std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::string original_;
};

// A failure while the new archive is made leaves the old one; only a full disk reads as one, and a
// folder that may not be written is the user's choice of target.
TEST_F(DeleteFaults, FailuresLeaveTheArchiveWithTheirOwnCodes) {
  struct Fault {
    const char* call;
    const char* fault;
    int code;
  };
  for (const Fault& fault :
       {Fault{"write", "error=EIO:when=2", 3}, Fault{"write", "error=ENOSPC:when=2", 50},
        Fault{"fsync", "error=EIO", 3}, Fault{"fsync", "error=EDQUOT", 50},
        Fault{"rename", "error=EIO", 3}, Fault{"rename", "error=EACCES", 10},
        Fault{"rename", "error=EROFS", 10}}) {
    SCOPED_TRACE(std::string(fault.call) + ":" + fault.fault);
    const ChildResult run = Traced(fault.call, fault.fault, "pkzip", {"-d", "A.ZIP", "m1.txt"});
    EXPECT_EQ(run.exit_code, fault.code) << run.err;
    EXPECT_NE(run.err.find("-- left unchanged"), std::string::npos) << run.err;
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"A.ZIP", "PKZIP$.LCK"}));
  }
}

// Before the rename an interruption removes the new archive and ends the run by its signal; from
// the rename on the delete completes and the run ends with its own code, saying so.
TEST_F(DeleteFaults, InterruptionsBeforeTheRenameUndoAfterItComplete) {
  struct Interruption {
    const char* name;
    int number;
  };
  for (const Interruption& signal :
       {Interruption{"SIGINT", SIGINT}, Interruption{"SIGTERM", SIGTERM},
        Interruption{"SIGHUP", SIGHUP}}) {
    SCOPED_TRACE(signal.name);
    const std::string fault = std::string("signal=") + signal.name;
    const ChildResult before = Traced("fsync", fault, "pkzip", {"-d", "A.ZIP", "m1.txt"});
    EXPECT_EQ(before.signal, signal.number);
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"A.ZIP", "PKZIP$.LCK"}));

    const ChildResult after = Traced("rename", fault, "pkzip", {"-d", "A.ZIP", "m1.txt"});
    EXPECT_EQ(after.exit_code, 0) << after.err;
    EXPECT_NE(after.err.find("Interrupted after A.ZIP was replaced: the delete is complete"),
              std::string::npos)
        << after.err;
    EXPECT_EQ(Members(), Without(kAllMembers, "m1.txt"));
    EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"A.ZIP", "PKZIP$.LCK"}));
    Reset();
  }
}

// kill -9 while the new archive is written, once it is whole, at the fsync, at the rename: the
// archive is the old one or the whole new one, and the next delete removes what the killed one
// left.
TEST_F(DeleteFaults, KillNeverLosesTheArchive) {
  struct Moment {
    const char* call;
    const char* fault;
  };
  for (const Moment& moment :
       {Moment{"write", "signal=SIGKILL:when=2"}, Moment{"fchmod", "signal=SIGKILL"},
        Moment{"fsync", "signal=SIGKILL"}, Moment{"rename", "signal=SIGKILL"}}) {
    SCOPED_TRACE(moment.call);
    const ChildResult killed =
        Traced(moment.call, moment.fault, "pkzip", {"-d", "A.ZIP", "m1.txt"});
    EXPECT_EQ(killed.signal, SIGKILL);
    const bool replaced = !Unchanged();
    if (replaced) {
      EXPECT_EQ(Members(), Without(kAllMembers, "m1.txt"));
      EXPECT_TRUE(PassesUnzipTest());
    }
    const ChildResult next = Standin("pkzip", {"-d", "A.ZIP", "m3.txt"});
    EXPECT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(Members(),
              Without(replaced ? Without(kAllMembers, "m1.txt") : kAllMembers, "m3.txt"));
    EXPECT_TRUE(PassesUnzipTest());
    EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"A.ZIP", "PKZIP$.LCK"}));
    Reset();
  }
}

// Two deletes at once: the second waits for the first (held up in its fsync for a second) and
// then deletes from the archive the first left, so both members are gone.
TEST_F(DeleteFaults, ConcurrentDeletesBothTakeEffect) {
  ChildResult first;
  std::thread slow([&] {
    first = Traced("fsync", "delay_enter=1000000", "pkzip", {"-d", "A.ZIP", "m1.txt"});
  });
  bool held = false;
  for (int attempt = 0; attempt < 1000 && !held; ++attempt) {
    const int fd = open((folder_ / "PKZIP$.LCK").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      held = flock(fd, LOCK_EX | LOCK_NB) != 0;
      close(fd);
    }
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const ChildResult second = Standin("pkzip", {"-d", "A.ZIP", "m3.txt"});
  slow.join();
  EXPECT_TRUE(held) << "the first delete never held the lock";
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_NE(second.out.find("Waiting for another update of a ZIP file in this folder"),
            std::string::npos)
      << second.out;
  EXPECT_EQ(Members(), Without(Without(kAllMembers, "m1.txt"), "m3.txt"));
  EXPECT_TRUE(PassesUnzipTest());
}

// PKUNZIP: a member whose name the file system refuses is skipped and the run goes on; an
// input/output error stops the run as a severe error and a target that may not be written as a
// bad parameter, never as a full disk.
TEST_F(DeleteFaults, ExtractionWriteFailures) {
  struct Fault {
    const char* fault;
    int code;
    std::vector<std::string> written;
  };
  for (const Fault& fault :
       {Fault{"error=EILSEQ:when=2", 1, {"m0.txt", "m2.txt", "m3.txt", "m4.txt"}},
        Fault{"error=ENAMETOOLONG:when=2", 1, {"m0.txt", "m2.txt", "m3.txt", "m4.txt"}},
        Fault{"error=EIO:when=2", 3, {"m0.txt"}}, Fault{"error=ENOSPC:when=2", 50, {"m0.txt"}},
        Fault{"error=EACCES:when=2", 10, {"m0.txt"}}}) {
    SCOPED_TRACE(fault.fault);
    fs::remove_all(folder_ / "out");
    fs::create_directory(folder_ / "out");
    const ChildResult run = Traced("rename", fault.fault, "pkunzip", {"A.ZIP", "out"});
    EXPECT_EQ(run.exit_code, fault.code) << run.err;
    EXPECT_EQ(Tree(folder_ / "out"), fault.written);
  }
}

}  // namespace
}  // namespace standins_test
