// Rows captured with `tmux capture-pane -e` read back into cells: each character with the colours
// and attributes its SGR sequences gave it. tmux writes only changes, and carries them from one
// row to the next.
#pragma once

#include <string>
#include <vector>

namespace terminal_testing {

struct CapturedCell {
  std::string text;  // the character, UTF-8
  int fg = -1;       // terminal colour 0-255; -1 the default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// One cell per character (every character is taken as one column wide), row by row.
std::vector<std::vector<CapturedCell>> ParseCapturedRows(const std::vector<std::string>& rows);

}  // namespace terminal_testing
