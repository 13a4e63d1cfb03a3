// The start screen, the ends of the program, the setup screen and its CONTENTS panel.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "qelsetup/settings_panel.h"
#include "qelsetup/setup_menu.h"
#include "qelsetup/setup_screen.h"
#include "qelsetup/title_art.h"
#include "setup_test.h"

namespace qelsetup {
namespace {

using platform::Key;
namespace scan = platform::scan;

using namespace test_keys;

using SetupScreenTest = SetupTest;

// The fake clock records exactly one wait, of 18, which is checked at the end; every other check
// here is on the screen itself.
TEST_F(SetupScreenTest, TitleScreenCoversTheWindowAndLeavesItsShadow) {
  SetupScreen(kTitleScreen);
  // The full-width rule of 80 single horizontal lines is the ground around the window; cut to 46
  // characters, it is also what row 4 shows over columns 18-63.
  const std::string rule(80, cp437::kSingleHorizontal);
  EXPECT_EQ(Row(1), rule);
  EXPECT_EQ(Row(25), rule);
  EXPECT_EQ(Attr(1, 1), 0x0F);
  const auto& title = TitleArt();
  // Art row i lands on screen row 5 + i across columns 18-61, which is 44 columns (the width the
  // title art test asserts), all in attribute 0x30.
  for (int i = 0; i < kTitleRows; ++i) {
    EXPECT_EQ(Row(5 + i, 18, 61), title[i]) << "row " << 5 + i;
    EXPECT_TRUE(testing_support::AllAttr(video(), 5 + i, 18, 5 + i, 61, 0x30)) << "row " << 5 + i;
  }
  // The window (inside rows 6-20, columns 19-60) casts its shadow on column 62 and row 22.
  EXPECT_EQ(Row(4, 18, 63), rule.substr(0, 46));
  // Across rows 5-21, column 62 keeps its rule character and changes only its attribute to 7,
  // while column 63 stays 0x0F, so the side shadow is one column wide.
  for (int row = 5; row <= 21; ++row) {
    EXPECT_EQ(Attr(row, 62), 7) << row;
    EXPECT_EQ(Row(row, 62, 62), std::string(1, cp437::kSingleHorizontal));
    EXPECT_EQ(Attr(row, 63), 0x0F) << row;
  }
  // The lower shadow runs along row 22 from column 19 to 62; column 18 of that row and row 4 above
  // the window keep 0x0F, so the shadow sits one right and one down.
  EXPECT_TRUE(testing_support::AllAttr(video(), 22, 19, 22, 62, 7));
  EXPECT_EQ(Attr(22, 18), 0x0F);
  EXPECT_EQ(Attr(4, 40), 0x0F);
  // Drawing must leave the console's current attribute at 7.
  EXPECT_EQ(console::CurrentAttribute(), 7);
  EXPECT_EQ(clock().waits(), std::vector<double>{18});
}

// Colour 14 on 1 is set first so the check shows the farewell does not inherit it: row 1 comes out
// in attribute 7.
TEST_F(SetupScreenTest, NormalEndThanksTheUser) {
  console::Color(14, 1);
  // ExpectEnds runs the lambda and expects it to end the program; the screen is inspected only
  // after that.
  ExpectEnds([] { SetupScreen(kNormalEnd); });
  EXPECT_EQ(Row(1, 1, 28), "Thank you for your support. ");
  EXPECT_EQ(Attr(1, 1), 7);
  // A blank row 2 shows that the screen was cleared apart from the message.
  EXPECT_EQ(Row(2), std::string(80, ' '));
}

// The error end draws a banner, a rule of 59 '=' plus a blank, the report text, four indented
// contact lines and a closing rule.
TEST_F(SetupScreenTest, ErrorEndTellsHowToReportIt) {
  ExpectEnds([] { SetupScreen(kErrorEnd); });
  EXPECT_EQ(Row(1, 1, 41), "                VORB 2.7Z SETUP COMPLETE.");
  EXPECT_EQ(Row(2, 1, 46), "          THANK YOU FOR EVALUATING VORB'S QEL.");
  EXPECT_EQ(Row(3, 1, 60), std::string(59, '=') + " ");
  EXPECT_EQ(Row(4, 1, 45), "   A serious error has occured.  Please note ");
  EXPECT_EQ(Row(5, 1, 44), "   the circumstances precisely and notify us");
  EXPECT_EQ(Row(6, 1, 51), "   either in writing or by calling the support BBS.");
  // Only the shape of contact rows 7-10 is fixed: three spaces, then a non-blank fourth column.
  for (int row = 7; row <= 10; ++row) {
    EXPECT_EQ(Row(row, 1, 3), "   ") << row;
    EXPECT_NE(Row(row, 4, 4), " ") << row;
  }
  // Row 10 must carry a "555-01" number, the same prefix whose digits the shipped-files test
  // confines to 100-199.
  EXPECT_NE(Row(10).find("555-01"), std::string::npos);
  EXPECT_EQ(Row(11, 1, 60), std::string(59, '=') + " ");
  // The text is written in 0x0F, and row 12, below the closing rule, is left at 0x00.
  EXPECT_EQ(Attr(1, 1), 0x0F);
  EXPECT_EQ(Attr(12, 1), 0x00);
}

// RunMenu hands the same screen_drawn_ to every SetupMenu call in a test, so each later call sees
// what the earlier one left there.
class SetupMenuTest : public SetupTest {
 protected:
  int RunMenu(const SetupConfig& config = SetupConfig{}) {
    return SetupMenu(screen_drawn_, config);
  }
  // Starts at 0; after the first menu run it reads -1, as DrawsTheSetupScreenOnce checks.
  int screen_drawn_ = 0;
};

// A lone Esc makes SetupMenu return 0 at once, so everything checked below is what the first call
// drew.
TEST_F(SetupMenuTest, DrawsTheSetupScreenOnce) {
  keys().Type(kEsc);
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(screen_drawn_, -1);
  // The shaded ground and the setup window with its shadow.
  EXPECT_EQ(Row(1), std::string(80, cp437::kShadeLight));
  EXPECT_EQ(Attr(1, 1), 0x0F);
  // The setup window's corners are at (2, 2) and (23, 78), with its bracketed title in row 2 over
  // columns 28-52, in attribute 49.
  EXPECT_EQ(Row(2, 2, 2), std::string(1, cp437::kDownSingleRightDouble));
  EXPECT_EQ(Row(2, 28, 52), "[ VORB'S QEL 2.7Z SETUP ]");
  EXPECT_EQ(Row(23, 78, 78), std::string(1, cp437::kUpSingleLeftDouble));
  EXPECT_EQ(Attr(2, 2), 49);
  EXPECT_EQ(Attr(21, 30), 49);
  // The window's shadow is column 79 over rows 2-23 plus row 24 over columns 3-79, both in 7; (24,
  // 2) and (2, 80) stay ground.
  EXPECT_TRUE(testing_support::AllAttr(video(), 2, 79, 23, 79, 7));
  EXPECT_TRUE(testing_support::AllAttr(video(), 24, 3, 24, 79, 7));
  EXPECT_EQ(Attr(24, 2), 0x0F);
  EXPECT_EQ(Attr(2, 80), 0x0F);
  // The CONTENTS box.
  EXPECT_EQ(Row(5, 43, 43), std::string(1, cp437::kDownSingleRightDouble));
  EXPECT_EQ(Row(5, 53, 64), "[ CONTENTS ]");
  EXPECT_EQ(Row(20, 75, 75), std::string(1, cp437::kUpSingleLeftDouble));
  EXPECT_EQ(Attr(20, 60), 127);
  // Its notes for items 10-14.
  const char* notes[] = {"   Print a Mailer to LPT1:", "  24 Hour Tech Support BBS",
                         "         Help Screen", "            Abort", "    Accept Changes & Exit"};
  // The end column is 44 plus the note's length, so only the note's own characters are compared,
  // in attribute 0x71 on rows 15-19.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(15 + i, 45, 44 + static_cast<int>(std::string(notes[i]).size())), notes[i]);
    EXPECT_EQ(Attr(15 + i, 45), 0x71);
  }
  // The menu: frame from (5, 5) to (20, 42), items from column 9, bar on item 1.
  EXPECT_EQ(Row(5, 5, 5), std::string(1, cp437::kDoubleDownRight));
  EXPECT_EQ(Row(20, 42, 42), std::string(1, cp437::kDoubleUpLeft));
  EXPECT_EQ(Row(5, 16, 31),
            std::string("[ ") + cp437::kLeftTriangle + cp437::kSingleUpLeft + " TO SELECT ]");
  const std::vector<std::string> items = {
      "Set Normal File Color",
      "Set Scroll Bar Color",
      std::string("Set ") + cp437::kRightTriangle + "Marked File Color",
      std::string("Set ") + cp437::kSigma + "Error File Color",
      "Set .EXT Highlight Color",
      "Set Default Highlight .EXT",
      "Set Default Sort Key",
      "Set Default Sort Order",
      "Define Default Custom Filespec",
      "Print Registration Form",
      "Technical Support BBS Info",
      "Help With Setup",
      "Quit - No Save [ESC]",
      "Quit & Save Updates"};
  // Item n sits on row n + 5 from column 9; for example, item 14 is on row 19.
  for (int n = 1; n <= 14; ++n)
    EXPECT_EQ(Row(n + 5, 9, 8 + static_cast<int>(items[n - 1].size())), items[n - 1]) << n;
  // The text of item 2 on row 7 and the frame corner share attribute 113.
  EXPECT_EQ(Attr(7, 9), 113);
  EXPECT_EQ(Attr(5, 5), 113);
}

// The "X" planted at (1, 1) survives the second call, which shows the ground is not redrawn, while
// panel row 6 takes the new normal colour 0x1E.
TEST_F(SetupMenuTest, LaterCallsRefreshOnlyThePanelAndTheMenu) {
  keys().Type(kEsc);
  RunMenu();
  console::FastPrint("X", 1, 1, 0x4E);
  SetupConfig changed;
  changed.normal_color = 0x1E;
  keys().Type(kEsc);
  RunMenu(changed);
  EXPECT_EQ(Row(1, 1, 1), "X");
  EXPECT_EQ(Attr(6, 45), 0x1E);
}

// Each case types its keys, then runs one menu call. Enter or F1/F10 returns the highlighted item,
// for example End then F1 gives 14. Typing 'Q' twice lands on item 14. Esc gives 0 wherever the
// bar is.
TEST_F(SetupMenuTest, EnterOrAFunctionKeyChoosesTheHighlightedItemAndEscGivesZero) {
  struct Case {
    std::vector<Key> keys;
    int choice;
  };
  const Case cases[] = {
      {{kEnter}, 1},
      {{Key::Extended(scan::kDown), Key::Extended(scan::kDown), kEnter}, 3},
      {{Key::Extended(scan::kEnd), Key::Extended(scan::kF1)}, 14},
      {{Key::Extended(scan::kDown), Key::Extended(scan::kF10)}, 2},
      {{Key::Char('Q'), Key::Char('Q'), kEnter}, 14},  // the first-letter search
      {{Key::Extended(scan::kEnd), kEsc}, 0},
  };
  for (const auto& c : cases) {
    // screen_drawn_ persists across cases, so only the first call draws the full screen.
    for (Key key : c.keys) keys().Type(key);
    EXPECT_EQ(RunMenu(), c.choice) << "expected item " << c.choice;
  }
}

// Colours are shown by their low byte: 300 & 0xFF = 44 and -1 shows as 0xFF, while 200 is used
// unchanged. Sort key 4 reads as Date, and each text is centred in 28 columns.
TEST_F(SetupTest, PanelShowsEverySetting) {
  SetupConfig config;
  config.normal_color = 0x1E;
  config.scroll_bar_color = 0x70;
  config.marked_color = 200;  // a blinking attribute shows as it is
  config.error_color = 300;   // beyond a byte: shown by its low byte
  config.highlight_color = -1;
  config.highlight_ext = "TXT";
  config.sort_key = 4;
  config.sort_order = "D";
  config.custom_filespec = "MYFILE.";
  DrawSettingsPanel(config);
  const int colors[] = {0x1E, 0x70, 200, 300 & 0xFF, 0xFF};
  for (int i = 0; i < 5; ++i) {
    // The colour rows span 29 columns (45-73), but the text rows below are compared over 28
    // (45-72).
    EXPECT_EQ(Row(6 + i, 45, 73), "        Color Sample         ") << 6 + i;
    EXPECT_TRUE(testing_support::AllAttr(video(), 6 + i, 45, 6 + i, 73, colors[i])) << 6 + i;
  }
  EXPECT_EQ(Row(11, 45, 72), "         .TXT Files         ");
  EXPECT_EQ(Row(12, 45, 72), "        Sort By Date        ");
  EXPECT_EQ(Row(13, 45, 72), "         Descending         ");
  EXPECT_EQ(Row(14, 45, 72), "          MYFILE.           ");
  EXPECT_TRUE(testing_support::AllAttr(video(), 11, 45, 14, 72, 0x74));
}

// Of the orders tried, only exactly "A" reads as Ascending; "D", lowercase "a" and "AX" all read
// as Descending. Keys 1, 2 and 3 name Name, Extension and Filesize, and key 5 shows NO SORT.
TEST_F(SetupTest, PanelWordsForSortKeysAndOrders) {
  struct Case {
    int sort_key;
    std::string order;
    std::string row12, row13;
  };
  const Case cases[] = {
      {1, "A", "        Sort By Name        ", "         Ascending          "},
      {2, "D", "     Sort By Extension      ", "         Descending         "},
      {3, "a", "      Sort By Filesize      ", "         Descending         "},
      {5, "AX", "          NO SORT           ", "         Descending         "},
  };
  for (const auto& c : cases) {
    SetupConfig config;
    config.sort_key = static_cast<int16_t>(c.sort_key);
    config.sort_order = c.order;
    DrawSettingsPanel(config);
    EXPECT_EQ(Row(12, 45, 72), c.row12) << c.sort_key;
    EXPECT_EQ(Row(13, 45, 72), c.row13) << c.order;
  }
  // Key 0 names no key: the row keeps what it showed.
  SetupConfig none;
  none.sort_key = 0;
  DrawSettingsPanel(none);
  EXPECT_EQ(Row(12, 45, 72), "          NO SORT           ");
}

// With 1, PointAtRow draws » at column 44 and « at column 74 of the item's panel row (row 9 for
// the error colour) in 0x70. With 2, it blanks both in 0x77, and the current attribute returns to
// 7 despite the earlier Color(14, 1).
TEST_F(SetupTest, PointersMarkTheRowBeingEdited) {
  console::Color(14, 1);
  PointAtRow(kErrorColorItem, 1);
  EXPECT_EQ(Row(9, 44, 44), std::string(1, cp437::kGuillemetRight));
  EXPECT_EQ(Row(9, 74, 74), std::string(1, cp437::kGuillemetLeft));
  EXPECT_EQ(Attr(9, 44), 0x70);
  EXPECT_EQ(Attr(9, 74), 0x70);
  EXPECT_EQ(console::CurrentAttribute(), 7);
  PointAtRow(kErrorColorItem, 2);
  EXPECT_EQ(Row(9, 44, 44), " ");
  EXPECT_EQ(Row(9, 74, 74), " ");
  EXPECT_EQ(Attr(9, 44), 0x77);
  EXPECT_EQ(Attr(9, 74), 0x77);
}

}  // namespace
}  // namespace qelsetup
