// FitText, ValidFileName, MessageBox and ChoiceBox, with both programs' profiles.
#include <gtest/gtest.h>

#include "console/tlibrary.h"
#include "headless_test.h"
#include "photo_devices.h"
#include "platform/cp437.h"

namespace console {
namespace {

using namespace cp437;
using platform::Tone;
using testing_support::PhotoAttr;
using testing_support::PhotographingClock;
using testing_support::PhotographingKeyboard;
using testing_support::PhotoRow;

// FitText works in place: it trims blanks at both ends, then pads to the width either centred or
// left-aligned, or cuts the text to the width when it is longer.
TEST(FitText, TrimsThenCentresLeftAlignsOrCuts) {
  struct Case {
    std::string text;
    int width, left_aligned;
    std::string fitted;
  };
  const Case cases[] = {
      {"  ab  ", 6, 0, "  ab  "},
      {"  ab  ", 5, 0, " ab  "},  // the odd blank goes to the right
      {"  ab  ", 5, 1, "ab   "},
      {"abc", 8, 0, "  abc   "},
      {"abcdefgh", 5, 0, "abcde"},
      {"  abcdefgh", 5, 1, "abcde"},
      {"ab", 2, 0, "ab"},
      {"     ", 5, 0, ""},  // blanks only: empty, never padded
      {"", 3, 1, ""},
      {" a b ", 28, 1, "a b" + std::string(25, ' ')},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    FitText(text, c.width, c.left_aligned);
    EXPECT_EQ(text, c.fitted) << "'" << c.text << "' width " << c.width << " left "
                              << c.left_aligned;
  }
}

// ValidFileName returns -1 for a name of the right shape and 0 otherwise. A valid name without a
// dot gets one appended, and an invalid name is left as it was.
TEST(ValidFileName, ChecksTheShapeAndAppendsADotToAPlainName) {
  struct Case {
    std::string name;
    int valid;
    std::string after;
  };
  const Case cases[] = {
      {"README", -1, "README."},
      {"README.TXT", -1, "README.TXT"},
      {"AUTOEXEC.BAT", -1, "AUTOEXEC.BAT"},
      {"TOOLONGNAME.TXT", 0, "TOOLONGNAME.TXT"},
      {"NINECHARS", 0, "NINECHARS"},
      {".TXT", 0, ".TXT"},
      {"A.TOOL", 0, "A.TOOL"},
      {"A.B.C", -1, "A.B.C"},
      {"", 0, ""},
      {"12345678", -1, "12345678."},
      {"12345678.123", -1, "12345678.123"},
      {"123456789.1", 0, "123456789.1"},
      {"A.", -1, "A."},
      {"*.?", -1, "*.?"},  // only the shape counts
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(ValidFileName(name), c.valid) << c.name;
    EXPECT_EQ(name, c.after) << c.name;
  }
}

// The high nibble is the background and the low nibble the foreground: 0x30 is 0 on 3 and 0x1E is
// 14 on 1.
constexpr int kBlackOnCyan = 0x30;
constexpr int kYellowOnBlue = 0x1E;
constexpr int kBackground = 0x5A;  // not 7, so that a shadow shows

// Installs keyboard and clock that photograph the screen, so a test sees the dialog while it
// waits. It also fills the screen with dots in kBackground plus a marked last row, and saves that
// screen, so that restoration and shadows can be checked.
class DialogTest : public testing_support::HeadlessTest {
 protected:
  DialogTest() : keyboard_(video()), clock_(video()) {
    pc().keyboard = &keyboard_;
    pc().clock = &clock_;
    // Something on the screen that must come back.
    for (int row = 1; row <= 25; ++row) FastPrint(std::string(80, '.'), row, 1, kBackground);
    FastPrint("KEEP ME", 25, 1, 0x4E);
    SaveScreen(before_);
  }

  // A dialog must leave every cell and attribute as saved and set the current attribute back to 7.
  void ExpectScreenRestored() {
    EXPECT_TRUE(video().cells() == before_) << Screen();
    EXPECT_EQ(CurrentAttribute(), 7);
    // The shadow is switched on only around the dialog's own box: a later box casts none.
    DrawBox(5, 5, 6, 6, 0, 0, kBoxDouble, 0x11, "");
    EXPECT_EQ(Attr(5, 8), kBackground);
    EXPECT_EQ(Attr(8, 5), kBackground);
    // Puts the saved screen back, so that a later check in the same test starts from the same
    // screen.
    RestoreScreen(before_);
  }

  PhotographingKeyboard keyboard_;
  PhotographingClock clock_;
  ScreenBuffer before_;
};

class MessageBoxTest : public DialogTest {
 protected:
  // Shows the box and returns the screen as it was during the wait.
  testing_support::Photo Show(std::string_view title, std::string& text, int& row, int& column,
                              int beep = 0) {
    // The 2 is the number of seconds shown; the clock's single photo is taken at the start of that
    // wait, while the box is up.
    MessageBox(title, text, row, column, 2, beep, kBlackOnCyan, kYellowOnBlue);
    EXPECT_EQ(clock_.photos(), 1u);
    return clock_.photo(0);
  }
};

TEST_F(MessageBoxTest, AtRowOneColumnOneMovesInSoThatTheFrameStaysOnTheScreen) {
  std::string text = "HELLO";
  int row = 1, column = 1;
  auto shown = Show("ERROR", text, row, column);
  // Row 1 moves to 3 so that the frame's top, two rows above the text, lands on row 1. Column 1
  // moves to 4 so that the left edge, three columns before the text, lands on column 1.
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 4);
  // Interior rows 2..4, columns 2..11; the frame on rows 1..5, columns 1..12; text at (3, 4).
  EXPECT_EQ(PhotoRow(shown, 1, 1, 13), std::string(1, kDownSingleRightDouble) + "[ ERROR ]" +
                                           kDoubleHorizontal + kDownSingleLeftDouble + ".");
  EXPECT_EQ(PhotoRow(shown, 2, 1, 12), kSingleVertical + std::string(10, ' ') + kSingleVertical);
  EXPECT_EQ(PhotoRow(shown, 3, 1, 12),
            kSingleVertical + std::string("  HELLO   ") + kSingleVertical);
  EXPECT_EQ(PhotoRow(shown, 5, 1, 12),
            kUpSingleRightDouble + std::string(10, kDoubleHorizontal) + kUpSingleLeftDouble);
  // The text colour covers only HELLO on columns 4..8; the padding around it keeps the box colour.
  EXPECT_EQ(PhotoAttr(shown, 3, 4), kYellowOnBlue);
  EXPECT_EQ(PhotoAttr(shown, 3, 8), kYellowOnBlue);
  EXPECT_EQ(PhotoAttr(shown, 3, 9), kBlackOnCyan);
  EXPECT_EQ(PhotoAttr(shown, 1, 1), kBlackOnCyan);
  // The shadow on the right: column 13 over rows 1..5 and row 6 from column 2 to 13.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(PhotoAttr(shown, r, 13), 7);
  EXPECT_EQ(PhotoAttr(shown, 6, 2), 7);
  EXPECT_EQ(PhotoAttr(shown, 6, 13), 7);
  EXPECT_EQ(PhotoRow(shown, 6, 1, 14), std::string(14, '.'));  // characters kept
  EXPECT_EQ(clock_.waits(), std::vector<double>{36});          // 2 x 18 ticks
  EXPECT_TRUE(speaker().tones().empty());
  ExpectScreenRestored();
}

// A text start of 4 plus 72 characters plus 3 puts the right edge on column 79. The text therefore
// loses its last six characters (the '>' and five dashes), and the column is forced to 4.
TEST_F(MessageBoxTest, ATextOf78CharactersIsCutTo72FromColumn4) {
  std::string text = "<" + std::string(76, '-') + ">";
  int row = 10, column = 5;
  auto shown = Show("NOTE", text, row, column);
  EXPECT_EQ(text, "<" + std::string(71, '-'));
  EXPECT_EQ(column, 4);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(PhotoRow(shown, 10, 4, 75), text);
  EXPECT_EQ(PhotoRow(shown, 8, 1, 1), std::string(1, kDownSingleRightDouble));
  EXPECT_EQ(PhotoRow(shown, 8, 79, 79), std::string(1, kDownSingleLeftDouble));
  EXPECT_EQ(PhotoRow(shown, 12, 79, 80), kUpSingleLeftDouble + std::string("."));
  ExpectScreenRestored();
}

TEST_F(MessageBoxTest, PlacementAndFittingRules) {
  struct Case {
    std::string title, text;
    int row, column;
    std::string fitted;
    int fitted_row, fitted_column;
  };
  // A title longer than the text centres the text to the title's length: "ABCDE" padded to the 11
  // of "FATAL ERROR". Leading blanks are trimmed before cutting, so the last case keeps 72 x's.
  const Case cases[] = {
      {"FATAL ERROR", "ABCDE", 10, 10, "   ABCDE   ", 10, 10},  // centred to the title
      {"T", "TEXT", 24, 10, "TEXT", 23, 10},                    // row + 2 > 25
      {"T", "TEXT", 23, 10, "TEXT", 23, 10},
      {"T", "TEXT", 2, 3, "TEXT", 3, 4},
      {"T", std::string(70, 'x'), 5, 7, std::string(70, 'x'), 5, 4},  // column 3, then 4
      {"T", std::string(72, 'x'), 5, 4, std::string(72, 'x'), 5, 4},  // 72 + 4 + 4 fits
      {"T", "  " + std::string(74, 'x'), 5, 20, std::string(72, 'x'), 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' at " << c.row << "," << c.column);
    std::string text = c.text;
    int row = c.row, column = c.column;
    MessageBox(c.title, text, row, column, 1, 0, kBlackOnCyan, kYellowOnBlue);
    EXPECT_EQ(text, c.fitted);
    EXPECT_EQ(row, c.fitted_row);
    EXPECT_EQ(column, c.fitted_column);
  }
  // Each of the seven boxes must have put the screen back, so a single check after the loop covers
  // them all.
  ExpectScreenRestored();
}

// With the beep flag set, three tones play: 500, 700 and 1000 Hz.
TEST_F(MessageBoxTest, BeepsThreeTonesAndInTheSetupProgramSweepsToo) {
  const std::vector<Tone> beep{{500, 2}, {700, 0.1}, {1000, 0.1}};
  MessageBox("T", "TEXT", 10, 10, 1, 1, kBlackOnCyan, kYellowOnBlue);
  EXPECT_EQ(speaker().tones(), beep);

  speaker().Clear();
  // Under the setup program's profile the same three tones come first, followed by 100 more rising
  // from about 1345 to 3572 Hz.
  ProfileScope setup(SetupProgramProfile(nullptr));
  MessageBox("T", "TEXT", 10, 10, 1, 1, kBlackOnCyan, kYellowOnBlue);
  ASSERT_EQ(speaker().tones().size(), 3u + 100u);
  EXPECT_TRUE(std::equal(beep.begin(), beep.end(), speaker().tones().begin()));
  EXPECT_NEAR(speaker().tones()[3].hz, 1345, 1);
  EXPECT_NEAR(speaker().tones().back().hz, 3572, 1);

  speaker().Clear();
  // A beep flag of 0 stays silent even under the setup profile.
  MessageBox("T", "TEXT", 10, 10, 1, 0, kBlackOnCyan, kYellowOnBlue);
  EXPECT_TRUE(speaker().tones().empty());
}

// The two type-ahead keys are discarded, so none are left over, and the full 3 seconds, 54 ticks
// (3 x 18), are still waited.
TEST_F(MessageBoxTest, KeysTypedWhileTheBoxIsShownAreDiscarded) {
  keyboard_.TypeAhead('x');
  keyboard_.TypeAhead('\r');
  MessageBox("T", "TEXT", 10, 10, 3, 0, kBlackOnCyan, kYellowOnBlue);
  EXPECT_EQ(keyboard_.keys_left(), 0u);
  EXPECT_EQ(clock_.waits(), std::vector<double>{54});
  ExpectScreenRestored();
}

class ChoiceBoxTest : public DialogTest {
 protected:
  // Photo 0 is the screen when ChoiceBox first asked for a key, with its menu drawn.
  const testing_support::Photo& Menu() { return keyboard_.photo(0); }
};

// An empty first answer makes the answers YES and NO. The answer strings are rewritten in place,
// centred to 53 characters for columns 14..66, and a3 stays empty because only two answers are
// offered.
TEST_F(ChoiceBoxTest, ZipManagerOffersYesAndNoForAnEmptyFirstAnswer) {
  keyboard_.Type('\r');
  std::string a1, a2, a3;
  EXPECT_EQ(ChoiceBox("EXIT?", a1, a2, a3), 1);
  // Each answer centred to 53 characters: 25 blanks, YES, 25 blanks.
  EXPECT_EQ(a1, std::string(25, ' ') + "YES" + std::string(25, ' '));
  EXPECT_EQ(a2, std::string(25, ' ') + "NO" + std::string(26, ' '));
  EXPECT_EQ(a3, "");
  // The menu frame on rows 10..13 and columns 10..70, the answers from column 14.
  EXPECT_EQ(PhotoRow(Menu(), 10, 10, 10), std::string(1, kDoubleDownRight));
  EXPECT_EQ(PhotoRow(Menu(), 10, 70, 71), kDoubleDownLeft + std::string("."));
  EXPECT_EQ(PhotoRow(Menu(), 11, 14, 66), a1);
  EXPECT_EQ(PhotoRow(Menu(), 12, 14, 66), a2);
  EXPECT_EQ(PhotoRow(Menu(), 13, 10, 10), std::string(1, kDoubleUpRight));
  EXPECT_EQ(PhotoRow(Menu(), 10, 37, 45), "[ EXIT? ]");
  EXPECT_EQ(PhotoAttr(Menu(), 12, 10), 0x3F);  // 15 on 3
  EXPECT_EQ(PhotoAttr(Menu(), 11, 11), 0x70);  // bar 0 on 7
  // Only the red box's shadow shows: column 71 on rows 11..13, row 14 from column 11 to 71.
  EXPECT_EQ(PhotoAttr(Menu(), 10, 71), kBackground);
  for (int r = 11; r <= 13; ++r) EXPECT_EQ(PhotoAttr(Menu(), r, 71), 7);
  EXPECT_EQ(PhotoAttr(Menu(), 14, 11), 7);
  EXPECT_EQ(PhotoAttr(Menu(), 14, 71), 7);
  // The shadow changes attributes only: row 14's characters remain dots.
  EXPECT_EQ(PhotoRow(Menu(), 14, 10, 72), std::string(63, '.'));
  ExpectScreenRestored();
}

TEST_F(ChoiceBoxTest, EscCountsAsTheSecondAnswerAndAFunctionKeyTakesTheHighlightedOne) {
  struct Case {
    std::vector<platform::Key> keys;
    int answer;
  };
  using platform::Key;
  // Esc always gives 2, even with the bar still on the first answer, while F1 gives the answer
  // under the bar.
  const Case cases[] = {
      {{Key::Char(27)}, 2},
      {{Key::Extended(platform::scan::kDown), Key::Char('\r')}, 2},
      {{Key::Extended(platform::scan::kDown), Key::Char(27)}, 2},
      {{Key::Extended(platform::scan::kF1)}, 1},
      {{Key::Char('N'), Key::Char('\r')}, 2},  // first-letter search over the centred answers
  };
  for (const auto& c : cases) {
    for (Key key : c.keys) keyboard_.Type(key);
    EXPECT_EQ(ChoiceBox("Q", "YES, EXIT NOW", "NO"), c.answer);
    // No keys left means each case used exactly its own keys, so the next case starts with an
    // empty script.
    EXPECT_EQ(keyboard_.keys_left(), 0u);
  }
  ExpectScreenRestored();
}

TEST_F(ChoiceBoxTest, AThirdAnswerMakesTheFrameOneRowTaller) {
  keyboard_.TypeScan(platform::scan::kDown, 2);
  keyboard_.Type('\r');
  EXPECT_EQ(ChoiceBox("DRIVE C: ACCESS FAILURE. RETRY?", "RETRY DRIVE", "EXIT TO DOS", "ABORT"), 3);
  // ABORT is centred like the others: 24 + 5 + 24 = 53.
  EXPECT_EQ(PhotoRow(Menu(), 13, 14, 66), std::string(24, ' ') + "ABORT" + std::string(24, ' '));
  EXPECT_EQ(PhotoRow(Menu(), 14, 10, 10), std::string(1, kDoubleUpRight));
  // With three answers the frame ends on row 14, so the shadow runs down column 71 to row 14 and
  // along row 15, and row 16 keeps the background.
  for (int r = 11; r <= 14; ++r) EXPECT_EQ(PhotoAttr(Menu(), r, 71), 7);
  EXPECT_EQ(PhotoAttr(Menu(), 15, 11), 7);
  EXPECT_EQ(PhotoAttr(Menu(), 15, 71), 7);
  EXPECT_EQ(PhotoAttr(Menu(), 16, 11), kBackground);
  ExpectScreenRestored();
}

TEST_F(ChoiceBoxTest, SetupProgramColoursTheListBrightWhiteOnBlue) {
  ProfileScope setup(SetupProgramProfile(nullptr));
  keyboard_.Type('\r');
  EXPECT_EQ(ChoiceBox("SELECT SORT ORDER", "ASCENDING (ALPHA A-Z)", "DESCENDING (DECIMAL 1-10)"),
            1);
  // Under the setup profile the unselected answer is 0x1F, 15 on 1, while the bar stays 0x70.
  EXPECT_EQ(PhotoAttr(Menu(), 12, 20), 0x1F);
  EXPECT_EQ(PhotoAttr(Menu(), 11, 20), 0x70);
  ExpectScreenRestored();
}

}  // namespace
}  // namespace console
