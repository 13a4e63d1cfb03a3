/*
 * Draws a prompt at the screen's foot, a hint on row 25 and a field of squares with its label on
 * row 24, then reads one line.
 */
#include "zobrik/bottom_entry.h"

#include "console/basic_console.h"
#include "console/toolkit.h"
#include "platform/cp437.h"

namespace zobrik {

std::string ReadBottomEntry(const BottomEntry& entry) {
  console::FastPrint(entry.hint, 25, 2, console::MakeAttribute(3, 0));
  console::FastPrint(std::string(entry.field_length, cp437::kBlackSquare), 24, entry.field_column,
                     console::MakeAttribute(11, 0));
  console::FastPrint(entry.label, 24, 2, console::MakeAttribute(14, 0));
  // Typed text shows black on white.
  console::Color(0, 7);
  console::Locate(24, entry.entry_column);
  return console::LineInput("", {.masked = entry.masked});
}

}  // namespace zobrik
