// The settings QELSETUP keeps for the VORB shell in VORB.CNF, in the order the file holds them.
#pragma once

#include <cstdint>
#include <string>

namespace qelsetup {

struct SetupConfig {
  // Colour attributes: foreground + 16 x background, as the shell paints its file list.
  int16_t normal_color = 7;
  int16_t scroll_bar_color = 112;
  int16_t marked_color = 15;
  int16_t error_color = 78;
  int16_t highlight_color = 12;
  // The extension without its dot, up to 3 characters ("ZIP").
  std::string highlight_ext = "ZIP";
  // 1 name, 2 extension, 3 file size, 4 date, 5 no sort; 0 names no key.
  int16_t sort_key = 1;
  // "A" ascending or "D" descending.
  std::string sort_order = "A";
  // A DOS 8.3 name of at most 12 characters ("DEFAULT.WFS").
  std::string custom_filespec = "DEFAULT.WFS";

  friend bool operator==(const SetupConfig&, const SetupConfig&) = default;
};

// What a new file holds on a colour screen, and on a monochrome one (every colour white on black
// but the scroll bar).
SetupConfig ColorDefaults();
SetupConfig MonochromeDefaults();

}  // namespace qelsetup
