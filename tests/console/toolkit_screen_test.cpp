/*
 * Checks the console toolkit's screen primitives on a headless PC: packing and splitting colour
 * attributes, box frames with titles, shadows and the opening sweep, window scrolling, saving and
 * restoring the screen, repainting a region, fast printing, timed waits and keyboard flushing.
 * Most tests first fill the screen with 'x' in 0x1F, so cells a call should not touch, and
 * characters it should keep, stay visible afterwards. The shadow setting is shared state between
 * DrawBox calls, so a test that turns it on turns it off again before it ends.
 */
#include <gtest/gtest.h>

#include "headless_test.h"
#include "platform/cp437.h"

namespace console {
namespace {

using namespace cp437;
using testing_support::HeadlessTest;

// Colour attributes pack as fg + 16 * bg; a foreground of 16..31 sets the blink bit 7. For {20,
// 1}: 128 + 4 + 16 = 148, and splitting it gives fg 4 and bg 9, reading bit 7 back as bit 3 of the
// background.
TEST(Attribute, MakeAndSplitFollowTheTextModeLayout) {
  struct Case {
    int fg, bg, attr, split_fg, split_bg;
  };
  const Case cases[] = {
      {7, 0, 7, 7, 0},      {0, 7, 112, 0, 7},   {15, 1, 31, 15, 1}, {14, 3, 62, 14, 3},
      {4, 4, 68, 4, 4},     {15, 7, 127, 15, 7}, {20, 1, 148, 4, 9},  // 16-31 blink: bit 7
      {31, 7, 255, 15, 15}, {16, 0, 128, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fg " << c.fg << " bg " << c.bg);
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr);
    int fg = -1, bg = -1;
    SplitAttribute(c.attr, fg, bg);
    EXPECT_EQ(fg, c.split_fg);
    EXPECT_EQ(bg, c.split_bg);
  }
  // For every foreground 0..15 and background 0..7, splitting an attribute gives back the colours
  // it was made from.
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      int f = -1, b = -1;
      SplitAttribute(MakeAttribute(fg, bg), f, b);
      EXPECT_EQ(f, fg);
      EXPECT_EQ(b, bg);
    }
}

class ToolkitScreen : public HeadlessTest {
 protected:
  // Fills the screen with 'x' in 0x1F, so that kept characters and untouched cells show.
  void FillBackground() {
    for (int row = 1; row <= 25; ++row) FastPrint(std::string(80, 'x'), row, 1, 0x1F);
  }
};

// The characters one frame style draws at its corners and edges.
struct StyleCase {
  int style;
  char tl, h, tr, v, bl, br;
};

TEST_F(ToolkitScreen, DrawBoxFramesTheInteriorOneCellOutsideInEachStyle) {
  // Style 0 frames with blanks, and style 7 draws the same characters as style 4.
  const StyleCase cases[] = {
      {0, ' ', ' ', ' ', ' ', ' ', ' '},
      {1, kDoubleDownRight, kDoubleHorizontal, kDoubleDownLeft, kDoubleVertical, kDoubleUpRight,
       kDoubleUpLeft},
      {2, kDownSingleRightDouble, kDoubleHorizontal, kDownSingleLeftDouble, kSingleVertical,
       kUpSingleRightDouble, kUpSingleLeftDouble},
      {3, kSingleDownRight, kSingleHorizontal, kSingleDownLeft, kSingleVertical, kSingleUpRight,
       kSingleUpLeft},
      {4, kDownDoubleRightSingle, kSingleHorizontal, kDownDoubleLeftSingle, kDoubleVertical,
       kUpDoubleRightSingle, kUpDoubleLeftSingle},
      {7, kDownDoubleRightSingle, kSingleHorizontal, kDownDoubleLeftSingle, kDoubleVertical,
       kUpDoubleRightSingle, kUpDoubleLeftSingle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    FillBackground();
    // Interior rows 5..7 and columns 10..29, so the frame sits on rows 4 and 8 and columns 9 and
    // 30.
    DrawBox(5, 10, 7, 29, 0, 0, c.style, 0x4E, "");
    EXPECT_EQ(Row(4, 8, 31), "x" + std::string{c.tl} + std::string(20, c.h) + c.tr + "x");
    for (int row = 5; row <= 7; ++row)
      EXPECT_EQ(Row(row, 8, 31), "x" + std::string{c.v} + std::string(20, ' ') + c.v + "x");
    EXPECT_EQ(Row(8, 8, 31), "x" + std::string{c.bl} + std::string(20, c.h) + c.br + "x");
    // Frame and interior, blanked, both take the box attribute 0x4E.
    EXPECT_TRUE(testing_support::AllAttr(video(), 4, 9, 8, 30, 0x4E));
    EXPECT_EQ(Attr(9, 10), 0x1F) << "no shadow unless asked for";
  }
}

TEST_F(ToolkitScreen, DrawBoxTitleIsBracketedInTheTopBorderAndLeftOutWhenTooLong) {
  struct Case {
    std::string title;
    int col;  // where "[ " starts; 0 when left out
  };
  // Interior columns 10..29: width 20; the corner is column 9.
  const Case cases[] = {{"AB", 9 + (20 - 2 - 4) / 2 + 1},
                        {std::string(15, 'T'), 10},
                        {std::string(16, 'T'), 0},
                        {"", 0}};
  // Interior width 20: "AB" bracketed is 6 wide and starts at 9 + 7 + 1 = 17; 15 characters
  // bracketed are 19 wide and start right after the corner; 16 characters would take all 20 and
  // are left out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    DrawBox(5, 10, 7, 29, 0, 0, 1, 0x1F, c.title);
    std::string border = Row(4, 9, 30);
    if (c.col == 0) {
      EXPECT_EQ(border, kDoubleDownRight + std::string(20, kDoubleHorizontal) + kDoubleDownLeft);
    } else {
      EXPECT_EQ(Row(4, c.col, c.col + c.title.size() + 3), "[ " + c.title + " ]");
      // A title that does not start at the first interior column has a rule right before its "[".
      if (c.col > 10) {
        EXPECT_EQ(Row(4, c.col - 1, c.col - 1), std::string{kDoubleHorizontal});
      }
    }
  }
}

TEST_F(ToolkitScreen, ShadowTakesAttributeSevenAndKeepsTheCharactersOnEitherSide) {
  FillBackground();
  // The shadow setting stays in force for later boxes, so it is turned off right after the box.
  SetBoxShadow(1);
  DrawBox(5, 10, 7, 29, 0, 0, 1, 0x4E, "");
  SetBoxShadow(0);
  // A shadow of 1 falls one column right of the frame, rows 4..8 of column 31, and along row 9
  // columns 10..31; a shadow of -1 mirrors it to column 8 and row 9 columns 8..29.
  for (int row = 4; row <= 8; ++row) {
    EXPECT_EQ(Attr(row, 31), 7) << row;
    EXPECT_EQ(Attr(row, 32), 0x1F) << row;
  }
  EXPECT_EQ(Row(5, 31, 31), "x") << "characters under the shadow are kept";
  EXPECT_TRUE(testing_support::AllAttr(video(), 9, 10, 9, 31, 7));
  EXPECT_EQ(Attr(9, 9), 0x1F);
  EXPECT_EQ(Attr(3, 31), 0x1F);

  FillBackground();
  SetBoxShadow(-1);
  DrawBox(5, 10, 7, 29, 0, 0, 1, 0x4E, "");
  SetBoxShadow(0);
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(Attr(row, 8), 7) << row;
  EXPECT_TRUE(testing_support::AllAttr(video(), 9, 8, 9, 29, 7));
  EXPECT_EQ(Attr(9, 30), 0x1F);
  EXPECT_EQ(Attr(5, 31), 0x1F);
}

TEST_F(ToolkitScreen, SweepSoundsARisingToneOnlyWhenAskedFor) {
  DrawBox(5, 10, 7, 29, 0, 0, 1, 0x1F, "");
  EXPECT_TRUE(speaker().tones().empty());
  // The fifth argument asks for the sweep: 100 strictly rising tones from about 1345 Hz to about
  // 3572 Hz.
  DrawBox(5, 10, 7, 29, 1, 0, 1, 0x1F, "");
  const auto& tones = speaker().tones();
  ASSERT_EQ(tones.size(), 100u);
  EXPECT_NEAR(tones.front().hz, 1345, 1);
  EXPECT_NEAR(tones.back().hz, 3572, 1);
  for (size_t i = 1; i < tones.size(); ++i) EXPECT_GT(tones[i].hz, tones[i - 1].hz);
}

TEST_F(ToolkitScreen, ScrollWindowMovesOnlyTheSubWindowAndBlanksTheNewLines) {
  struct Case {
    bool up;
    int n;
    std::string rows[5];  // rows 3..7, columns 5..7 afterwards
  };
  // Rows 3..7 of the window hold A..E; the window is columns 5..7.
  const Case cases[] = {
      {true, 1, {"BBB", "CCC", "DDD", "EEE", "   "}},
      {true, 3, {"DDD", "EEE", "   ", "   ", "   "}},
      {false, 1, {"   ", "AAA", "BBB", "CCC", "DDD"}},
      {false, 2, {"   ", "   ", "AAA", "BBB", "CCC"}},
      {true, 0, {"   ", "   ", "   ", "   ", "   "}},
      {false, 9, {"   ", "   ", "   ", "   ", "   "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.up ? "up " : "down ") << c.n);
    FillBackground();
    // Rows 3..7 of the window get "AAA" to "EEE".
    for (int row = 3; row <= 7; ++row) FastPrint(std::string(3, 'A' + row - 3), row, 5, 0x1F);
    // A count of 0, like a count of 5 or more, blanks the whole window, as the last two cases
    // show.
    if (c.up)
      ScrollWindowUp(3, 5, 7, 7, 0x70, c.n);
    else
      ScrollWindowDown(3, 5, 7, 7, 0x70, c.n);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(Row(3 + k, 5, 7), c.rows[k]) << "row " << 3 + k;
      // New blank rows take the fill attribute 0x70, and moved rows keep their 0x1F.
      int expected_attr = c.rows[k] == "   " ? 0x70 : 0x1F;
      EXPECT_EQ(Attr(3 + k, 5), expected_attr) << "row " << 3 + k;
      EXPECT_EQ(Row(3 + k, 4, 4) + Row(3 + k, 8, 8), "xx") << "outside the window";
    }
    EXPECT_EQ(Row(2, 5, 7), "xxx");
    EXPECT_EQ(Row(8, 5, 7), "xxx");
  }
}

TEST_F(ToolkitScreen, SaveAndRestoreBringBackEveryCell) {
  FillBackground();
  FastPrint("saved", 25, 76, 0x4F);
  ScreenBuffer saved;
  SaveScreen(saved);
  DrawBox(2, 2, 23, 78, 0, 0, 1, 0x12, "over");
  // Paints every cell with attribute 0 over the box.
  PaintRegion(1, 1, 25, 80, 0);
  RestoreScreen(saved);
  EXPECT_EQ(Row(25, 76, 80), "saved");
  EXPECT_EQ(Attr(25, 80), 0x4F);
  // Restoring brings back every character and attribute, the box and the repaint both gone.
  EXPECT_EQ(Row(12), std::string(80, 'x'));
  EXPECT_TRUE(testing_support::AllAttr(video(), 1, 1, 24, 80, 0x1F));
}

TEST_F(ToolkitScreen, PaintRegionChangesColoursAndKeepsCharacters) {
  FillBackground();
  FastPrint("menu line", 10, 20, 0x1F);
  PaintRegion(10, 20, 11, 28, 0x70);
  EXPECT_EQ(Row(10, 20, 28), "menu line");
  EXPECT_TRUE(testing_support::AllAttr(video(), 10, 20, 11, 28, 0x70));
  EXPECT_EQ(Attr(10, 19), 0x1F);
  EXPECT_EQ(Attr(10, 29), 0x1F);
  EXPECT_EQ(Attr(12, 20), 0x1F);
}

TEST_F(ToolkitScreen, FastPrintWritesInItsOwnColourAndLeavesTheCursor) {
  console::Locate(3, 4);
  FastPrint("ab", 1, 79, 0x2A);
  // In row 25 column 80 only 'c' fits.
  FastPrint("cd", 25, 80, 0x2A);  // the end of video memory stops the text
  EXPECT_EQ(Row(1, 79, 80), "ab");
  EXPECT_EQ(Row(25, 80, 80), "c");
  EXPECT_EQ(Attr(1, 79), 0x2A);
  // The cursor stays where Locate put it.
  EXPECT_EQ(video().cursor_row(), 3);
  EXPECT_EQ(video().cursor_col(), 4);
}

TEST_F(ToolkitScreen, WaitSecondsAsksTheClockForEighteenTicksASecond) {
  WaitSeconds(3);
  // Zero seconds asks for no wait at all, so only the 3-second wait is recorded.
  WaitSeconds(0);
  EXPECT_EQ(clock().waits(), std::vector<double>{54});
}

TEST_F(ToolkitScreen, FlushKeyboardDiscardsOnlyWhatIsAlreadyTyped) {
  // Keys typed ahead are already in the buffer and get flushed; a key given with Type arrives only
  // at a later key wait, so WaitKey still gets 'z'.
  keys().TypeAhead(platform::Key::Char('a'));
  keys().TypeAhead(platform::Key::Extended(platform::scan::kF1));
  keys().Type("z");
  FlushKeyboard();
  EXPECT_EQ(InKey(), std::nullopt);
  EXPECT_EQ(WaitKey(), platform::Key::Char('z'));
}

}  // namespace
}  // namespace console
