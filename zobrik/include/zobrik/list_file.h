// The list file: the tagged members' whole names, one a line (CR LF), in member_table order. The
// actions hand it to PKUNZIP and PKZIP as an @list file.
#pragma once

#include <string>

#include "zobrik/zip_manager_state.h"

namespace zobrik {

// The list file's bytes: the names of entries 1..member_count whose tag is not 0; none when
// `escaped` (the tag screen was left with Esc).
std::string ListFileText(const ZipManagerState& state, bool escaped);

// Rewrites the list file (created or truncated, also when empty) and returns how many names it
// holds. A list file that cannot be written ends the program (StopUnwrittenFile).
int WriteListFile(const ZipManagerState& state, bool escaped);

}  // namespace zobrik
