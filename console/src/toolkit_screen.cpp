// Screen operations of the toolkit: everything writes video memory and nothing else.
#include <algorithm>

#include "console/toolkit.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace console {
namespace {

using platform::Cell;
using platform::VideoMemory;

// The video pointer is dereferenced without a check, so a PC with video memory must be installed
// before any screen call.
VideoMemory& Video() {
  return *platform::CurrentPc().video;
}

// Set by SetBoxShadow and read by CastShadow at the end of DrawBox. 0 casts no shadow, a positive
// value shades right and below, and a negative value shades left and below.
int box_shadow = 0;

struct FrameChars {
  char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

// Any style not listed falls to the last set: double sides with single top and bottom.
FrameChars FrameFor(int style) {
  using namespace cp437;
  switch (style) {
    case kBoxBlank: return {' ', ' ', ' ', ' ', ' ', ' '};
    case kBoxDouble:
      return {kDoubleDownRight, kDoubleHorizontal, kDoubleDownLeft,
              kDoubleVertical,  kDoubleUpRight,    kDoubleUpLeft};
    case kBoxDoubleTopSingleSide:
      return {kDownSingleRightDouble, kDoubleHorizontal,    kDownSingleLeftDouble,
              kSingleVertical,        kUpSingleRightDouble, kUpSingleLeftDouble};
    case kBoxSingle:
      return {kSingleDownRight, kSingleHorizontal, kSingleDownLeft,
              kSingleVertical,  kSingleUpRight,    kSingleUpLeft};
    default:
      return {kDownDoubleRightSingle, kSingleHorizontal,    kDownDoubleLeftSingle,
              kDoubleVertical,        kUpDoubleRightSingle, kUpDoubleLeftSingle};
  }
}

void Put(int row, int col, char ch, int attr) {
  Video().Put(row, col, Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
}

void FillRect(int top, int left, int bottom, int right, int attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, VideoMemory::kRows);
  right = std::min(right, VideoMemory::kCols);
  if (top > bottom || left > right) return;
  auto& cells = Video().MutableCells();
  const Cell blank{' ', static_cast<uint8_t>(attr)};
  for (int row = top; row <= bottom; ++row) {
    auto first = cells.begin() + VideoMemory::Index(row, left);
    std::fill(first, first + (right - left + 1), blank);
  }
}

// Changes only attributes, to 7, and leaves the characters. The rectangle is a box's interior, so
// the shadow lies one cell beyond its frame. Example: interior rows 12..13 and columns 11..69 with
// a positive shadow shade column 71 on rows 11..14 and row 15 on columns 11..71.
void CastShadow(int top, int left, int bottom, int right) {
  if (box_shadow == 0) return;
  const uint8_t kShadowAttr = 7;
  int column = box_shadow > 0 ? right + 2 : left - 2;
  for (int row = top - 1; row <= bottom + 1; ++row) Video().SetAttr(row, column, kShadowAttr);
  int from = box_shadow > 0 ? left : left - 2;
  int to = box_shadow > 0 ? right + 2 : right;
  for (int col = from; col <= to; ++col) Video().SetAttr(bottom + 2, col, kShadowAttr);
}

// Moves the lines of a window by `shift` rows (negative: up) and blanks the lines left behind.
void ScrollWindow(int top, int left, int bottom, int right, int attr, int n, bool up) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, VideoMemory::kRows);
  right = std::min(right, VideoMemory::kCols);
  int height = bottom - top + 1;
  if (height <= 0 || right < left) return;
  // A shift of zero or less, or one as tall as the window, blanks the whole window.
  if (n <= 0 || n >= height) {
    FillRect(top, left, bottom, right, attr);
    return;
  }
  // Row slices are copied whole: a menu rolling through a long list scrolls once per line.
  auto& cells = Video().MutableCells();
  const int width = right - left + 1;
  // Upward shifts copy from the top down and downward shifts from the bottom up, so each source
  // row is read before it is overwritten. Example: up by 1 over rows 5..8 copies 6 to 5, 7 to 6
  // and 8 to 7, then blanks 8.
  for (int k = 0; k < height - n; ++k) {
    int to = up ? top + k : bottom - k;
    int from = up ? to + n : to - n;
    auto source = cells.begin() + VideoMemory::Index(from, left);
    std::copy(source, source + width, cells.begin() + VideoMemory::Index(to, left));
  }
  if (up)
    FillRect(bottom - n + 1, left, bottom, right, attr);
  else
    FillRect(top, left, top + n - 1, right, attr);
}

}  // namespace

// Bit 4 of fg (16) moves to bit 7 (16 * 8 = 128), the low four bits of fg are the colour, and bg
// fills bits 4 and up. Examples: (15, 3) gives 63, and (31, 1) gives 128 + 15 + 16 = 159.
int MakeAttribute(int fg, int bg) {
  return ((fg & 16) * 8 + (fg & 15) + bg * 16) & 0xFF;
}

// For attributes with bit 7 set this is not the reverse of MakeAttribute: 159 splits into fg 15
// and bg 9.
void SplitAttribute(int attr, int& fg, int& bg) {
  fg = attr % 16;
  bg = attr / 16;
}

void SaveScreen(ScreenBuffer& buffer) {
  buffer = Video().cells();
}

void RestoreScreen(const ScreenBuffer& buffer) {
  VideoMemory& video = Video();
  // Video memory is written only when its contents differ from the saved copy.
  if (video.cells() != buffer) video.MutableCells() = buffer;
}

void SetBoxShadow(int n) {
  box_shadow = n;
}

void DrawFrame(int top, int left, int bottom, int right, int style, int attr) {
  FrameChars chars = FrameFor(style);
  FillRect(top + 1, left + 1, bottom - 1, right - 1, attr);
  for (int col = left + 1; col < right; ++col) {
    Put(top, col, chars.horizontal, attr);
    Put(bottom, col, chars.horizontal, attr);
  }
  for (int row = top + 1; row < bottom; ++row) {
    Put(row, left, chars.vertical, attr);
    Put(row, right, chars.vertical, attr);
  }
  Put(top, left, chars.top_left, attr);
  Put(top, right, chars.top_right, attr);
  Put(bottom, left, chars.bottom_left, attr);
  Put(bottom, right, chars.bottom_right, attr);
}

void DrawBox(int top, int left, int bottom, int right, int sweep, int /*explode*/, int style,
             int attr, std::string_view title) {
  // The given coordinates are the interior; the frame is drawn one cell outside them on every
  // side.
  DrawFrame(top - 1, left - 1, bottom + 1, right + 1, style, attr);
  int width = right - left + 1;
  int length = static_cast<int>(title.size());
  // The title is shown only when it is shorter than width - 4, and it is centred in the top frame
  // line. Example: width 59 and an 11-character title put "[" at column left + 22.
  if (length > 0 && length < width - 4) {
    std::string framed = "[ " + std::string(title) + " ]";
    FastPrint(framed, top - 1, left - 1 + (width - length - 4) / 2 + 1, attr);
  }
  CastShadow(top, left, bottom, right);
  if (sweep != 0) SweepTone();
}

// Nothing is clipped here; each cell goes straight to SetAttr.
void PaintRegion(int top, int left, int bottom, int right, int attr) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) Video().SetAttr(row, col, static_cast<uint8_t>(attr));
}

// Cells are written in reading order, so text wraps onto the next row after column 80 and stops at
// the screen's last cell. A row or column below 1 writes nothing.
void FastPrint(std::string_view text, int row, int col, int attr) {
  if (row < 1 || col < 1) return;
  VideoMemory& video = Video();
  int index = VideoMemory::Index(row, col);
  for (char ch : text) {
    if (index >= VideoMemory::kCells) break;
    video.Put(index / VideoMemory::kCols + 1, index % VideoMemory::kCols + 1,
              Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
    ++index;
  }
}

void ScrollWindowUp(int top, int left, int bottom, int right, int attr, int n) {
  ScrollWindow(top, left, bottom, right, attr, n, /*up=*/true);
}

void ScrollWindowDown(int top, int left, int bottom, int right, int attr, int n) {
  ScrollWindow(top, left, bottom, right, attr, n, /*up=*/false);
}

}  // namespace console
