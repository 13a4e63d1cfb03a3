/*
 * Checks FirstRowShown, which picks whether a terminal shows the 25-row video memory from row 1 or
 * row 2. Each case fills the screen with the desk's shade, writes text on row 1 or row 25 or both,
 * and places the cursor. Terminals of 25 rows or more always start at row 1. At 24 rows, row 25 is
 * shown while it is in use.
 */
#include "view_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::terminal {
namespace {

constexpr uint8_t kShade = 176;  // the desk's fill: nothing to read

// first_row is the expected result; terminal_rows is the height passed in.
struct ViewCase {
  const char* what;
  int terminal_rows;
  bool row1_text, row25_text;  // text on the row, or the desk's fill across it
  int cursor_row;
  bool cursor_shown;
  int first_row;
};

VideoMemory Screen(const ViewCase& c) {
  VideoMemory video;
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    for (int col = 1; col <= VideoMemory::kCols; ++col) video.Put(row, col, Cell{kShade, 0x0F});
  }
  const std::string text = "PRESS ANY KEY";
  for (int row : {1, 25}) {
    if (row == 1 ? !c.row1_text : !c.row25_text) continue;
    for (size_t i = 0; i < text.size(); ++i) {
      // The text covers columns 26 to 38 in attribute 0x1F, apart from the shade's 0x0F.
      video.Put(row, 26 + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), 0x1F});
    }
  }
  // The column is fixed; only the row and visibility vary between cases.
  video.SetCursor(c.cursor_row, 10);
  video.ShowCursor(c.cursor_shown);
  return video;
}

TEST(ViewRows, Row25IsShownWhileItIsInUse) {
  const ViewCase cases[] = {
      {"25 rows show everything", 25, true, true, 25, true, 1},
      {"a taller terminal too", 40, true, true, 25, true, 1},
      {"nothing at the bottom", 24, true, false, 12, false, 1},
      {"a line read on row 25", 24, true, true, 25, true, 2},
      {"an empty line entry on row 25", 24, true, false, 25, true, 2},
      {"the help viewer's last line, cursor left after it", 24, true, true, 25, false, 2},
      {"a hidden cursor on a row 25 without text", 24, true, false, 25, false, 1},
      {"prompts on rows 24-25 over the desk", 24, false, true, 24, true, 2},
      {"text on both rows, cursor elsewhere: the top wins", 24, true, true, 24, true, 1},
      {"the desk alone", 24, false, false, 10, false, 1},
  };
  for (const ViewCase& c : cases) {
    EXPECT_EQ(FirstRowShown(Screen(c), c.terminal_rows), c.first_row) << c.what;
  }
}

}  // namespace
}  // namespace platform::terminal
