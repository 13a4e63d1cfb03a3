// The action menu: seven items across the top of the main window, chosen with Left, Right and
// Enter or at once by their hot letters.
#pragma once

#include <string_view>

namespace zobrik {

enum ActionChoice : int {
  kViewChoice = 1,
  kExtractChoice = 2,
  kDeleteChoice = 3,
  kNewChoice = 4,
  kRetagChoice = 5,  // also Esc
  kPasswordChoice = 6,
  kExitChoice = 7,
};

// Tones of the menu: hertz and clock ticks.
inline constexpr double kClickHz = 50, kClickTicks = 0.1;         // every key
inline constexpr double kWrongKeyHz = 100, kWrongKeyTicks = 0.5;  // a key with no meaning here

// Writes the status line, blanks rows 3-6 of the window and runs the menu from VIEW. Returns the
// chosen ActionChoice; Esc returns kRetagChoice at once. The drawing stays on the screen.
int ActionMenu(std::string_view archive_name);

}  // namespace zobrik
