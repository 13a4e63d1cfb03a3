// ZOBRIK in a terminal of 80 x 24, one row short of the PC's screen: the status line on row 24
// while the action menu waits, the extract path and password entries of rows 24-25 (typed into,
// refused once and read again, their defaults), and a child's screen (PKUNZIP's warning, the
// ladder's two lines and its pause) all come into view and work; LIST, run by View, pages through
// a member by the rows the user sees.
#include <filesystem>
#include <functional>

#include "host_files.h"
#include "numbered_pages.h"
#include "zobrik_tmux.h"

namespace zobrik {
namespace {

namespace fs = std::filesystem;

constexpr char kRightPassword[] = "s3cretPw";
constexpr char kWrongPassword[] = "wr0ngPass";

class ZobrikAt80x24 : public ZobrikInTmux {
 protected:
  // DOCS.ZIP: notes.txt, numbers.txt ("line 1" ... "line 100"), readme.txt. SECRET.ZIP:
  // hidden.txt, encrypted. The work directory is there already: no installation boxes.
  ZobrikAt80x24() {
    UseTerminal(80, 24);
    Shell(std::string("mkdir -p src user/out bin/'$$ZBV$S.T$P' && cd src && ") +
          "printf 'Notes\\n' > notes.txt && printf 'Read me first\\n' > readme.txt && "
          "seq -f 'line %g' 1 100 > numbers.txt && printf 'Hidden words\\n' > hidden.txt && "
          "zip -q ../user/docs.zip notes.txt numbers.txt readme.txt && "
          "zip -q -P " +
          kRightPassword + " ../user/secret.zip hidden.txt");
  }

  // Waits until the terminal's row (1-24) holds the text; with `cursor_there`, until the
  // cursor shows on that row too.
  bool WaitForRow(int row, const std::string& text, bool cursor_there = false) {
    return tmux_->WaitFor([&](const std::vector<std::string>& rows) {
      Kept(rows);
      if (rows.size() != 24 || rows[row - 1].find(text) == std::string::npos) return false;
      return !cursor_there ||
             tmux_->Format("#{cursor_flag} #{cursor_y}") == "1 " + std::to_string(row - 1);
    });
  }
  // ZOBRIK on the archive, its members tagged by the keys, up to the action menu, which shows
  // rows 1-24 of the screen: its title on row 2, the status line on row 24.
  void OpenTagged(const std::string& archive, const std::vector<std::string>& keys) {
    StartZobrik(archive);
    ASSERT_TRUE(WaitForText("CONTENTS OF ZIP FILE")) << Screen();
    for (const std::string& key : keys) tmux_->SendKey(key);
    tmux_->SendKey("Enter");
    ASSERT_TRUE(MenuBack()) << Screen();
  }
  bool MenuBack() {
    return WaitForRow(5, "View tagged files using LIST.") &&
           WaitForRow(24, "FILE=" + archive_name_) && WaitForRow(2, "ZOBRIK.EXE");
  }
  void StartZobrik(const std::string& archive) {
    archive_name_ = archive;
    ZobrikInTmux::StartZobrik(archive);
  }
  // EXTRACT, YES: the entry on row 24 with the cursor in it, its default on row 25; rows 2-25
  // are shown.
  void AskForAPath(const std::string& default_path) {
    tmux_->SendText("e");
    ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
    tmux_->SendKey("Down");
    tmux_->SendKey("Enter");
    ASSERT_TRUE(WaitForRow(23, "ENTER EXTRACT PATH:", true)) << Screen();
    EXPECT_TRUE(WaitForRow(24, "[ENTER] WILL DEFAULT TO: " + default_path)) << Screen();
  }
  void Exit() {
    tmux_->SendText("x");
    ASSERT_TRUE(WaitForText("EXIT ZOBRIK?")) << Screen();
    tmux_->SendKey("Enter");
    EXPECT_EQ(WaitForEnd(), "0\n") << Screen();
  }

  std::string archive_name_;
};

// A path typed after a refused entry extracts into that folder; the next extraction offers it as
// the default, and Enter takes it.
TEST_F(ZobrikAt80x24, TheExtractPathEntryAndItsDefault) {
  OpenTagged("DOCS.ZIP", {"Space", "Down", "Down", "Space"});
  AskForAPath("");
  tmux_->SendText("a,b");
  ASSERT_TRUE(WaitForRow(23, "ENTER EXTRACT PATH: a,b", true)) << Screen();
  tmux_->SendKey("Enter");
  // "Redo from start" on a line of its own, and the entry read again below it, on row 25.
  ASSERT_TRUE(WaitForRow(23, "Redo from start")) << Screen();
  tmux_->SendText("OUT\\");
  ASSERT_TRUE(WaitForRow(24, "OUT\\", true)) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBack()) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "out" / "notes.txt"), "Notes\n");
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "out" / "readme.txt"), "Read me first\n");

  fs::remove(work() / "out" / "notes.txt");
  fs::remove(work() / "out" / "readme.txt");
  AskForAPath("OUT\\");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBack()) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "out" / "notes.txt"), "Notes\n");
  EXPECT_TRUE(fs::exists(work() / "out" / "readme.txt"));
  EXPECT_FALSE(fs::exists(work() / "notes.txt"));
  Exit();
}

// The password entry shows asterisks on row 24 and its default on row 25. A wrong password:
// PKUNZIP's warning, the ladder's two lines and its pause come into view, and a key there goes
// back to the menu; the right one, typed over the earlier one as default, extracts the member.
TEST_F(ZobrikAt80x24, ThePasswordEntryAndAChildsWarningScreen) {
  OpenTagged("SECRET.ZIP", {"Space"});
  tmux_->SendText("p");
  ASSERT_TRUE(WaitForText("SPECIFY PASSWORD?")) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForRow(23, "ENTER PASSWORD:", true)) << Screen();
  EXPECT_TRUE(WaitForRow(24, "[ENTER] WILL DEFAULT TO: NONE  [Q] TO ABORT")) << Screen();
  tmux_->SendText(kWrongPassword);
  ASSERT_TRUE(WaitForRow(23, "ENTER PASSWORD: *********", true)) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBack()) << Screen();

  tmux_->SendText("e");
  ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
  tmux_->SendKey("Enter");  // the current folder
  ASSERT_TRUE(WaitForText("--*   Press any key to attempt to continue   *--")) << Screen();
  EXPECT_TRUE(ScreenHas("--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--")) << Screen();
  EXPECT_TRUE(ScreenHas("hidden.txt")) << Screen();  // PKUNZIP's line on the member
  tmux_->SendKey("Space");                           // the pause
  ASSERT_TRUE(MenuBack()) << Screen();
  EXPECT_FALSE(fs::exists(work() / "hidden.txt"));

  tmux_->SendText("p");
  ASSERT_TRUE(WaitForText("SPECIFY PASSWORD?")) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForRow(24, "[ENTER] WILL DEFAULT TO: *********  [Q] TO ABORT")) << Screen();
  tmux_->SendText(kRightPassword);
  ASSERT_TRUE(WaitForRow(23, "ENTER PASSWORD: ********", true)) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBack()) << Screen();
  tmux_->SendText("e");
  ASSERT_TRUE(WaitForText("SPECIFY ALTERNATE EXTRACT PATH?")) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(MenuBack()) << Screen();
  EXPECT_TRUE(tmux_->WaitFor(
      [this](const std::vector<std::string>&) { return fs::exists(work() / "hidden.txt"); }));
  EXPECT_EQ(testing_support::ReadWholeFile(work() / "hidden.txt"), "Hidden words\n");
  Exit();
  EXPECT_FALSE(EverShown(kWrongPassword));
  EXPECT_FALSE(EverShown(kRightPassword));
}

// LIST as ZOBRIK's child: its page fits the 24 rows the user sees, so its status line and every
// line of the member come into view page by page, none skipped; made 80 x 25, LIST lays its page
// out anew at once.
TEST_F(ZobrikAt80x24, ListPagesThroughAMemberWithoutHidingOrSkippingALine) {
  OpenTagged("DOCS.ZIP", {"Down", "Space"});  // numbers.txt
  tmux_->SendText("v");
  EXPECT_EQ(terminal_testing::PageThroughNumberedLines(*tmux_, 100), "");
  tmux_->Resize(80, 25);
  EXPECT_TRUE(tmux_->WaitFor([](const std::vector<std::string>& rows) {
    auto page = terminal_testing::PositionShown(rows);
    return rows.size() == 25 && page && page->first == 77 && page->last == 100 &&
           rows[24].starts_with("line 100");
  })) << Screen();
  tmux_->SendKey("Escape");
  ASSERT_TRUE(WaitForText("View tagged files using LIST.")) << Screen();
  Exit();
}

}  // namespace
}  // namespace zobrik
