// The PC's text-mode video memory: 80 x 25 cells of CP437 character and attribute, plus the
// cursor. Every drawing operation writes here and nowhere else; front ends read it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Cell {
  uint8_t ch = ' ';
  // Bits 0-3 foreground, 4-6 background, 7 blink.
  uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class VideoMemory {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCells = kRows * kCols;
  using Cells = std::array<Cell, kCells>;

  VideoMemory() { cells_.fill(Cell{}); }

  // Rows and columns count from 1. Positions off the screen read a blank and ignore writes.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  void SetAttr(int row, int col, uint8_t attr);

  // Linear access, as the hardware lays the cells out (row-major from the top left).
  const Cells& cells() const { return cells_; }
  Cells& MutableCells() {
    Touch();
    return cells_;
  }

  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const { return cursor_visible_; }
  void SetCursor(int row, int col);
  void ShowCursor(bool visible);

  // Increases on every change, so a front end can skip a frame in which nothing changed.
  uint64_t generation() const { return generation_; }

  static bool OnScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }

 private:
  void Touch() { ++generation_; }

  Cells cells_;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_visible_ = false;  // shown while a program reads a line, as BASIC does
  uint64_t generation_ = 0;
};

}  // namespace platform
