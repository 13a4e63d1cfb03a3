// The start screen and every end of QELSETUP.
#pragma once

#include <array>
#include <string_view>

namespace qelsetup {

enum SetupScreenMode : int {
  kTitleScreen = 1,  // draws the block-letter title, waits a second, returns
  kNormalEnd = 2,    // "Thank you for your support." and the end of the program
  kErrorEnd = 3,     // the serious-error screen and the end of the program
};

// Mode 1 returns; modes 2 and 3 end the program (platform::EndProgram, exit code 0).
void SetupScreen(int mode);

// The eleven lines of the serious-error screen, from the top.
const std::array<std::string_view, 11>& ErrorEndLines();

}  // namespace qelsetup
