/*
 * Checks that WrapWords breaks text at blanks into lines no wider than the width, drops extra
 * blanks, and cuts only words longer than a line.
 */
#include "word_wrap.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

using Lines = std::vector<std::string>;

TEST(WordWrap, BreaksAtBlanksAndCutsOnlyWordsLongerThanALine) {
  EXPECT_EQ(WrapWords("press Esc or Ctrl-C to leave.", 12),
            (Lines{"press Esc or", "Ctrl-C to", "leave."}));
  EXPECT_EQ(WrapWords("at least 80 x 24", 80), (Lines{"at least 80 x 24"}));
  EXPECT_EQ(WrapWords("a terminal", 4), (Lines{"a", "term", "inal"}));
  EXPECT_EQ(WrapWords("  two   blanks ", 20), (Lines{"two blanks"}));
  // A width of 0 leaves the text whole on one line.
  EXPECT_EQ(WrapWords("x", 0), (Lines{"x"}));
}

// Whatever the width, the words come back whole and in order, and no line is too long.
TEST(WordWrap, EveryWidthKeepsEveryWord) {
  const std::string text =
      "This terminal has 60 columns and 20 rows; the program needs at least 80 columns and 24 "
      "rows. Please make the window larger, or press Esc or Ctrl-C to leave.";
  // The longest word has 8 characters, so from width 9 up no word is cut, and rejoining with
  // single blanks must give back the text.
  for (int width = 9; width <= 130; ++width) {
    std::string joined;
    for (const std::string& line : WrapWords(text, width)) {
      EXPECT_LE(line.size(), static_cast<size_t>(width)) << width;
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << width;
  }
}

}  // namespace
}  // namespace platform::terminal
