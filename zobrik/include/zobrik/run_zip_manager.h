// ZOBRIK from start to end: the command line, the program's directory and the directory it writes
// in (the same unless the user may not write beside the program), the work directory, then
// the main loop SELECT -> LIST -> ACTION (-> EXIT-ASK) until the user leaves.
#pragma once

#include <string_view>

#include "console/tlibrary.h"
#include "zobrik/zip_manager_state.h"

namespace zobrik {

// The library settings of the ZIP manager, whose leave routine erases the work files, then shows
// the farewell screen. The list file is erased from state.data_directory once it is known (it is
// written nowhere else); before that, from the directory the library passes. Installed by
// main() before RunZipManager; tests install it with a ProfileScope.
console::Profile ZobrikProfile(const ZipManagerState& state);

// Runs ZOBRIK on the command tail in `state` (which must outlive the run: the leave routine reads
// it). Never returns: the program ends through the exit question, the library's leave routine or
// one of the fatal screens.
[[noreturn]] void RunZipManager(ZipManagerState& state, std::string_view command_tail);

}  // namespace zobrik
