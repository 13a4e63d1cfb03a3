// A line typed at the bottom of the screen, over the action menu: a hint on row 25, an entry
// field of "■" on row 24 with its label in front, and the line read in black on white.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

struct BottomEntry {
  std::string_view hint;  // row 25, column 2, in 3 on 0
  int field_column = 0;   // row 24, in 11 on 0
  int field_length = 0;
  std::string_view label;  // row 24, column 2, in 14 on 0, written over the field's first cells
  int entry_column = 0;    // where the typed line starts, in 0 on 7
  bool masked = false;     // '*' shown for each character typed
};

// Draws the entry and reads one line as one item (surrounding blanks dropped, a quoted text taken
// without its quotes, a comma refused with "Redo from start" and read again). The cursor stays on
// the line after Enter.
std::string ReadBottomEntry(const BottomEntry& entry);

}  // namespace zobrik
