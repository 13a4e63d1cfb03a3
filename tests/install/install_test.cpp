// The install as a user meets it: `cmake --install` into a temporary prefix, the programs on PATH
// finding their shipped files, the manual pages, and QELSETUP run by a user who cannot write the
// install. In CI the tests run as root, who may write anywhere, so the program runs under another
// uid (setpriv, nobody's 65534) with a scratch HOME; run by anyone else, the test makes the
// program folder unwritable instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "child_process.h"
#include "host_files.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using standins_test::ChildResult;
using standins_test::RunChild;
using terminal_testing::ShellQuote;
using testing_support::ReadWholeFile;

constexpr uid_t kOtherUser = 65534;

// The programs and the files shipped beside them.
const std::set<std::string> kPrograms = {"zobrik", "qelsetup", "vorbcmd",
                                         "pkzip",  "pkunzip",  "list"};
const std::set<std::string> kShippedFiles = {"BBS.HLP", "QELREG.FRM", "QELSETUP.HLP"};

fs::path MakeTemporaryFolder(const char* tag) {
  fs::path folder = testing_support::MakeDosNamedTempFolder(tag);
  // Another user must reach the install through it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  return folder;
}

ChildResult Install(const fs::path& prefix) {
  return RunChild(
      {VORB_CMAKE, {"--install", VORB_BUILD_DIR, "--prefix", prefix.string()}, "/", ""});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool HasSymbolTable(const fs::path& program) {
  ChildResult sections = RunChild({"readelf", {"-S", "-W", program.string()}, "/", ""});
  return sections.out.find(".symtab") != std::string::npos;
}

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() : prefix_(MakeTemporaryFolder("IP")) {
    ChildResult installed = Install(prefix_);
    EXPECT_EQ(installed.exit_code, 0) << installed.out << installed.err;
  }
  ~InstallTest() override {
    fs::permissions(programs(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(prefix_);
  }
  fs::path programs() const { return prefix_ / "lib/vorb"; }

  fs::path prefix_;
};

TEST_F(InstallTest, ProgramsAndShippedFilesInTheProgramFolderWithLinksOnPath) {
  std::set<std::string> expected = kShippedFiles;
  expected.insert(kPrograms.begin(), kPrograms.end());
  EXPECT_EQ(Names(programs()), expected);
  for (const std::string& name : kShippedFiles) {
    EXPECT_EQ(ReadWholeFile(programs() / name),
              ReadWholeFile(fs::path(VORB_SOURCE_DIR) / "qelsetup/shipped" / name))
        << name;
  }
  EXPECT_EQ(Names(prefix_ / "bin"), kPrograms);
  const bool stripped =
      std::string(VORB_BUILD_TYPE) == "Release" || std::string(VORB_BUILD_TYPE) == "MinSizeRel";
  for (const std::string& program : kPrograms) {
    const fs::path link = prefix_ / "bin" / program;
    EXPECT_TRUE(fs::is_symlink(link)) << program;
    // Relative, so that the install tree can be moved as a whole.
    EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/vorb") / program);
    EXPECT_TRUE(fs::equivalent(link, programs() / program)) << program;
    EXPECT_NE(HasSymbolTable(programs() / program), stripped) << program << " " << VORB_BUILD_TYPE;
  }
  // On PATH by name, from anywhere.
  ChildResult version =
      RunChild({"/bin/sh",
                {"-c", "PATH=\"$0/bin:$PATH\" exec qelsetup --version", prefix_.string()},
                "/",
                ""});
  EXPECT_EQ(version.exit_code, 0) << version.err;
  EXPECT_TRUE(version.out.starts_with("qelsetup (VORB utilities) ")) << version.out;

  EXPECT_EQ(ReadWholeFile(prefix_ / "share/doc/vorb/LICENSE"),
            ReadWholeFile(fs::path(VORB_SOURCE_DIR) / "LICENSE"));
  EXPECT_TRUE(fs::exists(prefix_ / "share/doc/vorb/README.md"));
}

// Every program has its page (the outside programs share one, under each name) and every page
// renders without a warning.
TEST_F(InstallTest, ManualPagesRenderWithoutWarnings) {
  std::set<std::string> pages = {"man1/vorb-outside.1", "man5/vorb.cnf.5"};
  for (const std::string& program : kPrograms) pages.insert("man1/" + program + ".1");
  for (const char* outside : {"vorbcmd", "pkzip", "pkunzip", "list"}) {
    EXPECT_EQ(fs::read_symlink(prefix_ / "share/man/man1" / (std::string(outside) + ".1")),
              "vorb-outside.1");
  }
  std::set<std::string> installed;
  for (const char* section : {"man1", "man5"}) {
    for (const std::string& name : Names(prefix_ / "share/man" / section)) {
      installed.insert(std::string(section) + "/" + name);
    }
  }
  EXPECT_EQ(installed, pages);
  for (const std::string& page : pages) {
    const fs::path path = prefix_ / "share/man" / page;
    ChildResult rendered = RunChild(
        {"/bin/sh",
         {"-c", "LC_ALL=C.UTF-8 MANWIDTH=80 exec man --warnings -E UTF-8 -l \"$0\"", path.string()},
         "/",
         ""});
    EXPECT_EQ(rendered.exit_code, 0) << page;
    EXPECT_EQ(rendered.err, "") << page;
    EXPECT_NE(rendered.out.find("NAME"), std::string::npos) << page;
  }
}

// What a user's runs left in the program folder stays as it is through a new install.
TEST_F(InstallTest, AReinstallLeavesAUsersFilesAlone) {
  const std::string config = "24,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n";
  std::ofstream(programs() / "VORB.CNF", std::ios::binary) << config;
  fs::create_directory(programs() / "$$ZBV$S.T$P");
  std::ofstream(programs() / "ZBLST$.LS$", std::ios::binary) << "A.TXT\r\n";
  ChildResult installed = Install(prefix_);
  ASSERT_EQ(installed.exit_code, 0) << installed.err;
  EXPECT_EQ(ReadWholeFile(programs() / "VORB.CNF"), config);
  EXPECT_EQ(ReadWholeFile(programs() / "ZBLST$.LS$"), "A.TXT\r\n");
  EXPECT_TRUE(fs::is_directory(programs() / "$$ZBV$S.T$P"));
}

// The install, used by a user who cannot write it: in CI (root) the programs run as nobody under
// setpriv, otherwise the program folder is made unwritable. The user's HOME is a scratch folder,
// also the current folder; tmux is the terminal.
class AnotherUserTest : public InstallTest {
 protected:
  AnotherUserTest() : home_(MakeTemporaryFolder("IH")), own_(home_ / ".local/share/vorb") {
    if (geteuid() == 0) {
      EXPECT_EQ(chown(home_.c_str(), kOtherUser, kOtherUser), 0);
      run_as_ = "setpriv --reuid=" + std::to_string(kOtherUser) +
                " --regid=" + std::to_string(kOtherUser) + " --clear-groups ";
    } else {
      fs::permissions(programs(),
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
  }
  ~AnotherUserTest() override {
    tmux_.reset();
    fs::remove_all(home_);
  }

  // Starts the program by its name on PATH and waits for its screen; its exit status lands in a
  // file when it ends.
  void Start(const std::string& program) {
    fs::remove(status());
    ASSERT_TRUE(tmux_->StartFromShell("clear; cd " + ShellQuote(home_.string()) + " && " + run_as_ +
                                      "env -u XDG_DATA_HOME HOME=" + ShellQuote(home_.string()) +
                                      " PATH=" + ShellQuote((prefix_ / "bin").string()) +
                                      ":\"$PATH\" " + program + "; echo $? > " +
                                      ShellQuote(status().string())))
        << Screen();
  }
  // The exit status, once the program has ended and the shell prompts again ("" when it did
  // not end).
  std::string EndStatus() {
    tmux_->WaitFor(
        [&](const std::vector<std::string>&) { return !ReadWholeFile(status()).empty(); });
    EXPECT_TRUE(tmux_->WaitForShell()) << Screen();
    return ReadWholeFile(status());
  }
  fs::path status() const { return prefix_ / "status"; }
  std::string Screen() { return testing::PrintToString(tmux_->Capture()); }

  fs::path home_;
  fs::path own_;  // the user's own data folder
  std::string run_as_;
  std::unique_ptr<terminal_testing::TmuxSession> tmux_ =
      std::make_unique<terminal_testing::TmuxSession>("tmux-256color");
};

// QELSETUP makes VORB.CNF in the user's own folder, reads its help from the install, and a second
// run finds the file.
TEST_F(AnotherUserTest, QelsetupKeepsVorbCnfInTheUsersOwnFolder) {
  ASSERT_TRUE(tmux_->started());
  Start("qelsetup");
  ASSERT_TRUE(tmux_->WaitForText("NO CONFIGURATION FOUND.  CREATE IT?")) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("DO YOU WANT TO SET UP FOR COLOR?"));
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("[ CONTENTS ]")) << Screen();
  EXPECT_EQ(ReadWholeFile(own_ / "VORB.CNF"),
            "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
            "\"Altering this file *will* cause VORB to crash.\"\r\n");
  EXPECT_EQ(fs::status(own_).permissions() & fs::perms::all, fs::perms::owner_all);

  // Help With Setup, the one item that begins with H.
  tmux_->SendKey("H");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("[ HELP WITH VORB'S QEL SETUP ]")) << Screen();
  // The help screen discards the keys typed while it closes: Esc only once the menu is back and
  // waits for a key (the menu shows before the keys are discarded).
  tmux_->SendKey("x");
  ASSERT_TRUE(tmux_->WaitForText("[ CONTENTS ]")) << Screen();
  ASSERT_TRUE(tmux_->WaitForKeyWait());
  tmux_->SendKey("Escape");
  EXPECT_EQ(EndStatus(), "0\n") << Screen();
  EXPECT_TRUE(tmux_->WaitForText("Thank you for your support."));

  Start("qelsetup");
  ASSERT_TRUE(tmux_->WaitForText("[ CONTENTS ]")) << Screen();
  tmux_->SendKey("Escape");
  EXPECT_EQ(EndStatus(), "0\n");
  EXPECT_FALSE(fs::exists(programs() / "VORB.CNF"));
}

// ZOBRIK makes its work directory in the user's own folder at its first start, keeps the list file
// there, and runs the installed interpreter and PKZIP on an archive made by Info-ZIP.
TEST_F(AnotherUserTest, ZobrikKeepsItsWorkFilesInTheUsersOwnFolder) {
  ASSERT_TRUE(tmux_->started());
  std::ofstream(home_ / "a.txt") << "hello\n";
  ChildResult zipped = RunChild({"zip", {"-q", "TEST.ZIP", "a.txt"}, home_.string(), ""});
  ASSERT_EQ(zipped.exit_code, 0) << zipped.err;
  Start("zobrik");
  ASSERT_TRUE(tmux_->WaitForText("Work directory created.  Installation complete.")) << Screen();
  ASSERT_TRUE(tmux_->WaitForText("[ [ENTER] TO SELECT FILE ]")) << Screen();
  EXPECT_TRUE(fs::is_directory(own_ / "$$ZBV$S.T$P"));
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  ASSERT_TRUE(tmux_->WaitForText("a.txt")) << Screen();
  tmux_->SendKey("Space");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("View tagged files using LIST.")) << Screen();
  EXPECT_EQ(ReadWholeFile(own_ / "ZBLST$.LS$"), "a.txt\r\n");
  tmux_->SendKey("x");
  ASSERT_TRUE(tmux_->WaitForText("EXIT ZOBRIK?"));
  tmux_->SendKey("Enter");
  EXPECT_EQ(EndStatus(), "0\n") << Screen();
  EXPECT_FALSE(fs::exists(own_ / "ZBLST$.LS$"));
  std::set<std::string> installed = kShippedFiles;
  installed.insert(kPrograms.begin(), kPrograms.end());
  EXPECT_EQ(Names(programs()), installed);
}

}  // namespace
