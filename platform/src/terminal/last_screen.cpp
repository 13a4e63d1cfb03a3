/*
 * Turns video memory into the text LastScreenText returns. Each row is trimmed from the right past
 * cells that look empty, turned into text by RowText, and rows after the last one that shows
 * something are dropped. With sequences, colours are selected at a row's start and at each change
 * of look, and the row ends in normal attributes.
 */
#include "last_screen.h"

#include <vector>

#include "platform/cp437_unicode.h"

namespace platform::terminal {
namespace {

bool SameLook(const CellColors& a, const CellColors& b) {
  return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
         a.reverse == b.reverse;
}

// A blank that looks like nothing: no colour of its own behind it (or no colours shown at all).
bool EmptyCell(Cell cell, ColorDepth depth, bool colored) {
  if (cell.ch != ' ') return false;
  if (!colored) return true;
  CellColors colors = ColorsForAttribute(cell.attr, depth);
  // A reversed blank would show its foreground as background, so it counts as visible.
  return colors.bg == 0 && !colors.reverse;
}

std::string RowText(const VideoMemory& video, int row, int end_col, ColorDepth depth,
                    const ColorSequences* sequences) {
  std::string text;
  bool selected = false;
  CellColors current;
  for (int col = 1; col <= end_col; ++col) {
    Cell cell = video.At(row, col);
    if (sequences != nullptr) {
      CellColors colors = ColorsForAttribute(cell.attr, depth);
      // The first cell always selects, since a selection starts from normal attributes.
      if (!selected || !SameLook(colors, current)) text += sequences->select(colors);
      selected = true;
      current = colors;
      AppendUtf8(text, colors.blank ? U' ' : Cp437ToUnicode(cell.ch));
    } else {
      AppendUtf8(text, Cp437ToUnicode(cell.ch));
    }
  }
  // Only the coloured path sets `selected`, so `sequences` is non-null here.
  if (selected) text += sequences->normal;
  return text;
}

}  // namespace

std::string LastScreenText(const VideoMemory& video, ColorDepth depth,
                           const ColorSequences* colors) {
  std::vector<std::string> rows;
  size_t kept = 0;  // rows up to the last that shows something
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    int end_col = VideoMemory::kCols;
    while (end_col > 0 && EmptyCell(video.At(row, end_col), depth, colors != nullptr)) --end_col;
    rows.push_back(RowText(video, row, end_col, depth, colors));
    // With text on rows 1 and 3 only, kept ends at 3: row 2 stays as an empty line, and rows 4-25
    // are dropped.
    if (end_col > 0) kept = rows.size();
  }
  std::string text;
  for (size_t i = 0; i < kept; ++i) text += rows[i] + "\n";
  return text;
}

}  // namespace platform::terminal
