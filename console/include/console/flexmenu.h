// FLEXMENU: the scroll-bar menu engine, the one list-picking operation of both programs.
//
// A framed vertical list (double-line frame, at most 14 lines shown) with a highlight bar moved by
// the cursor keys, a first-letter search, optional tagging with Tab or space, and arrows on the
// right edge of the frame while more items lie above or below. The engine draws straight into
// video memory and does not save or restore the screen: the frame and list stay when it returns.
//
// Cost: the whole list is written once, when the menu is drawn. Moving the bar changes only the
// attributes of two lines; each roll step is one window scroll and one line written.
#pragma once

#include <string>

#include "console/table.h"

namespace console {

// Tones of the menu: hertz and clock ticks.
inline constexpr double kEdgeBeepHz = 1000, kEdgeBeepTicks = 0.25;     // can't move further
inline constexpr double kSearchBeepHz = 1000, kSearchBeepTicks = 0.3;  // no item starts so
inline constexpr double kLimitBuzzHz = 200, kLimitBuzzTicks = 0.7;     // tag limit reached

// The most lines the window shows; longer lists roll inside the frame.
inline constexpr int kMenuWindowLines = 14;

// Shows items[1..n] (n = items.upper(); entry 0, if any, is ignored) in a frame whose top-left
// corner is (top, left), and runs the menu until it ends. The arguments are positional, in the
// order every caller of both programs knows them:
//
//   items   the list; texts are shown whole, the frame is as wide as the longest needs
//           (right edge = left + longest + 7; the caller keeps it within column 80).
//   top     in: the frame's top row. Out: 8 when the frame was moved up because its bottom would
//           have passed row 23 (it then spans rows 8..23).
//   left    the frame's left column.
//   normal  attribute of frame, title, items and tag symbols.
//   bar     attribute of the highlight bar and of the arrows.
//   title   shown as "[ title ]" in the top edge when not empty.
//   tags    one entry per item, 0 untagged, 1 tagged; read and updated in place only when tagging
//           is on. Plain ints (the programs keep 16-bit values in them).
//   key     in: 0 = no tagging, else tagging is on and key is the most items that may be tagged
//           at once (tags the caller set beforehand count). Out: the key that ended the menu.
//
// Result and key afterwards:
//   Enter                                   the selection 1..n, key 0
//   Esc                                     0, key 27
//   an extended key with scan code < 70 or > 84 (F1-F10, Shift-Tab, Alt-letters, Ctrl-cursor...)
//                                           the selection 1..n, key = the scan code
//   tagging on and the tag table too short  0, key 0, nothing drawn
//   (a tag table is too short when its upper bound is below n, so that every item has its entry)
//   an empty item table                     0, key 0, nothing drawn
//
// Waiting for a key blocks in the keyboard; no CPU is spent while the menu is idle.
int ScrollBarMenu(const Table<std::string>& items, int& top, int left, int normal, int bar,
                  const std::string& title, Table<int>& tags, int& key);

}  // namespace console
