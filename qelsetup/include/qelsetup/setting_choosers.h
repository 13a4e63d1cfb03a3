// The four settings that are not colours: chosen from a list, asked, or typed. Each changes only
// its own value, in memory; the CONTENTS box shows it when the menu comes back.
#pragma once

#include <cstdint>
#include <string>

namespace qelsetup {

// Picks one of twelve extensions, or takes one typed at the bottom of the screen (a leading "."
// dropped, the first three characters kept, in upper case). Enter alone, Esc and the QUIT item
// change nothing. A typed extension holding a double quote, or nothing but the ".", is refused
// with an "ERROR" box, since the file could not hold it.
void ChooseHighlightExt(std::string& highlight_ext, int item);

// Picks the sort key 1-5. Esc stores 0 (no key); the QUIT item changes nothing.
void ChooseSortKey(int16_t& sort_key, int item);

// Asks ascending ("A") or descending ("D"); Esc counts as descending.
void ChooseSortOrder(std::string& sort_order);

// Takes a typed 8.3 file name (a name without "." gets one appended), stored in upper case; a
// name not ending in WFS is stored with a note that VORB's scroll box shows only .WFS files. A name
// of the wrong shape, or one holding a double quote, gives "   INVALID FILESPEC   " and is not
// stored. Enter alone changes nothing.
void EnterCustomFilespec(std::string& custom_filespec, int item);

}  // namespace qelsetup
