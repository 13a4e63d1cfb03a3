#include "colors.h"

namespace platform::terminal {

int TerminalColor(int dos_color) {
  // Blue and red swap, cyan and brown swap; black, green, magenta and white keep their numbers.
  static constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOf[dos_color & 7] + (dos_color & 8);
}

CellColors ColorsForAttribute(uint8_t attr, ColorDepth depth) {
  int dos_fg = attr & 0x0F;
  int dos_bg = (attr >> 4) & 0x07;
  CellColors colors;
  colors.blink = (attr & 0x80) != 0;
  colors.bg = TerminalColor(dos_bg);
  switch (depth) {
    case ColorDepth::kSixteen: colors.fg = TerminalColor(dos_fg); break;
    case ColorDepth::kEight:
      colors.fg = TerminalColor(dos_fg & 7);
      colors.bold = (dos_fg & 8) != 0;
      // Bright white on white would need a 64th pair, one more than an 8-colour terminal has (pair
      // 0 is its own default colours). The nearest the terminal can show is its bright black, dark
      // grey (bold black), which still reads as black where bold does not brighten: a frame drawn
      // light on a white panel stays visible, never blanks.
      if (colors.bold && colors.fg == 7 && colors.bg == 7) colors.fg = 0;
      break;
    case ColorDepth::kNone:
      colors.fg = 7;
      colors.bg = 0;
      colors.bold = (dos_fg & 8) != 0;
      colors.reverse = dos_bg != 0;
      return colors;
  }
  // The same colour on itself hid the character on DOS too: it is drawn as a blank, in a pair
  // that exists. Bold (bright) on the same dark colour is visible and keeps its pair.
  if (colors.fg == colors.bg && !colors.bold) {
    colors.blank = true;
    colors.fg = colors.bg == 0 ? 7 : 0;
  }
  int colors_per_bg = depth == ColorDepth::kSixteen ? 16 : 8;
  colors.pair = 1 + colors.fg + colors_per_bg * colors.bg;
  return colors;
}

int PairsNeeded(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::kSixteen: return 1 + 16 * 8;
    case ColorDepth::kEight:
      // White on white, the last of the 8 x 8, is never drawn (a blank takes another pair, bright
      // white on white is drawn dark grey), so the pairs fit the usual 64 (pair 0 unused).
      return 8 * 8;
    case ColorDepth::kNone: return 0;
  }
  return 0;
}

}  // namespace platform::terminal
