// The screen a program ended on, as text for standard output once the terminal is restored (on
// DOS it stayed on the console).
#pragma once

#include <functional>
#include <string>

#include "colors.h"
#include "platform/video_memory.h"

namespace platform::terminal {

// What selects a cell's colours, starting from normal attributes (so that it resets whatever the
// previous sequence set), and what returns to normal attributes.
struct ColorSequences {
  std::function<std::string(const CellColors&)> select;
  std::string normal;
};

// The rows as UTF-8 lines ending in "\n", without trailing blanks and without blank rows at the
// end. With `colors`, each change of colours along a row is selected and every row ends in normal
// attributes; a blank keeps its place at the end of a row when its background is not black.
// Without, plain text.
std::string LastScreenText(const VideoMemory& video, ColorDepth depth,
                           const ColorSequences* colors);

}  // namespace platform::terminal
