#include "view_rows.h"

namespace platform::terminal {
namespace {

// Every cell of the row alike: blanks, or a fill such as the desk's shading.
bool CarriesNothing(const VideoMemory& video, int row) {
  const Cell first = video.At(row, 1);
  for (int col = 2; col <= VideoMemory::kCols; ++col) {
    if (!(video.At(row, col) == first)) return false;
  }
  return true;
}

}  // namespace

int FirstRowShown(const VideoMemory& video, int terminal_rows) {
  constexpr int kLast = VideoMemory::kRows;
  if (terminal_rows >= kLast) return 1;
  const bool cursor_on_last = video.cursor_row() == kLast;
  const bool last_in_use =
      (cursor_on_last && video.cursor_visible()) || !CarriesNothing(video, kLast);
  const bool shift = last_in_use && (cursor_on_last || CarriesNothing(video, 1));
  return shift ? 2 : 1;
}

}  // namespace platform::terminal
