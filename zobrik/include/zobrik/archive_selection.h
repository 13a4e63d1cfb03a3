// The archive selection screen: the current directory's ZIP files, sorted, in a scrolling list
// beside a HELP window.
#pragma once

#include <string>
#include <string_view>

#include "console/table.h"

namespace zobrik {

// The HELP window: interior rows 7-18, columns 44-75, style 4 in blue on cyan, and its lines.
void DrawSelectionHelp();

// Counts and lists the files matching `pattern` (normal files of the current directory), pads
// each name to 28, sorts them and shows them with the banner on row 24. A choice (Enter, or a key
// that ends the menu like it) sets archive_name to the chosen entry, trailing blanks included;
// Esc leaves it as it is. No matching file: the "VORB DIALOG" box for 2 seconds, no choice.
// tag_table is resized to the number of files, all 0 (the menu takes one; tagging is off).
void SelectArchive(std::string_view pattern, console::Table<int>& tag_table,
                   std::string& archive_name);

}  // namespace zobrik
