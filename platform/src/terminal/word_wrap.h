// Text broken into lines at blanks, for the terminal's own notices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::terminal {

// Lines of at most `width` columns (at least 1), broken at blanks; a word longer than a whole
// line is cut where the line ends. Blanks at a break are dropped.
std::vector<std::string> WrapWords(std::string_view text, int width);

}  // namespace platform::terminal
