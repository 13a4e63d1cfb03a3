// The library's one way out through the running program's leave routine.
#pragma once

#include <string>

#include "console/tlibrary.h"

namespace console {

// Runs the profile's leave routine; should it return, ends the program itself.
[[noreturn]] void LeaveProgram(LeaveReason reason, const std::string& directory);

}  // namespace console
