// The bottom-of-screen entry shared by the typed extension and the typed filespec.
#pragma once

#include <string>
#include <string_view>

namespace qelsetup {

// Draws the entry field (`width` squares at row 22, column 40), the " [ENTER] ALONE TO ABORT "
// note, and reads a line after the 35-character prompt at row 22, column 5, so that typing starts
// on the first square. Returns the value as keyboard line input gives it.
std::string ReadTypedEntry(std::string_view prompt, int width);

// BASIC's UCASE$: only a-z change.
std::string UpperCase(std::string text);

// Shows the "ERROR" box of a refused entry: 5 seconds, beeping, blue and yellow on cyan.
void ShowInvalidEntry(std::string_view text);

}  // namespace qelsetup
