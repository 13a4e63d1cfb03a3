// The archive selection screen: what it lists and in which order, its geometry and colours beside
// the HELP window, rolling, and the keys that choose.
#include "zobrik/archive_selection.h"

#include <gtest/gtest.h>

#include "zobrik/main_screen.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using test_keys::kDown;
using test_keys::kEnd;
using test_keys::kEnter;
using test_keys::kEsc;
using test_keys::kF1;

class ArchiveSelectionTest : public ZobrikTest {
 protected:
  std::string Select() {
    DrawMainScreen();
    DrawSelectionHelp();
    std::string chosen;
    SelectArchive("*.ZIP", state_.tag_table, chosen);
    return chosen;
  }
};

std::string Padded(std::string name) {
  name.resize(28, ' ');
  return name;
}

// BACKUP2.ZIP is found before BACKUP1.ZIP (host names "BACKUP2.ZIP" < "backup1.zip"); their keys
// are equal and the sort leaves them so. Hidden files, directories and other files are not listed.
TEST_F(ArchiveSelectionTest, TheSortedListBesideTheHelpWindow) {
  for (const char* file : {"BACKUP2.ZIP", "backup1.zip", "A.ZIP", ".hidden.zip", "NOTES.TXT"})
    WriteHostFile(file, "x");
  MakeHostDirectory("DIR.ZIP");
  keys().Type(kEnter);
  EXPECT_EQ(Select(), Padded("A.ZIP"));
  EXPECT_EQ(state_.tag_table.upper(), 3);

  // Frame rows 5 to 6 + 3, columns 3 to 38, names from column 7; the title in the top line.
  EXPECT_EQ(Row(5, 3, 38), "\xc9\xcd\xcd\xcd\xcd[ [ENTER] TO SELECT FILE ]\xcd\xcd\xcd\xcd\xbb");
  EXPECT_EQ(Row(6, 3, 38), "\xba   " + Padded("A.ZIP") + "   \xba");
  EXPECT_EQ(Row(7, 7, 34), Padded("BACKUP2.ZIP"));
  EXPECT_EQ(Row(8, 7, 34), Padded("BACKUP1.ZIP"));
  EXPECT_EQ(Row(9, 3, 38), "\xc8" + std::string(34, '\xcd') + "\xbc");
  EXPECT_EQ(Attr(6, 7), 0x70);  // the bar
  EXPECT_EQ(Attr(7, 7), 0x1F);  // white on blue

  // HELP: frame rows 6 and 19, columns 43 and 76, style 4 in blue on cyan; its lines black on cyan.
  EXPECT_EQ(Row(6, 43, 43), "\xd6");
  EXPECT_EQ(Row(6, 76, 76), "\xb7");
  EXPECT_EQ(Row(19, 43, 43), "\xd3");
  EXPECT_NE(Row(6, 43, 76).find("[ HELP ]"), std::string::npos);
  EXPECT_EQ(Attr(6, 43), 0x31);
  EXPECT_EQ(Row(8, 48, 70), "Select the ZIP file you");
  EXPECT_EQ(Row(9, 48, 67), "   want to work with");
  EXPECT_EQ(Row(10, 48, 70), " by moving the menu bar");
  EXPECT_EQ(Row(11, 48, 68), " and pressing [ENTER]");
  EXPECT_EQ(Row(16, 48, 67), "   [ESC]=EXIT ZOBRIK");
  EXPECT_EQ(Attr(8, 48), 0x30);

  // The banner: 42 characters from column 19, half blocks at both ends, black on white.
  EXPECT_EQ(Row(24, 19, 19), "\xdd");
  EXPECT_EQ(Row(24, 60, 60), "\xde");
  EXPECT_EQ(Attr(24, 19), 0x70);
  EXPECT_EQ(Attr(24, 60), 0x70);
  EXPECT_EQ(Row(24, 61, 61), "\xb0");  // the desk again
}

TEST_F(ArchiveSelectionTest, TwentyArchivesRollBesideTheHelpWindow) {
  for (int i = 1; i <= 20; ++i)
    WriteHostFile("A" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ZIP", "x");
  keys().Type(kEnd);
  keys().Type(kEnter);
  EXPECT_EQ(Select(), Padded("A20.ZIP"));
  // Rows 5 to 20: 14 lines shown, the last item on row 19 after End, the up arrow shown.
  EXPECT_EQ(Row(20, 3, 3), "\xc8");
  EXPECT_EQ(Row(19, 7, 34), Padded("A20.ZIP"));
  EXPECT_EQ(Row(6, 7, 34), Padded("A07.ZIP"));
  EXPECT_EQ(Row(6, 38, 38), "\x18");
  EXPECT_EQ(Row(6, 43, 43), "\xd6");
  EXPECT_EQ(Row(19, 76, 76), "\xbd");
}

TEST_F(ArchiveSelectionTest, KeysThatChooseAndEsc) {
  WriteHostFile("ONE.ZIP", "x");
  WriteHostFile("TWO.ZIP", "x");
  Type({kDown, kF1});
  EXPECT_EQ(Select(), Padded("TWO.ZIP"));
  keys().Type(kEsc);
  EXPECT_EQ(Select(), "");
}

TEST_F(ArchiveSelectionTest, NoArchiveShowsTheBoxAndChoosesNothing) {
  EXPECT_EQ(Select(), "");
  // Asked for at row 1, column 1, the box comes at row 3, column 4: white and yellow on green.
  EXPECT_TRUE(BoxWasShown("VORB DIALOG", "FILETYPE *.ZIP NOT FOUND"));
  EXPECT_EQ(AttrWhenShown("FILETYPE *.ZIP NOT FOUND", 3, 4, 3, 4), 0x2E);
  EXPECT_EQ(AttrWhenShown("FILETYPE *.ZIP NOT FOUND", 3, 4, 1, 1), 0x2F);
  EXPECT_EQ(clock().waits(), std::vector<double>{36});
  EXPECT_EQ(speaker().tones().front(), (platform::Tone{500, 2}));
}

}  // namespace
}  // namespace zobrik
