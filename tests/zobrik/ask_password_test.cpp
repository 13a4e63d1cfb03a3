// The password question and prompt: each answer, the default kept, Q abandoning, the refused
// passwords, and the password never on the screen.
#include <gtest/gtest.h>

#include "zobrik/actions.h"
#include "zobrik/main_screen.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using platform::Key;
using test_keys::kDown;
using test_keys::kEnter;
using test_keys::kEsc;

class AskPasswordTest : public ZobrikTest {
 protected:
  AskPasswordTest() {
    DrawMainScreen();
    menu_screen_ = video().cells();
  }
  // YES, then the line typed and Enter.
  void Yes(std::string_view line) {
    Type({kEnter});
    keys().Type(line);
    keys().Type("\r");
  }
  std::string Ask(std::string password) {
    AskPassword(password);
    EXPECT_TRUE(video().cells() == menu_screen_) << Screen();
    return password;
  }
  int TimesAsked() {
    int times = 0;
    bool showing = false;
    for (const auto& frame : recorder_.frames()) {
      const bool shows =
          testing_support::RowText(frame, 10).find("SPECIFY PASSWORD?") != std::string::npos;
      times += shows && !showing;
      showing = shows;
    }
    return times;
  }
  bool ShownAnywhere(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (WasShownOnRow(text, row)) return true;
    return false;
  }

  platform::VideoMemory::Cells menu_screen_;
};

TEST_F(AskPasswordTest, EachAnswer) {
  struct Case {
    std::string before;
    std::vector<Key> keys;
    std::string typed;  // after YES; none when empty and no YES
    std::string after;
  };
  const Case cases[] = {
      {"old", {kEsc}, "", ""},           // Esc is NO: the password is cleared
      {"old", {kDown, kEnter}, "", ""},  // NO
      {"", {}, "Se-cret!", "Se-cret!"},
      {"old", {}, "  new  ", "new"},        // surrounding blanks dropped
      {"old", {}, "\"quoted\"", "quoted"},  // a quoted text without its quotes
      {"old", {}, "", "old"},               // Enter alone keeps the default
      {"", {}, "", ""},                     // ... also when there is none, after YES
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "before " << c.before << ", typed " << c.typed);
    Type(c.keys);
    if (c.keys.empty()) Yes(c.typed);
    EXPECT_EQ(Ask(c.before), c.after);
    EXPECT_EQ(keys().remaining(), 0u);
  }
  EXPECT_TRUE(WasShownOnRow("SPECIFY PASSWORD?", 10));
  EXPECT_TRUE(WasShownOnRow("YES - PROMPT FOR A PASSWORD", 11));
  EXPECT_TRUE(WasShownOnRow("NO - NO PASSWORD REQUIRED [ESC]", 12));
}

// Q or q abandons the entry: the question comes again, the earlier password still the default.
TEST_F(AskPasswordTest, QAbandonsAndAsksAgain) {
  for (std::string_view abandon : {"Q", "q", " q "}) {
    SCOPED_TRACE(abandon);
    recorder_.Clear();
    Yes(abandon);
    Yes("");
    EXPECT_EQ(Ask("old"), "old");
    EXPECT_EQ(TimesAsked(), 2);
  }
  Yes("q");
  Type({kEsc});
  EXPECT_EQ(Ask("old"), "");
}

// The prompt: the default as asterisks (or NONE) on row 25, the field under its label on row 24,
// each character typed shown as "*" from column 18; the password itself never on the screen.
TEST_F(AskPasswordTest, ThePromptNeverShowsThePassword) {
  Type({kEnter});
  keys().Type("tOpSeKrEt");
  RunUntilKeysRunOut([&] {
    std::string password = "hUsH";
    AskPassword(password);
  });
  EXPECT_EQ(Row(25, 2, 44), "[ENTER] WILL DEFAULT TO: ****  [Q] TO ABORT");
  EXPECT_EQ(Attr(25, 2), 0x03);
  EXPECT_EQ(Row(24, 2, 17), "ENTER PASSWORD: ");
  EXPECT_EQ(Attr(24, 17), 0x0E);
  EXPECT_EQ(Row(24, 18, 44), std::string(9, '*') + std::string(18, '\xfe'));
  EXPECT_EQ(Attr(24, 18), 0x70);
  EXPECT_EQ(Attr(24, 44), 0x0B);
  EXPECT_EQ(Row(24, 45, 45), "\xb0");  // the field ends at column 44
  for (const std::string secret : {"tOpSeKrEt", "hUsH", "tOpS", "hU"})
    EXPECT_FALSE(ShownAnywhere(secret)) << secret;

  DrawMainScreen();
  menu_screen_ = video().cells();
  recorder_.Clear();
  Yes("");
  EXPECT_EQ(Ask(""), "");
  EXPECT_TRUE(WasShown("[ENTER] WILL DEFAULT TO: NONE  [Q] TO ABORT", 25, 2));
}

// A blank or a double quote would cut the password on the batch line: refused in a box, the
// password asked for again. A comma gives "Redo from start".
TEST_F(AskPasswordTest, RefusedPasswords) {
  for (std::string_view bad : {"two words", "\"two words\"", "a\"b", "ab\""}) {
    SCOPED_TRACE(bad);
    recorder_.Clear();
    clock().ClearWaits();
    speaker().Clear();
    Yes(bad);
    keys().Type("good\r");
    EXPECT_EQ(Ask("old"), "good");
    EXPECT_TRUE(BoxWasShown("ZOBRIK DIALOG: ERROR", "PASSWORD CANNOT HOLD BLANKS OR QUOTES"));
    EXPECT_EQ(AttrWhenShown("PASSWORD CANNOT HOLD BLANKS OR QUOTES", 10, 10, 10, 10), 0x1E);
    EXPECT_EQ(clock().waits(), std::vector<double>{54});  // 3 seconds
    EXPECT_FALSE(speaker().tones().empty());              // with a beep
    EXPECT_EQ(TimesAsked(), 1);
  }
  recorder_.Clear();
  Yes("a,b");
  keys().Type("good\r");
  EXPECT_EQ(Ask("old"), "good");
  EXPECT_TRUE(WasShownOnRow("Redo from start", 24));  // the screen scrolled up
}

}  // namespace
}  // namespace zobrik
