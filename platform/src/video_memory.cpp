/*
 * Holds the screen cells and the cursor. Writes to positions off the screen are ignored. Touch
 * runs only when a cell, the cursor position or its visibility actually changes, so writing the
 * same value again does nothing.
 */
#include "platform/video_memory.h"

namespace platform {

Cell VideoMemory::At(int row, int col) const {
  // Reading off the screen gives a default Cell instead of failing.
  if (!OnScreen(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void VideoMemory::Put(int row, int col, Cell cell) {
  if (!OnScreen(row, col)) return;
  Cell& target = cells_[Index(row, col)];
  if (target == cell) return;
  target = cell;
  Touch();
}

void VideoMemory::SetAttr(int row, int col, uint8_t attr) {
  if (!OnScreen(row, col)) return;
  Cell& target = cells_[Index(row, col)];
  if (target.attr == attr) return;
  target.attr = attr;
  Touch();
}

void VideoMemory::SetCursor(int row, int col) {
  if (row == cursor_row_ && col == cursor_col_) return;
  cursor_row_ = row;
  cursor_col_ = col;
  Touch();
}

void VideoMemory::ShowCursor(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  Touch();
}

}  // namespace platform
