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

// The programs and the files shipped beside them; ZOBRIK joins once it is built.
const std::set<std::string> kPrograms = {"qelsetup", "vorbcmd", "pkzip", "pkunzip", "list"};
const std::set<std::string> kShippedFiles = {"BBS.HLP", "QELREG.FRM", "QELSETUP.HLP"};

fs::path MakeTemporaryFolder(const char* tag) {
  std::string pattern = std::string("/tmp/vorb-") + tag + "-XXXXXX";
  fs::path folder = mkdtemp(pattern.data());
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
  InstallTest() : prefix_(MakeTemporaryFolder("prefix")) {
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

// Every program has its page (the outside programs share one) and every page renders without a
// warning.
TEST_F(InstallTest, ManualPagesRenderWithoutWarnings) {
  std::set<std::string> pages = {"man1/vorb-outside.1", "man5/vorb.cnf.5"};
  for (const std::string& program : kPrograms) pages.insert("man1/" + program + ".1");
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
  // The pages of programs not built yet, too.
  for (const auto& entry : fs::directory_iterator(fs::path(VORB_SOURCE_DIR) / "man")) {
    ChildResult rendered = RunChild({"/bin/sh",
                                     {"-c",
                                      "LC_ALL=C.UTF-8 MANWIDTH=80 exec man --warnings -E UTF-8 "
                                      "-l \"$0\" > /dev/null",
                                      entry.path().string()},
                                     "/",
                                     ""});
    EXPECT_EQ(rendered.exit_code, 0) << entry.path();
    EXPECT_EQ(rendered.err, "") << entry.path();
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

// QELSETUP from the install, run by a user who cannot write the program folder: VORB.CNF is made
// in the user's own folder, the help comes from the install, and a second run finds the file.
TEST_F(InstallTest, AUserWhoCannotWriteTheInstallKeepsVorbCnfInTheirOwnFolder) {
  const fs::path home = MakeTemporaryFolder("home");
  const bool as_root = geteuid() == 0;
  std::string run_as;
  if (as_root) {
    ASSERT_EQ(chown(home.c_str(), kOtherUser, kOtherUser), 0);
    run_as = "setpriv --reuid=" + std::to_string(kOtherUser) +
             " --regid=" + std::to_string(kOtherUser) + " --clear-groups ";
  } else {
    fs::permissions(programs(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  terminal_testing::TmuxSession tmux("tmux-256color");
  ASSERT_TRUE(tmux.started());
  const fs::path status = home / "status";
  auto start = [&] {
    fs::remove(status);
    tmux.TypeLine("clear; cd / && " + run_as + "env -u XDG_DATA_HOME HOME=" +
                  ShellQuote(home.string()) + " PATH=" + ShellQuote((prefix_ / "bin").string()) +
                  ":\"$PATH\" qelsetup; echo $? > " + ShellQuote(status.string()));
  };
  auto ended = [&] {
    return tmux.WaitFor(
        [&](const std::vector<std::string>&) { return !ReadWholeFile(status).empty(); });
  };

  start();
  ASSERT_TRUE(tmux.WaitForText("NO CONFIGURATION FOUND.  CREATE IT?"));
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DO YOU WANT TO SET UP FOR COLOR?"));
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("[ CONTENTS ]")) << testing::PrintToString(tmux.Capture());
  const fs::path own = home / ".local/share/vorb";
  EXPECT_EQ(ReadWholeFile(own / "VORB.CNF"),
            "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
            "\"Altering this file *will* cause VORB to crash.\"\r\n");
  EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(programs() / "VORB.CNF"));

  for (const char* key : {"End", "Up", "Up", "Enter"}) tmux.SendKey(key);  // Help With Setup
  ASSERT_TRUE(tmux.WaitForText("[ HELP WITH VORB'S QEL SETUP ]"));
  tmux.SendKey("x");
  tmux.SendKey("Escape");
  ASSERT_TRUE(ended()) << testing::PrintToString(tmux.Capture());
  EXPECT_EQ(ReadWholeFile(status), "0\n");
  EXPECT_TRUE(tmux.WaitForText("Thank you for your support."));

  start();
  ASSERT_TRUE(tmux.WaitForText("[ CONTENTS ]")) << testing::PrintToString(tmux.Capture());
  tmux.SendKey("Escape");
  ASSERT_TRUE(ended());
  EXPECT_EQ(ReadWholeFile(status), "0\n");
  fs::remove_all(home);
}

}  // namespace
