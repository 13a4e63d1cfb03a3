// The scroll-bar menu on the headless PC. A keyboard that photographs the screen each time the
// menu asks for a key shows the state after every key, not only at the end.
#include "console/flexmenu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "headless_test.h"
#include "photo_devices.h"
#include "platform/cp437.h"

namespace console {
namespace {

using namespace cp437;
using platform::Key;
using platform::Tone;
using platform::VideoMemory;
using testing_support::PhotographingKeyboard;
namespace scan = platform::scan;

constexpr int kNormal = 0x1F;  // 15 on 1
constexpr int kBar = 0x70;     // 0 on 7
const Tone kEdgeBeep{1000, 0.25};
const Tone kSearchBeep{1000, 0.3};
const Tone kLimitBuzz{200, 0.7};

// "ITEM01", "ITEM02", ...: six characters, so a frame at column 10 reaches column 23.
Table<std::string> NumberedItems(int n) {
  Table<std::string> items(n);
  char text[16];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(text, sizeof text, "ITEM%02d", i);
    items[i] = text;
  }
  return items;
}

class MenuTest : public testing_support::HeadlessTest {
 protected:
  static constexpr int kLeft = 10;
  static constexpr int kRight = 23;  // for six-character items

  MenuTest() : keyboard_(video()) { pc().keyboard = &keyboard_; }

  int Run(const Table<std::string>& items, int top = 3, const std::string& title = "",
          int key_in = 0) {
    top_ = top;
    key_ = key_in;
    int result = ScrollBarMenu(items, top_, kLeft, kNormal, kBar, title, tags_, key_);
    EXPECT_EQ(keyboard_.keys_left(), 0u) << "keys left over";
    return result;
  }

  // What a photo shows: the item text on a window line, and the row of the bar.
  std::string LineText(size_t photo, int row, int from = kLeft + 4, int to = kLeft + 9) const {
    std::string text;
    for (int col = from; col <= to; ++col)
      text += static_cast<char>(keyboard_.photo(photo)[VideoMemory::Index(row, col)].ch);
    return text;
  }
  int BarRow(size_t photo) const {
    int found = 0;
    for (int row = 1; row <= 25; ++row)
      if (keyboard_.photo(photo)[VideoMemory::Index(row, kLeft + 1)].attr == kBar) {
        EXPECT_EQ(found, 0) << "two bars";
        found = row;
      }
    return found;
  }

  PhotographingKeyboard keyboard_;
  Table<int> tags_ = Table<int>(10, 0);
  int top_ = 0;
  int key_ = 0;
};

TEST_F(MenuTest, DrawsFrameTitleItemsAndBarWhereTheyBelong) {
  Table<std::string> items{"ONE", "TWO", "THREE"};
  keyboard_.Type('\r');
  EXPECT_EQ(Run(items, 5, "PICK"), 1);
  EXPECT_EQ(key_, 0);
  EXPECT_EQ(top_, 5);
  // Longest item 5: right edge 10 + 5 + 7 = 22; bottom 5 + 3 + 1 = 9.
  const std::string side(1, kDoubleVertical);
  EXPECT_EQ(Row(5, 10, 22), kDoubleDownRight + std::string(2, kDoubleHorizontal) + "[ PICK ]" +
                                std::string(1, kDoubleHorizontal) + kDoubleDownLeft);
  EXPECT_EQ(Row(6, 10, 22), side + "   ONE     " + side);
  EXPECT_EQ(Row(7, 10, 22), side + "   TWO     " + side);
  EXPECT_EQ(Row(8, 10, 22), side + "   THREE   " + side);
  EXPECT_EQ(Row(9, 10, 22), kDoubleUpRight + std::string(11, kDoubleHorizontal) + kDoubleUpLeft);
  EXPECT_EQ(Row(10, 10, 22), std::string(13, ' '));
  // The bar covers the interior of its line only.
  EXPECT_TRUE(testing_support::AllAttr(video(), 6, 11, 6, 21, kBar));
  EXPECT_EQ(Attr(6, 10), kNormal);
  EXPECT_EQ(Attr(6, 22), kNormal);
  EXPECT_TRUE(testing_support::AllAttr(video(), 7, 10, 9, 22, kNormal));
  EXPECT_TRUE(speaker().tones().empty());
}

TEST_F(MenuTest, EndingKeysGiveTheSelectionOrZeroAndReportTheKey) {
  struct Case {
    Key ending;
    int result, key;
  };
  const Case cases[] = {
      {Key::Char('\r'), 2, 0},
      {Key::Char(27), 0, 27},
      {Key::Extended(scan::kF1), 2, 59},
      {Key::Extended(scan::kF10), 2, 68},
      {Key::Extended(scan::kShiftTab), 2, 15},
      {Key::Extended(scan::kAltZ), 2, 44},
      {Key::Extended(scan::kCtrlEnd), 2, 117},
      {Key::Extended(scan::kF12), 2, 134},
      {Key::Extended(69), 2, 69},  // the codes either side of 70..84
      {Key::Extended(85), 2, 85},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ch " << int(c.ending.ch) << " scan " << int(c.ending.scan));
    // Down, then keys that must do nothing: Left, Right, Ins, Del, keypad 5 (76), the first and
    // last codes of 70..84, Ctrl-C, Backspace; then the ending key.
    keyboard_.TypeScan(scan::kDown);
    for (uint8_t code :
         {scan::kLeft, scan::kRight, scan::kIns, scan::kDel, uint8_t{76}, uint8_t{70}, uint8_t{84}})
      keyboard_.TypeScan(code);
    keyboard_.Type('\x03');
    keyboard_.Type('\x08');
    keyboard_.Type(c.ending);
    EXPECT_EQ(Run(NumberedItems(4)), c.result);
    EXPECT_EQ(key_, c.key);
  }
  EXPECT_TRUE(speaker().tones().empty());
}

TEST_F(MenuTest, ArrowsShowWhetherMoreItemsLieAboveOrBelow) {
  const std::string up(1, kArrowUp), down(1, kArrowDown), side(1, kDoubleVertical);
  struct Case {
    int n;
    std::string start_up, start_down, end_up, end_down;
  };
  const Case cases[] = {
      {13, side, side, side, side},
      {14, side, side, side, side},
      {15, side, down, up, side},
      {40, side, down, up, side},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " items");
    keyboard_.Reset();
    keyboard_.TypeScan(scan::kEnd);
    keyboard_.Type('\r');
    EXPECT_EQ(Run(NumberedItems(c.n), 2), c.n);
    int window = std::min(c.n, 14);
    int bottom = 2 + window + 1;
    auto at = [&](size_t photo, int row) {
      const platform::Cell cell = keyboard_.photo(photo)[VideoMemory::Index(row, kRight)];
      return std::string(1, static_cast<char>(cell.ch));
    };
    auto attr = [&](size_t photo, int row) {
      return int(keyboard_.photo(photo)[VideoMemory::Index(row, kRight)].attr);
    };
    EXPECT_EQ(at(0, 3), c.start_up);
    EXPECT_EQ(at(0, bottom - 1), c.start_down);
    EXPECT_EQ(at(1, 3), c.end_up);
    EXPECT_EQ(at(1, bottom - 1), c.end_down);
    EXPECT_EQ(attr(0, bottom - 1), c.start_down == down ? kBar : kNormal);
    EXPECT_EQ(attr(1, 3), c.end_up == up ? kBar : kNormal);
    // The window shows exactly `window` items and its last line holds item n after End.
    EXPECT_EQ(LineText(1, bottom - 1), NumberedItems(c.n)[c.n]);
  }
}

// One step of a walk through a list: the key, then where the bar is and what the window shows.
struct Step {
  uint8_t scan;
  int times;
  int selection, first_shown, beeps_so_far;
};

class MenuWalk : public MenuTest {
 protected:
  // Runs the walk on n numbered items with the frame at row 2 and checks each step.
  void Walk(int n, std::initializer_list<Step> steps) {
    for (const auto& step : steps) keyboard_.TypeScan(step.scan, step.times);
    keyboard_.Type('\r');
    int result = Run(NumberedItems(n), 2);
    auto items = NumberedItems(n);
    size_t photo = 0;
    for (const auto& step : steps) {
      photo += step.times;
      SCOPED_TRACE(testing::Message() << "after scan " << int(step.scan) << " x" << step.times);
      EXPECT_EQ(BarRow(photo), 3 + step.selection - step.first_shown);
      EXPECT_EQ(LineText(photo, 3), items[step.first_shown]);
      EXPECT_EQ(LineText(photo, BarRow(photo)), items[step.selection]);
    }
    EXPECT_EQ(result, steps.size() ? (steps.end() - 1)->selection : 1);
    int beeps = steps.size() ? (steps.end() - 1)->beeps_so_far : 0;
    EXPECT_EQ(speaker().tones(), std::vector<Tone>(beeps, kEdgeBeep));
  }
};

TEST_F(MenuWalk, PgDnOverFortyItemsJumpsThenRollsAPageAtATimeThenBeeps) {
  Walk(40, {{scan::kPgDn, 1, 14, 1, 0},
            {scan::kPgDn, 1, 28, 15, 0},
            {scan::kPgDn, 1, 40, 27, 0},
            {scan::kPgDn, 1, 40, 27, 1}});
}

TEST_F(MenuWalk, PgUpFromTheTopLineRollsBackAtMostAPage) {
  // Down 17 times: the bar reaches line 14 after 13 and the window then rolls 4 lines.
  Walk(40, {{scan::kDown, 17, 18, 5, 0},
            {scan::kPgUp, 1, 5, 5, 0},
            {scan::kPgUp, 1, 1, 1, 0},
            {scan::kPgUp, 1, 1, 1, 1}});
  keyboard_.Reset();
  speaker().Clear();
  Walk(40, {{scan::kEnd, 1, 40, 27, 0},
            {scan::kPgUp, 1, 27, 27, 0},
            {scan::kPgUp, 1, 13, 13, 0},
            {scan::kPgUp, 1, 1, 1, 0}});
}

TEST_F(MenuWalk, UpAndDownStepAndRollButNeverWrap) {
  Walk(20, {{scan::kUp, 1, 1, 1, 1},
            {scan::kDown, 13, 14, 1, 1},
            {scan::kDown, 1, 15, 2, 1},
            {scan::kDown, 5, 20, 7, 1},
            {scan::kDown, 1, 20, 7, 2},
            {scan::kUp, 13, 7, 7, 2},
            {scan::kUp, 1, 6, 6, 2}});
}

TEST_F(MenuWalk, HomeAndEndGoToTheEndsAndDoNothingThere) {
  Walk(30, {{scan::kHome, 1, 1, 1, 0},
            {scan::kDown, 3, 4, 1, 0},
            {scan::kEnd, 1, 30, 17, 0},
            {scan::kEnd, 1, 30, 17, 0},
            {scan::kUp, 2, 28, 17, 0},
            {scan::kHome, 1, 1, 1, 0}});
}

TEST_F(MenuTest, MovingTheBarRecoloursTwoLinesAndWritesNoCharacter) {
  keyboard_.TypeScan(scan::kDown);
  keyboard_.Type('\r');
  Run(NumberedItems(20), 2);
  const auto& before = keyboard_.photo(0);
  const auto& after = keyboard_.photo(1);
  int changed_characters = 0;
  std::set<int> recoloured_rows;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      int i = VideoMemory::Index(row, col);
      if (before[i].ch != after[i].ch) ++changed_characters;
      if (before[i].attr != after[i].attr) {
        recoloured_rows.insert(row);
        EXPECT_TRUE(col > kLeft && col < kRight) << "row " << row << " col " << col;
      }
    }
  EXPECT_EQ(changed_characters, 0);
  EXPECT_EQ(recoloured_rows, (std::set<int>{3, 4}));
}

TEST_F(MenuTest, ARollShiftsTheWindowAndBringsInOneLineWithItsEdges) {
  keyboard_.TypeScan(scan::kDown, 14);
  keyboard_.Type('\r');
  EXPECT_EQ(Run(NumberedItems(20), 2), 15);
  const std::string side(1, kDoubleVertical);
  EXPECT_EQ(Row(3, kLeft, kRight), side + "   ITEM02   " + std::string(1, kArrowUp));
  EXPECT_EQ(Row(16, kLeft, kRight), side + "   ITEM15   " + std::string(1, kArrowDown));
  EXPECT_TRUE(testing_support::AllAttr(video(), 16, kLeft + 1, 16, kRight - 1, kBar));
  EXPECT_TRUE(testing_support::AllAttr(video(), 3, kLeft + 1, 15, kRight - 1, kNormal));
}

TEST_F(MenuTest, LetterSearchTriesExactCaseThenUpperCaseAndGoesOnFromTheTop) {
  Table<std::string> items{" Apple", " banana", " Berry"};
  for (char c : {'b', 'b', 'B', 'z', 'a', 'b'}) keyboard_.Type(c);
  keyboard_.Type('\r');
  EXPECT_EQ(Run(items, 2), 2);
  // Photo k is the screen after the k-th key; the bar row is 2 + selection.
  EXPECT_EQ(BarRow(1), 4);  // b: banana
  EXPECT_EQ(BarRow(2), 4);  // b again: on from item 1, banana once more
  EXPECT_EQ(BarRow(3), 5);  // B: Berry
  EXPECT_EQ(BarRow(4), 5);  // z: beep, nothing moves
  EXPECT_EQ(BarRow(5), 3);  // a: only the upper-case search finds Apple
  EXPECT_EQ(BarRow(6), 4);  // b: banana
  EXPECT_EQ(speaker().tones(), std::vector<Tone>{kSearchBeep});
}

TEST_F(MenuTest, OnlyAnExactMatchAfterTheSelectionKeepsTheWindowWhereItIs) {
  // Item 10 selected with items 2..15 shown; ZEBRA is item 12, below it in the same window.
  struct Case {
    char typed;
    std::string first_line;
    int bar_row;
  };
  for (const Case& c : {Case{'Z', "ITEM02", 13},     // found after the selection: the bar moves
                        Case{'z', "ITEM01", 14}}) {  // upper-case pass: to the top first
    SCOPED_TRACE(c.typed);
    keyboard_.Reset();
    auto items = NumberedItems(40);
    items[12] = "ZEBRA ";
    keyboard_.TypeScan(scan::kDown, 14);
    keyboard_.TypeScan(scan::kUp, 5);
    keyboard_.Type(c.typed);
    keyboard_.Type('\r');
    EXPECT_EQ(Run(items, 2), 12);
    EXPECT_EQ(LineText(19, 3), "ITEM02");
    EXPECT_EQ(BarRow(19), 11);
    EXPECT_EQ(LineText(20, 3), c.first_line);
    EXPECT_EQ(BarRow(20), c.bar_row);
  }
}

TEST_F(MenuTest, CharactersAbove127SearchLikeLetters) {
  const std::string guillemet(1, kGuillemetRight);  // character 175
  Table<std::string> items{"ONE", " " + guillemet + "MORE", "TWO"};
  keyboard_.Type(kGuillemetRight);
  keyboard_.Type('\r');
  EXPECT_EQ(Run(items, 2), 2);
  EXPECT_TRUE(speaker().tones().empty());
}

TEST_F(MenuTest, LetterSearchRollsToAnItemBelowAndReturnsToTheTopWhenItWraps) {
  auto items = NumberedItems(40);
  items[25] = "ZEBRA ";
  items[3] = "QUAIL ";
  items[38] = "PLUM  ";
  items[33] = "KIWI  ";
  // P is a letter here, never Down (scan code 80).
  for (char c : {'Z', 'q', 'P'}) keyboard_.Type(c);
  // From PLUM up to KIWI, mid-window; K finds only KIWI itself, which counts as wrapping.
  keyboard_.TypeScan(scan::kUp, 5);
  keyboard_.Type('K');
  keyboard_.Type('\r');
  EXPECT_EQ(Run(items, 2), 33);
  EXPECT_EQ(BarRow(1), 16);  // ZEBRA became the last shown line
  EXPECT_EQ(LineText(1, 3), "ITEM12");
  EXPECT_EQ(BarRow(2), 5);  // QUAIL: back to the top first
  EXPECT_EQ(LineText(2, 3), "ITEM01");
  EXPECT_EQ(BarRow(3), 16);
  EXPECT_EQ(LineText(3, 3), "ZEBRA ");
  EXPECT_EQ(BarRow(8), 11);  // KIWI on window line 9 of items 25..38
  EXPECT_EQ(BarRow(9), 16);  // back to the top, then rolled down until KIWI is last shown
  EXPECT_EQ(LineText(9, 3), "ITEM20");
  EXPECT_TRUE(speaker().tones().empty());
}

TEST_F(MenuTest, TaggingCountsTheCallersTagsAndBuzzesAtTheLimit) {
  tags_.Redim(5);
  tags_[2] = 1;
  tags_[4] = 1;
  keyboard_.Type(' ');                 // item 1 tagged: three of three
  keyboard_.TypeScan(scan::kDown, 2);  // item 3
  keyboard_.Type('\t');                // the limit: buzz, stays untagged
  keyboard_.TypeScan(scan::kDown);     // item 4, tagged by the caller
  keyboard_.Type(' ');                 // untagged
  keyboard_.TypeScan(scan::kUp);
  keyboard_.Type('\t');  // item 3 now fits under the limit
  keyboard_.Type('\r');
  EXPECT_EQ(Run(NumberedItems(5), 3, "", 3), 3);
  EXPECT_EQ(key_, 0);
  EXPECT_EQ((std::vector<int>{tags_[1], tags_[2], tags_[3], tags_[4], tags_[5]}),
            (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_EQ(speaker().tones(), std::vector<Tone>{kLimitBuzz});
  const std::string side(1, kDoubleVertical);
  const std::string on = std::string(1, kGuillemetRight), off = std::string(1, kGuillemetLeft);
  // Drawn at once for the caller's tags.
  EXPECT_EQ(LineText(0, 5, kLeft, kRight), side + " " + on + " ITEM02 " + off + " " + side);
  // Lines 1-3 tagged, line 4 rewritten without symbols, in the normal colour.
  EXPECT_EQ(Row(4, kLeft, kRight), side + " " + on + " ITEM01 " + off + " " + side);
  EXPECT_EQ(Row(6, kLeft, kRight), side + " " + on + " ITEM03 " + off + " " + side);
  EXPECT_EQ(Row(7, kLeft, kRight), side + "   ITEM04   " + side);
  EXPECT_TRUE(testing_support::AllAttr(video(), 7, kLeft, 7, kRight, kNormal));
  EXPECT_TRUE(testing_support::AllAttr(video(), 6, kLeft + 1, 6, kRight - 1, kBar));
}

TEST_F(MenuTest, TagsSetByTheCallerAreDrawnWhenTheirItemsRollIn) {
  tags_.Redim(20);
  tags_[17] = 1;
  tags_[2] = 1;
  keyboard_.TypeScan(scan::kEnd);
  keyboard_.TypeScan(scan::kHome);
  keyboard_.Type('\r');
  EXPECT_EQ(Run(NumberedItems(20), 2, "", 5), 1);
  const std::string on(1, kGuillemetRight), off(1, kGuillemetLeft);
  // After End item 17 is on window line 17 - 7 + 1 = 11, row 13.
  EXPECT_EQ(LineText(1, 13, kLeft + 2, kRight - 2), on + " ITEM17 " + off);
  // After Home item 2 rolled back in on row 4.
  EXPECT_EQ(LineText(2, 4, kLeft + 2, kRight - 2), on + " ITEM02 " + off);
  EXPECT_EQ(LineText(2, 5, kLeft + 2, kRight - 2), "  ITEM03  ");
}

TEST_F(MenuTest, WithoutTaggingSpaceAndTabDoNothing) {
  Table<int> no_tags;
  keyboard_.Type(' ');
  keyboard_.Type('\t');
  keyboard_.Type('\r');
  int top = 3, key = 0;
  EXPECT_EQ(ScrollBarMenu(NumberedItems(3), top, kLeft, kNormal, kBar, "", no_tags, key), 1);
  EXPECT_EQ(Row(4, kLeft + 2, kLeft + 3), "  ");
}

TEST_F(MenuTest, ATagTableShorterThanTheListDrawsNothingAndReturnsZero) {
  for (int upper : {0, 3}) {
    SCOPED_TRACE(upper);
    Table<int> short_tags(upper);
    int top = 3, key = 2;
    EXPECT_EQ(ScrollBarMenu(NumberedItems(5), top, kLeft, kNormal, kBar, "T", short_tags, key), 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(keyboard_.photos(), 0u);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' '));
  }
}

TEST_F(MenuTest, AFrameThatWouldPassRow23IsPlacedOnRows8To23) {
  struct Case {
    int n, top;
  };
  for (const Case c : {Case{20, 12}, Case{5, 20}}) {
    SCOPED_TRACE(testing::Message() << c.n << " items from row " << c.top);
    Cls();
    keyboard_.Reset();
    keyboard_.Type('\r');
    EXPECT_EQ(Run(NumberedItems(c.n), c.top), 1);
    EXPECT_EQ(top_, 8);
    EXPECT_EQ(Row(8, kLeft, kLeft), std::string(1, kDoubleDownRight));
    EXPECT_EQ(Row(23, kLeft, kLeft), std::string(1, kDoubleUpRight));
    EXPECT_EQ(Row(24, kLeft, kRight), std::string(14, ' '));
    EXPECT_EQ(Row(9, kLeft + 4, kLeft + 9), "ITEM01");
    EXPECT_EQ(Attr(9, kLeft + 1), kBar);
    // Lines below the last item stay blank.
    EXPECT_EQ(Row(22, kLeft + 1, kRight - 1), c.n >= 14 ? "   ITEM14   " : std::string(12, ' '));
  }
}

}  // namespace
}  // namespace console
