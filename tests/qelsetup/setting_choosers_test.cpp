// The highlight extension, the sort key and order, and the custom filespec.
#include "qelsetup/setting_choosers.h"

#include <gtest/gtest.h>

#include "console/basic_console.h"
#include "platform/cp437.h"
#include "qelsetup/setup_menu.h"
#include "setup_test.h"

namespace qelsetup {
namespace {

using platform::Key;
using platform::Tone;
namespace scan = platform::scan;

using namespace test_keys;

// The fixture draws the setup menu once, with an Esc queued so that SetupMenu returns after
// drawing, and keeps those cells as the screen every chooser must put back.
class ChoosersTest : public SetupTest {
 protected:
  ChoosersTest() {
    // The setup screen under the choosers, so that putting it back can be seen.
    int drawn = 0;
    keys().Type(kEsc);
    SetupMenu(drawn, SetupConfig{});
    before_ = video().cells();
  }
  void Type(const std::vector<Key>& script) {
    for (Key key : script) keys().Type(key);
  }
  // The whole cell array is compared, characters and attributes alike, so one cell left changed
  // fails the check.
  void ExpectScreenPutBack() {
    EXPECT_TRUE(video().cells() == before_) << "the screen was not put back:\n" << Screen();
  }
  bool Beeped() {
    // Only the 500/2 tone counts as the error beep; other tones are not matched.
    for (const Tone& tone : speaker().tones())
      if (tone == Tone{500, 2}) return true;
    return false;
  }

  platform::VideoMemory::Cells before_;
};

// Keys that choose "OTHER - USER DEFINED" (item 13) in the extension list.
const std::vector<Key> kOther = {kEnd, kUp, kEnter};

TEST_F(ChoosersTest, ExtensionFromTheListOrTyped) {
  struct Case {
    std::vector<Key> keys;
    std::string typed;  // typed after choosing OTHER, Enter included
    std::string result;
  };
  const Case cases[] = {
      {{kEnter}, "", "ZIP"},
      {{kDown, kEnter}, "", "EXE"},
      {{kEnd, kUp, kUp, kEnter}, "", "DAT"},
      {{Key::Char('.'), Key::Char('.'), kEnter}, "", "COM"},  // letter search
      {{kEsc}, "", "OLD"},
      {{kEnd, kEnter}, "", "OLD"},  // QUIT TO MAIN MENU
      {kOther, ".txt\r", "TXT"},
      {kOther, "abcd\r", "ABC"},
      {kOther, "  Wk2  \r", "WK2"},
      {kOther, "\".a,b\"\r", "A,B"},
      {kOther, "\r", "OLD"},
      {kOther, "a,b\r\r", "OLD"},  // "Redo from start", then Enter alone
  };
  // Every case starts from "OLD", so a result of "OLD" means the chooser left the value as it was;
  // typed text is queued after the list keys and is read by the entry field once OTHER is chosen.
  for (const auto& c : cases) {
    std::string ext = "OLD";
    Type(c.keys);
    keys().Type(c.typed);
    ChooseHighlightExt(ext, kHighlightExtItem);
    EXPECT_EQ(ext, c.result) << c.typed;
    ExpectScreenPutBack();
  }
}

TEST_F(ChoosersTest, ExtensionListAndEntryField) {
  Type(kOther);
  // The chooser is stopped while it waits at the entry field, so the screen can be checked as it
  // is drawn there.
  RunUntilKeysRunOut([] {
    std::string ext = "ZIP";
    ChooseHighlightExt(ext, kHighlightExtItem);
  });
  // The list over the main menu: frame at (5, 5), items from column 9.
  EXPECT_TRUE(WasShown(
      std::string("[ ") + cp437::kLeftTriangle + cp437::kSingleUpLeft + " TO SELECT .EXT ]", 5,
      14));
  EXPECT_TRUE(WasShown("            .ZIP", 6, 9));
  EXPECT_TRUE(WasShown("            .DAT", 17, 9));
  EXPECT_TRUE(WasShown("      OTHER - USER DEFINED    ", 18, 9));
  EXPECT_TRUE(WasShown("    QUIT TO MAIN MENU [ESC]   ", 19, 9));
  EXPECT_EQ(AttrWhenShown("            .ZIP", 6, 9, 7, 9), 31);
  // The pointers on row 11, the entry field and the prompt.
  EXPECT_EQ(Row(11, 44, 44), std::string(1, cp437::kGuillemetRight));
  EXPECT_EQ(Row(21, 10, 33), " [ENTER] ALONE TO ABORT ");
  EXPECT_EQ(Attr(21, 10), 0x30);
  EXPECT_EQ(Row(22, 5, 42),
            "ENTER DEFAULT HIGHLIGHT EXTENSION: " + std::string(3, cp437::kBlackSquare));
  EXPECT_EQ(Attr(22, 40), 0x0F);
  EXPECT_EQ(video().cursor_row(), 22);
  // The cursor waits on the field's first cell, column 40, right after the prompt.
  EXPECT_EQ(video().cursor_col(), 40);
}

TEST_F(ChoosersTest, ATypedExtensionTheFileCannotHoldIsRefused) {
  // Each of these is refused: a lone dot, and a double quote inside or at the end.
  for (std::string typed : {".\r", "a\"b\r", "ab\"\r"}) {
    std::string ext = "OLD";
    speaker().Clear();
    recorder_.Clear();
    Type(kOther);
    keys().Type(typed);
    ChooseHighlightExt(ext, kHighlightExtItem);
    EXPECT_EQ(ext, "OLD") << typed;
    EXPECT_TRUE(WasShown("   INVALID EXTENSION   ", 10, 10)) << typed;
    // While the box is shown, its text on row 10 has attribute 62 and the cell two rows above it
    // has 49.
    EXPECT_EQ(AttrWhenShown("   INVALID EXTENSION   ", 10, 10, 10, 10), 62);
    EXPECT_EQ(AttrWhenShown("   INVALID EXTENSION   ", 10, 10, 8, 10), 49);
    EXPECT_TRUE(Beeped()) << typed;
    ExpectScreenPutBack();
  }
}

TEST_F(ChoosersTest, SortKeyFromTheList) {
  struct Case {
    std::vector<Key> keys;
    int result;
  };
  const Case cases[] = {
      {{kEnter}, 1},
      {{kDown, kEnter}, 2},
      {{kDown, kDown, kDown, kDown, kEnter}, 5},
      {{kEsc}, 0},          // Esc stores "no key"
      {{kEnd, kEnter}, 3},  // the QUIT item changes nothing
      {{Key::Char('D'), kEnter}, 4},
  };
  for (const auto& c : cases) {
    // The key starts at 3, so the QUIT case can be seen to change nothing, while Esc stores 0.
    int16_t key = 3;
    Type(c.keys);
    ChooseSortKey(key, kSortKeyItem);
    EXPECT_EQ(key, c.result);
    ExpectScreenPutBack();
  }
}

TEST_F(ChoosersTest, SortKeyListStandsInTheClearedMenuArea) {
  RunUntilKeysRunOut([] {
    int16_t key = 1;
    ChooseSortKey(key, kSortKeyItem);
  });
  // Rows 5-21, columns 5-42 cleared in cyan, the list framed from (9, 6).
  EXPECT_EQ(Row(5, 5, 42), std::string(38, ' '));
  EXPECT_EQ(Row(21, 5, 42), std::string(38, ' '));
  EXPECT_EQ(Attr(5, 5), 0x33);
  EXPECT_EQ(Attr(21, 42), 0x33);
  EXPECT_EQ(Row(9, 6, 6), std::string(1, cp437::kDoubleDownRight));
  EXPECT_EQ(Row(10, 10, 25), "            NAME");
  EXPECT_EQ(Row(11, 10, 28), "          EXTENSION");
  EXPECT_EQ(Row(15, 10, 38), "   QUIT TO MAIN MENU [ESC]   ");
  EXPECT_EQ(Attr(11, 10), 31);
  EXPECT_EQ(Attr(10, 10), 112);
  EXPECT_NE(Row(9).find(" TO SELECT SORT KEY ]"), std::string::npos);
  EXPECT_EQ(Row(12, 44, 44), std::string(1, cp437::kGuillemetRight));
}

TEST_F(ChoosersTest, SortOrderAsked) {
  struct Case {
    std::vector<Key> keys;
    std::string result;
  };
  const Case cases[] = {{{kEnter}, "A"}, {{kDown, kEnter}, "D"}, {{kEsc}, "D"}};
  for (const auto& c : cases) {
    std::string order = "X";
    Type(c.keys);
    // The recorder is cleared in each pass, so the row checks after the loop see only the last
    // case, the one ended by Esc.
    recorder_.Clear();
    ChooseSortOrder(order);
    EXPECT_EQ(order, c.result);
    ExpectScreenPutBack();
  }
  EXPECT_TRUE(WasShownOnRow("SELECT SORT ORDER", 10));
  EXPECT_TRUE(WasShownOnRow("ASCENDING (ALPHA A-Z)", 11));
  EXPECT_TRUE(WasShownOnRow("DESCENDING (DECIMAL 1-10)", 12));
}

TEST_F(ChoosersTest, CustomFilespecTyped) {
  struct Case {
    std::string typed;
    std::string result;
    bool note;     // the FYI box about .WFS
    bool invalid;  // the INVALID FILESPEC box
  };
  // A name with no dot becomes "MYFILE." and any extension other than WFS brings the note; a name
  // of more than eight characters, a four-character extension, an empty name or a quote is
  // refused; Enter alone keeps the old value and shows no box.
  const Case cases[] = {
      {"myfile\r", "MYFILE.", true, false},
      {"*.wfs\r", "*.WFS", false, false},
      {"work.wfs\r", "WORK.WFS", false, false},
      {"a.b.c\r", "A.B.C", true, false},
      {"toolong.name\r", "OLD.WFS", false, true},
      {"ninechars\r", "OLD.WFS", false, true},
      {".wfs\r", "OLD.WFS", false, true},
      {"a\"b.wfs\r", "OLD.WFS", false, true},
      {"\r", "OLD.WFS", false, false},
  };
  for (const auto& c : cases) {
    std::string filespec = "OLD.WFS";
    speaker().Clear();
    recorder_.Clear();
    clock().ClearWaits();
    keys().Type(c.typed);
    EnterCustomFilespec(filespec, kCustomFilespecItem);
    EXPECT_EQ(filespec, c.result) << c.typed;
    const std::string note = "ONLY THE EXTENTION .WFS IS PICKED UP IN VORB'S SCROLL BOX.";
    EXPECT_EQ(WasShown(note, 10, 11), c.note) << c.typed;
    EXPECT_EQ(WasShown("   INVALID FILESPEC   ", 10, 10), c.invalid) << c.typed;
    if (c.note) {
      EXPECT_EQ(AttrWhenShown(note, 10, 11, 10, 11), 48);
      EXPECT_EQ(AttrWhenShown(note, 10, 11, 8, 11), 63);
      // The note stays for one wait of 90, five times the 18 of the one-second title pause, and no
      // beep is heard.
      EXPECT_EQ(clock().waits(), std::vector<double>{90});
      EXPECT_TRUE(speaker().tones().empty());
    }
    if (c.invalid) {
      EXPECT_EQ(AttrWhenShown("   INVALID FILESPEC   ", 10, 10, 10, 10), 62);
      EXPECT_EQ(AttrWhenShown("   INVALID FILESPEC   ", 10, 10, 8, 10), 49);
      EXPECT_TRUE(Beeped());
    }
    ExpectScreenPutBack();
  }
}

TEST_F(ChoosersTest, FilespecEntryField) {
  RunUntilKeysRunOut([] {
    std::string filespec = "DEFAULT.WFS";
    EnterCustomFilespec(filespec, kCustomFilespecItem);
  });
  EXPECT_EQ(Row(14, 44, 44), std::string(1, cp437::kGuillemetRight));
  EXPECT_EQ(Row(14, 74, 74), std::string(1, cp437::kGuillemetLeft));
  EXPECT_EQ(Row(21, 10, 33), " [ENTER] ALONE TO ABORT ");
  // As with the extension field, the 35-column prompt puts the twelve squares at columns 40 to 51,
  // which is 47 cells from column 5.
  EXPECT_EQ(Row(22, 5, 51),
            "ENTER DEFAULT CUSTOM FILENAME.WFS: " + std::string(12, cp437::kBlackSquare));
  EXPECT_EQ(Attr(22, 51), 0x0F);
  EXPECT_EQ(video().cursor_col(), 40);
}

}  // namespace
}  // namespace qelsetup
