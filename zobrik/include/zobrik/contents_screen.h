// The contents tag screen: the archive's members in a scrolling list inside the main window,
// tagged and untagged with Space or Tab.
#pragma once

#include <string_view>

#include "zobrik/zip_manager_state.h"

namespace zobrik {

// "▌FILE=" + archive name + "▐" at row 24, column 22 in 0 on 7: the status line of the contents
// screen and the action menu.
void WriteStatusLine(std::string_view archive_name);

// The title, key help, instruction and column heading on rows 3, 4 and 6.
void DrawContentsHeader(std::string_view archive_name);

// Draws the screen over the main window and runs the tagging menu over member_table (tag limit =
// member_count) until Enter, Esc or a key that ends the menu. Returns true for Esc.
bool RunContentsScreen(ZipManagerState& state);

}  // namespace zobrik
