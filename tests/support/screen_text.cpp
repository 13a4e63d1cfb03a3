/*
 * Reads cells out of video memory with 1-based rows and columns. It gives the raw CP437 text of a
 * row span, single attributes and a rectangle check, plus text dumps of the screen or of one row's
 * attributes for failure messages.
 */
#include "screen_text.h"

#include <cstdio>

#include "platform/cp437_unicode.h"

namespace testing_support {

std::string RowText(const platform::VideoMemory& video, int row, int from, int to) {
  std::string text;
  // Each cell gives one byte, so the string holds to-from+1 characters, and none when to < from.
  for (int col = from; col <= to; ++col) text += static_cast<char>(video.At(row, col).ch);
  return text;
}

int AttrAt(const platform::VideoMemory& video, int row, int col) {
  return video.At(row, col).attr;
}

bool AllAttr(const platform::VideoMemory& video, int top, int left, int bottom, int right,
             int attr) {
  // Rows and columns are inclusive; the scan stops at the first cell that differs.
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col)
      if (video.At(row, col).attr != attr) return false;
  return true;
}

std::string DumpScreen(const platform::VideoMemory& video) {
  std::string out;
  char label[48];
  for (int row = 1; row <= platform::VideoMemory::kRows; ++row) {
    std::snprintf(label, sizeof label, "%2d|", row);
    out += label;
    // RowText gives CP437 bytes; they are converted so that box-drawing characters print readably
    // in UTF-8.
    out += platform::Cp437ToUtf8(RowText(video, row));
    out += "|\n";
  }
  std::snprintf(label, sizeof label, "cursor %d,%d %s\n", video.cursor_row(), video.cursor_col(),
                video.cursor_visible() ? "shown" : "hidden");
  out += label;
  return out;
}

std::string DumpAttrs(const platform::VideoMemory& video, int row) {
  std::string out;
  char cell[4];
  for (int col = 1; col <= platform::VideoMemory::kCols; ++col) {
    // Each cell takes three characters, so attribute 0x1F prints "1f "; the buffer holds those and
    // the terminating null.
    std::snprintf(cell, sizeof cell, "%02x ", video.At(row, col).attr);
    out += cell;
  }
  return out;
}

}  // namespace testing_support
