// The toolkit: screen, keyboard, timer and sound operations that every screen of both programs
// is drawn with. Rows and columns count from 1; these operations write cells with an explicit
// attribute and never move the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/video_memory.h"

namespace console {

using platform::Key;

// (fg AND 16) x 8 + (fg AND 15) + bg x 16, low byte. A foreground of 16-31 sets the blink bit.
int MakeAttribute(int fg, int bg);
// fg = attr MOD 16, bg = attr \ 16 (a blinking attribute gives a background of 8-15).
void SplitAttribute(int attr, int& fg, int& bg);

// Waits 18 x n clock ticks, as the toolkit counts a second.
void WaitSeconds(int n);

// A whole screen of cells, as SaveScreen keeps it.
using ScreenBuffer = platform::VideoMemory::Cells;
void SaveScreen(ScreenBuffer& buffer);
void RestoreScreen(const ScreenBuffer& buffer);

// Frame styles of DrawBox and DrawFrame.
enum BoxStyle : int {
  kBoxBlank = 0,                // blanks
  kBoxDouble = 1,               // ╔ ═ ╗ ║ ╚ ╝
  kBoxDoubleTopSingleSide = 2,  // ╒ ═ ╕ │ ╘ ╛
  kBoxSingle = 3,               // ┌ ─ ┐ │ └ ┘
  kBoxSingleTopDoubleSide = 4,  // ╓ ─ ╖ ║ ╙ ╜ (every other style number too)
};

// Frames the interior top..bottom x left..right one cell outside it and blanks the interior, all
// in attr. A title shorter than the interior width minus 4 goes into the top border as
// "[ title ]"; the shadow set by SetBoxShadow is cast; a nonzero sweep sounds a rising tone.
// explode is accepted and ignored (every caller passes 0).
void DrawBox(int top, int left, int bottom, int right, int sweep, int explode, int style, int attr,
             std::string_view title);
// Shadow side for later boxes: 0 none, > 0 right, < 0 left.
void SetBoxShadow(int n);
// A frame on this outer rectangle, interior blanked.
void DrawFrame(int top, int left, int bottom, int right, int style, int attr);
// Sets the attribute of every cell in the rectangle; characters are kept.
void PaintRegion(int top, int left, int bottom, int right, int attr);
// Writes text in attr from (row, col) on, through video memory in screen order (a text running
// past column 80 goes on at the start of the next row).
void FastPrint(std::string_view text, int row, int col, int attr);
// Scroll the window's lines up (down) by n, the lines that come in blank in attr. n = 0, or n at
// least the window's height, blanks the whole window, as the BIOS does.
void ScrollWindowUp(int top, int left, int bottom, int right, int attr, int n);
void ScrollWindowDown(int top, int left, int bottom, int right, int attr, int n);

// Discards every key waiting in the keyboard buffer.
void FlushKeyboard();
// Shows the screen and blocks until a key is pressed.
Key WaitKey();
// INKEY$: a key already waiting, if any.
std::optional<Key> InKey();

// A tone of hz hertz for the given clock ticks; returns when it has sounded.
void Sound(double hz, double ticks);
// The rising tone of DrawBox: 100 steps from about 1345 to 3572 Hz.
void SweepTone();

}  // namespace console
#include "console/disk_operations.h"
