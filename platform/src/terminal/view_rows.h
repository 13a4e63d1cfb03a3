// Which of the PC's 25 rows a terminal of 24 rows shows.
//
// Rows 1-24, as a rule; rows 2-25 while row 25 is in use: the cursor stands on it (a line being
// read there, the help viewer's last line written, a child program writing at the bottom), or it
// carries something while row 1 carries nothing. A row carries nothing when all its cells are
// alike (blanks, or the desk's fill pattern). The rule looks at video memory only, so it holds
// for every program and every child the same way.
#pragma once

#include "platform/video_memory.h"

namespace platform::terminal {

// The first PC row to show on a terminal of `terminal_rows` rows (at least 24): 1 or 2.
int FirstRowShown(const VideoMemory& video, int terminal_rows);

}  // namespace platform::terminal
