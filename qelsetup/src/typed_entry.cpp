/*
 * Helpers for the bottom-of-screen entry: the field is drawn before line input starts, so typing
 * lands on the squares, UpperCase folds only ASCII a-z, leaving other bytes as they are, and
 * refused entries share one error box.
 */
#include "typed_entry.h"

#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/cp437.h"

namespace qelsetup {

std::string ReadTypedEntry(std::string_view prompt, int width) {
  console::FastPrint(std::string(width, cp437::kBlackSquare), 22, 40,
                     console::MakeAttribute(15, 0));
  console::FastPrint(" [ENTER] ALONE TO ABORT ", 21, 10, console::MakeAttribute(0, 3));
  console::Locate(22, 5);
  return console::LineInput(prompt);
}

std::string UpperCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

void ShowInvalidEntry(std::string_view text) {
  console::MessageBox("ERROR", text, 10, 10, 5, 1, console::MakeAttribute(1, 3),
                      console::MakeAttribute(14, 3));
}

}  // namespace qelsetup
