// QELSETUP from start to end.
#pragma once

#include "console/tlibrary.h"

namespace qelsetup {

// The library settings of the setup program, whose leave routine ends through SetupScreen: the
// normal end when the user gives up on a drive, the error end when the program's own path is
// unknown. Installed by main() before RunSetup; tests install it with a ProfileScope.
console::Profile SetupProfile();

// The title screen, the program's directory (the shipped files) and data directory (VORB.CNF:
// the same folder unless the user may not write there), VORB.CNF loaded or created, then the main
// menu until the user leaves (with or without saving). Never returns: the program ends in
// SetupScreen.
[[noreturn]] void RunSetup();

}  // namespace qelsetup
