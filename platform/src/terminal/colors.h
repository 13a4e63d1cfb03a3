// DOS text attributes to terminal colours.
//
// DOS numbers its eight colours black, blue, green, cyan, red, magenta, brown, white; terminals
// (ANSI) number them black, red, green, yellow, blue, magenta, cyan, white. The bright eight
// follow the same order 8 higher. A terminal of 16 colours or more shows a bright foreground as
// colour 8-15; one of 8 shows it as bold with the dark colour (bright white on white, for which it
// has no pair, as bold black: dark grey); one without colours shows a coloured background as
// reverse video. Every attribute whose foreground differs from its background stays visible.
#pragma once

#include <cstdint>

namespace platform::terminal {

enum class ColorDepth { kNone, kEight, kSixteen };

// The terminal's number of a DOS colour 0-15.
int TerminalColor(int dos_color);

struct CellColors {
  int fg = 7;  // terminal colour; 0-7 unless the depth is kSixteen
  int bg = 0;  // terminal colour 0-7
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // kNone only
  // The colour pair drawing it (1 ... PairsNeeded(depth) - 1), 0 with kNone.
  int pair = 0;
  // Foreground and background are the same colour: the character cannot be seen, so the cell is
  // drawn as a blank in the background colour (and fg is then some other colour, so that such a
  // pair is needed only for bold on the same dark colour).
  bool blank = false;
};

CellColors ColorsForAttribute(uint8_t attr, ColorDepth depth);

// How many colour pairs the depth needs, counting ncurses' pair 0 (which is never used, because
// it means "the terminal's default colours", not black and white).
int PairsNeeded(ColorDepth depth);

}  // namespace platform::terminal
