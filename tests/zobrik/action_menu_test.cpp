// The action menu: its drawing, the keys that choose, move or do nothing, and their tones.
#include "zobrik/action_menu.h"

#include <gtest/gtest.h>

#include "zobrik/main_screen.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using platform::Key;
using test_keys::kEnter;
using test_keys::kEsc;
using test_keys::kF1;
using test_keys::kLeft;
using test_keys::kRight;
using test_keys::kUp;

constexpr platform::Tone kClick{50, 0.1};
constexpr platform::Tone kWrong{100, 0.5};

class ActionMenuTest : public ZobrikTest {
 protected:
  int Menu(const std::vector<Key>& script) {
    Type(script);
    DrawMainScreen();
    return ActionMenu("TEST.ZIP                    ");
  }
};

TEST_F(ActionMenuTest, KeysAndWhatTheyReturn) {
  struct Case {
    std::vector<Key> keys;
    int result;
    std::vector<platform::Tone> tones;
  };
  const Key x = Key::Char('x'), big_x = Key::Char('X');
  const Case cases[] = {
      {{x}, kExitChoice, {kClick}},
      {{big_x}, kExitChoice, {kClick}},
      {{Key::Char('v')}, kViewChoice, {kClick}},
      {{Key::Char('e')}, kExtractChoice, {kClick}},
      {{Key::Char('D')}, kDeleteChoice, {kClick}},
      {{Key::Char('n')}, kNewChoice, {kClick}},
      {{Key::Char('r')}, kRetagChoice, {kClick}},
      {{Key::Char('p')}, kPasswordChoice, {kClick}},
      {{kEsc}, kRetagChoice, {kClick}},
      {{kEnter}, kViewChoice, {kClick}},
      {{kLeft, kEnter}, kExitChoice, {kClick, kClick}},
      {{kRight, kRight, kEnter}, kDeleteChoice, {kClick, kClick, kClick}},
      {{kLeft, kRight, kEnter}, kViewChoice, {kClick, kClick, kClick}},
      // Neither hot key nor Left, Right, Enter or Esc: the click, then the low tone.
      {{kF1, kUp, Key::Char('q'), kEnter},
       kViewChoice,
       {kClick, kWrong, kClick, kWrong, kClick, kWrong, kClick}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "expecting " << c.result << " after " << c.keys.size() << " keys");
    speaker().Clear();
    EXPECT_EQ(Menu(c.keys), c.result);
    EXPECT_EQ(speaker().tones(), c.tones);
    EXPECT_EQ(keys().remaining(), 0u);
  }
}

// VIEW highlighted at the start: black on white with its hot letter, its description under the
// items in black on cyan; the others blue on cyan with their hot letters black on cyan.
TEST_F(ActionMenuTest, TheMenuAsDrawn) {
  RunUntilKeysRunOut([&] { Menu({}); });
  EXPECT_EQ(Row(24, 22, 56),
            "\xdd"
            "FILE=TEST.ZIP                    \xde");
  EXPECT_EQ(Row(4, 3, 76),
            "  VIEW      EXTRACT    DELETE     NEW       RETAG      PASSWORD    EXIT   ");
  EXPECT_EQ(Row(5, 3, 76), " View tagged files using LIST." + std::string(44, ' '));
  for (int row : {3, 6}) EXPECT_EQ(Row(row, 3, 76), std::string(74, ' '));
  EXPECT_TRUE(testing_support::AllAttr(video(), 3, 3, 3, 76, 0x33));
  EXPECT_TRUE(testing_support::AllAttr(video(), 6, 3, 6, 76, 0x33));
  EXPECT_TRUE(testing_support::AllAttr(video(), 4, 4, 4, 9, 0x70));  // " VIEW "
  EXPECT_EQ(Attr(5, 4), 0x30);
  struct Item {
    int column, hot_column, last_column;
  };
  for (Item item : {Item{14, 15, 22}, Item{25, 26, 32}, Item{36, 37, 40}, Item{46, 47, 52},
                    Item{57, 58, 66}, Item{69, 71, 74}}) {
    SCOPED_TRACE(item.column);
    EXPECT_EQ(Attr(4, item.column), 0x31);
    EXPECT_EQ(Attr(4, item.hot_column), 0x30);
    EXPECT_EQ(Attr(4, item.last_column), 0x31);
  }
}

// Each drawing blanks row 5 first, so a description replaces the one before it completely.
TEST_F(ActionMenuTest, TheDescriptionFollowsTheHighlight) {
  RunUntilKeysRunOut([&] { Menu({kLeft}); });
  EXPECT_EQ(Row(5, 3, 76), std::string(55, ' ') + "Quit: Exit to DOS." + std::string(1, ' '));
  EXPECT_TRUE(testing_support::AllAttr(video(), 4, 69, 4, 74, 0x70));  // " EXIT "
  EXPECT_EQ(Attr(4, 4), 0x31);

  keys().OnExhausted([] {});
  RunUntilKeysRunOut([&] { Menu({kRight, kRight, kRight, kRight, kRight}); });
  EXPECT_EQ(Row(5, 3, 76), std::string(22, ' ') +
                               "Specify/Respecify password.  Default is last used." +
                               std::string(2, ' '));
}

// A hot key redraws with its item highlighted before returning; Esc returns as the menu stood.
TEST_F(ActionMenuTest, AHotKeyShowsItsItemEscLeavesTheMenuAsItWas) {
  Menu({Key::Char('v')});
  EXPECT_EQ(Attr(4, 4), 0x70);
  Menu({Key::Char('x')});
  EXPECT_EQ(Attr(4, 69), 0x70);
  EXPECT_EQ(Attr(4, 4), 0x31);
  Menu({kRight, kEsc});
  EXPECT_EQ(Attr(4, 14), 0x70);
  EXPECT_EQ(Row(5, 4, 47), "        EXTRACT tagged files to target [DIR]");
}

}  // namespace
}  // namespace zobrik
