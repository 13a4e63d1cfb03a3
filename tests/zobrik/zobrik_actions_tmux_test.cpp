// ZOBRIK's actions in a real terminal, on archives made by Info-ZIP zip: View in LIST, Extract to
// a typed folder, Delete (and a second Delete of the same names), and a password-protected member
// extracted with the right password and refused with a wrong one, the password never on a screen;
// a hangup while LIST shows the decrypted member, and TERM at the menu, leave no file behind.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "host_files.h"
#include "zobrik_tmux.h"

namespace zobrik {
namespace {

namespace fs = std::filesystem;
using terminal_testing::RunProgram;

constexpr char kRightPassword[] = "s3cretPw";
constexpr char kWrongPassword[] = "wr0ngPass";

class ZobrikActionsInTmux : public ZobrikInTmux {
 protected:
  // DOCS.ZIP: docs/guide.doc (stored with its path), notes.txt, readme.txt. SECRET.ZIP: hidden.txt,
  // encrypted. The work directory is there already: no installation boxes.
  ZobrikActionsInTmux() {
    Shell(std::string("mkdir -p src/docs user/out bin/'$$ZBV$S.T$P' && cd src && ") +
          "printf 'The guide to it all\\n' > docs/guide.doc && printf 'Notes\\n' > notes.txt && "
          "printf 'Read me first\\n' > readme.txt && printf 'Hidden words\\n' > hidden.txt && "
          "zip -q ../user/docs.zip docs/guide.doc notes.txt readme.txt && "
          "zip -q -P " +
          kRightPassword + " ../user/secret.zip hidden.txt");
  }

  // ZOBRIK on the archive, its members tagged by the keys, up to the action menu.
  void OpenTagged(const std::string& archive, const std::vector<std::string>& keys) {
    StartZobrik(archive);
    ASSERT_TRUE(WaitForText("CONTENTS OF ZIP FILE")) << Screen();
    for (const std::string& key : keys) tmux_->SendKey(key);
    tmux_->SendKey("Enter");
    ASSERT_TRUE(WaitForText("View tagged files using LIST.")) << Screen();
  }
  // Waits until the action menu is back and the condition holds.
  bool MenuBackWhen(const std::function<bool()>& condition) {
    return tmux_->WaitFor([&](const std::vector<std::string>& rows) {
      for (const std::string& row : Kept(rows))
        if (row.find("View tagged files using LIST.") != std::string::npos) return condition();
      return false;
    });
  }
  void Exit() {
    tmux_->SendText("x");
    ASSERT_TRUE(WaitForText("EXIT ZOBRIK?")) << Screen();
    tmux_->SendKey("Enter");
    EXPECT_EQ(WaitForEnd(), "0\n") << Screen();
  }
  // ZOBRIK's process (it leads the terminal's foreground group) is sent the signal; it ends by it,
  // and neither its batch file (which holds the password), a view folder nor its list file stays.
  void EndBySignal(int signal_number, const std::string& status) {
    const pid_t zobrik = tmux_->ForegroundGroup();
    ASSERT_GT(zobrik, 0);
    ASSERT_EQ(kill(zobrik, signal_number), 0);
    EXPECT_EQ(WaitForEnd(), status) << Screen();
    EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
    EXPECT_FALSE(fs::exists(work() / "ZBTEMP$.BAT"));
    EXPECT_FALSE(fs::exists(bin() / "ZBLST$.LS$"));
    EXPECT_TRUE(fs::is_empty(work_directory()));
  }
  std::vector<std::string> ZipNames(const fs::path& archive) {
    std::vector<std::string> names;
    std::istringstream listed(RunProgram({"unzip", "-Z1", archive.string()}).out);
    for (std::string line; std::getline(listed, line);) names.push_back(line);
    std::sort(names.begin(), names.end());
    return names;
  }
  void TypePassword(const std::string& password) {
    tmux_->SendText("p");
    ASSERT_TRUE(WaitForText("SPECIFY PASSWORD?")) << Screen();
    tmux_->SendKey("Enter");
    ASSERT_TRUE(WaitForText("ENTER PASSWORD:")) << Screen();
    tmux_->SendText(password);
    ASSERT_TRUE(WaitForText("ENTER PASSWORD: " + std::string(password.size(), '*'))) << Screen();
    tmux_->SendKey("Enter");
    ASSERT_TRUE(MenuBackWhen([] { return true; })) << Screen();
  }
};

// The two members one after the other in LIST, each left with Esc; nothing stays in the work
// directory.
TEST_F(ZobrikActionsInTmux, ViewTwoMembersInList) {
  OpenTagged("DOCS.ZIP", {"Space", "Down", "Down", "Space"});
  tmux_->SendText("v");
  ASSERT_TRUE(WaitForText("The guide to it all")) << Screen();
  tmux_->SendKey("Escape");
  ASSERT_TRUE(WaitForText("Read me first")) << Screen();
  tmux_->SendKey("Escape");
  EXPECT_TRUE(MenuBackWhen([this] { return fs::is_empty(work_directory()); })) << Screen();
  EXPECT_FALSE(fs::exists(work() / "ZBTEMP$.BAT"));
  Exit();
}

// A hangup while LIST shows the encrypted member: LIST is ended, its decrypted copy and the batch
// file with the password go, and ZOBRIK ends by the hangup.
TEST_F(ZobrikActionsInTmux, AHangupWhileListShowsAnEncryptedMemberLeavesNothing) {
  OpenTagged("SECRET.ZIP", {"Space"});
  TypePassword(kRightPassword);
  tmux_->SendText("v");
  ASSERT_TRUE(WaitForText("Hidden words")) << Screen();
  ASSERT_TRUE(fs::exists(work() / "ZBTEMP$.BAT"));
  ASSERT_FALSE(fs::is_empty(work_directory()));
  EndBySignal(SIGHUP, "129\n");
}

// TERM while ZOBRIK waits at its action menu, a password set and a list file written.
TEST_F(ZobrikActionsInTmux, TermAtTheActionMenuLeavesNothing) {
  OpenTagged("SECRET.ZIP", {"Space"});
  TypePassword(kRightPassword);
  ASSERT_TRUE(tmux_->WaitForKeyWait());
  ASSERT_TRUE(fs::exists(bin() / "ZBLST$.LS$"));
  EndBySignal(SIGTERM, "143\n");
}

// Esc twice in the first LIST: LIST takes one, ZOBRIK finds the other waiting and views no more.
TEST_F(ZobrikActionsInTmux, EscTwiceInTheFirstListStopsTheViewing) {
  OpenTagged("DOCS.ZIP", {"Space", "Down", "Down", "Space"});
  tmux_->SendText("v");
  ASSERT_TRUE(WaitForText("The guide to it all")) << Screen();
  tmux_->SendKey("Escape");
  tmux_->SendKey("Escape");
  EXPECT_TRUE(MenuBackWhen([this] { return fs::is_empty(work_directory()); })) << Screen();
  EXPECT_FALSE(EverShown("Read me first"));
  Exit();
}

TEST_F(ZobrikActionsInTmux, ExtractTwoMembersToATypedFolder) {
  OpenTagged("DOCS.ZIP", {"Space", "Down", "Down", "Space"});
  tmux_->SendText("e");
  ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
  tmux_->SendKey("Down");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForText("ENTER EXTRACT PATH:")) << Screen();
  tmux_->SendText("OUT\\");
  tmux_->SendKey("Enter");
  EXPECT_TRUE(MenuBackWhen([this] { return fs::exists(work() / "out" / "readme.txt"); }))
      << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "out" / "guide.doc"), "The guide to it all\n");
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "out" / "readme.txt"), "Read me first\n");
  EXPECT_FALSE(fs::exists(work() / "out" / "notes.txt"));
  EXPECT_FALSE(fs::exists(work() / "ZBTEMP$.BAT"));
  Exit();
}

// The member goes; the same names a second time remove nothing more (PKZIP's complaint comes
// through the ladder); RETAG lists what is left.
TEST_F(ZobrikActionsInTmux, DeleteOneMemberThenRetag) {
  const fs::path archive = work() / "docs.zip";
  OpenTagged("DOCS.ZIP", {"Down", "Space"});
  tmux_->SendText("d");
  ASSERT_TRUE(WaitForText("CONFIRM DELETION OF FILES FROM DOCS.ZIP")) << Screen();
  tmux_->SendKey("Enter");
  const std::vector<std::string> left = {"docs/guide.doc", "readme.txt"};
  ASSERT_TRUE(MenuBackWhen([&] { return ZipNames(archive) == left; })) << Screen();
  EXPECT_EQ(RunProgram({"unzip", "-tq", archive.string()}).status, 0);

  tmux_->SendText("d");
  ASSERT_TRUE(WaitForText("CONFIRM DELETION OF FILES FROM DOCS.ZIP")) << Screen();
  tmux_->SendKey("Enter");
  EXPECT_TRUE(WaitForText("ZOBRIK DIALOG: ERROR")) << Screen();
  ASSERT_TRUE(MenuBackWhen([] { return true; })) << Screen();
  EXPECT_EQ(ZipNames(archive), left);
  EXPECT_EQ(RunProgram({"unzip", "-tq", archive.string()}).status, 0);

  tmux_->SendText("r");
  ASSERT_TRUE(WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  EXPECT_TRUE(WaitForRow(8, "docs/guide.doc")) << Screen();
  EXPECT_TRUE(WaitForRow(9, "readme.txt")) << Screen();
  ASSERT_TRUE(WaitForRow(10, "\u255a")) << Screen();  // drawn down to the frame's bottom
  EXPECT_FALSE(ScreenHas("notes.txt")) << Screen();
  tmux_->SendKey("Escape");
  ASSERT_TRUE(WaitForText("[ENTER] TO SELECT FILE")) << Screen();
  tmux_->SendKey("Escape");
  ASSERT_TRUE(WaitForText("EXIT ZOBRIK?")) << Screen();
  tmux_->SendKey("Enter");
  EXPECT_EQ(WaitForEnd(), "0\n") << Screen();
}

// A wrong password: PKUNZIP's warning, the ladder's two lines and its pause, nothing written, the
// archive as it was. The right one extracts the member. Neither password is ever on a screen or
// in a process listing.
TEST_F(ZobrikActionsInTmux, AnEncryptedMemberWithTheWrongAndTheRightPassword) {
  const fs::path archive = work() / "secret.zip";
  const std::string archive_bytes = testing_support::ReadWholeFile(archive);
  OpenTagged("SECRET.ZIP", {"Space"});
  TypePassword(kWrongPassword);
  tmux_->SendText("e");
  ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
  tmux_->SendKey("Down");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForText("ENTER EXTRACT PATH:")) << Screen();
  tmux_->SendText("OUT\\");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForText("--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--")) << Screen();
  EXPECT_TRUE(ScreenHas("--*   Press any key to attempt to continue   *--")) << Screen();
  const std::string processes = RunProgram({"ps", "-eo", "args"}).out;
  EXPECT_EQ(processes.find(kWrongPassword), std::string::npos);
  EXPECT_FALSE(fs::exists(work() / "out" / "hidden.txt"));
  EXPECT_EQ(testing_support::ReadWholeFile(archive), archive_bytes);
  tmux_->SendKey("Space");  // the pause
  ASSERT_TRUE(MenuBackWhen([] { return true; })) << Screen();
  EXPECT_FALSE(fs::exists(work() / "ZBTEMP$.BAT"));

  tmux_->SendText("p");
  ASSERT_TRUE(WaitForText("SPECIFY PASSWORD?")) << Screen();
  tmux_->SendKey("Enter");
  // The earlier password as its default: asterisks only.
  ASSERT_TRUE(WaitForText("[ENTER] WILL DEFAULT TO: *********  [Q] TO ABORT")) << Screen();
  tmux_->SendText(kRightPassword);
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBackWhen([] { return true; })) << Screen();
  tmux_->SendText("e");
  ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
  tmux_->SendKey("Enter");  // the current folder
  EXPECT_TRUE(MenuBackWhen([this] { return fs::exists(work() / "hidden.txt"); })) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "hidden.txt"), "Hidden words\n");
  EXPECT_EQ(testing_support::ReadWholeFile(archive), archive_bytes);
  Exit();

  EXPECT_FALSE(EverShown(kWrongPassword));
  EXPECT_FALSE(EverShown(kRightPassword));
}

}  // namespace
}  // namespace zobrik
