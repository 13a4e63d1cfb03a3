// The archive listing: PKZIP's report through the list batch file, parsed into the member table,
// then the contents tag screen.
#pragma once

#include <string>
#include <string_view>

#include "zobrik/zip_manager_state.h"

namespace zobrik {

// "ZB$T$.BAT": ECHO OFF, CLS, the archive name as held on the echo line, the PKZIP -v line
// redirected into the report in the work directory, the ladder, ":OK", ":EXIT".
std::string ListBatchText(std::string_view archive_name, std::string_view work_directory);

// Lists state.archive_name afresh: tables rebuilt (every tag cleared), sorted, and the contents tag
// screen run on them. Returns true when that screen ended with Esc. After any failure
// member_count is 0 and no tag screen was shown. An empty report ends the program
// (CheckEmptyFile), and so does a PKZIP 0.9x report (the wrong-version screen).
bool ListArchive(ZipManagerState& state);

// The screen for a PKZIP 0.9x report; waits for a key and ends the program.
[[noreturn]] void ShowWrongVersionScreen();

}  // namespace zobrik
