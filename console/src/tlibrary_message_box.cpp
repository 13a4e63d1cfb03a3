// MessageBox: a timed message in a shadowed box over the screen, which comes back afterwards.
#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"

namespace console {
namespace {

constexpr int kLastRow = 25, kLastColumn = 80;
constexpr int kLongTextColumn = 3;  // a text too long for its column starts here
constexpr int kLongTextWidth = 72;  // and is fitted to this width when still too long

// Keeps the box and its frame on the screen: the frame lies two rows above and below the text
// and three columns left and right of it.
void PlaceOnScreen(std::string_view title, std::string& text, int& row, int& column) {
  auto too_wide = [&] { return static_cast<int>(text.size()) + column + 4 > kLastColumn; };
  if (row + 2 > kLastRow) row = kLastRow - 2;
  if (too_wide()) column = kLongTextColumn;
  if (too_wide()) FitText(text, kLongTextWidth);
  if (text.size() < title.size()) FitText(text, static_cast<int>(title.size()));
  if (row < 3) row = 3;
  if (column < 4) column = 4;
}

void Beep() {
  Sound(500, 2);
  Sound(700, 0.1);
  Sound(1000, 0.1);
}

}  // namespace

int MessageBox(std::string_view title, std::string& text, int& row, int& column, int seconds,
               int beep, int box_attr, int text_attr) {
  PlaceOnScreen(title, text, row, column);
  ScreenBuffer saved;
  SaveScreen(saved);
  if (beep != 0) Beep();
  int sweep = CurrentProfile().sweep_when_beeping ? beep : 0;
  int length = static_cast<int>(text.size());
  SetBoxShadow(1);
  DrawBox(row - 1, column - 2, row + 1, column + length + 2, sweep, 0, kBoxDoubleTopSingleSide,
          box_attr, title);
  int fg = 0, bg = 0;
  SplitAttribute(text_attr, fg, bg);
  Color(fg, bg);
  Locate(row, column);
  Print(text);
  SetBoxShadow(0);
  WaitSeconds(seconds);
  RestoreScreen(saved);
  // Keys typed while the box was shown must not act on the screen that comes back.
  FlushKeyboard();
  Color(7, 0);
  return 0;
}

int MessageBox(std::string_view title, std::string_view text, int row, int column, int seconds,
               int beep, int box_attr, int text_attr) {
  std::string fitted(text);
  return MessageBox(title, fitted, row, column, seconds, beep, box_attr, text_attr);
}

}  // namespace console
