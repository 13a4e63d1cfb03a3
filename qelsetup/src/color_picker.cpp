#include "qelsetup/color_picker.h"

#include <string>

#include "console/basic_console.h"
#include "console/toolkit.h"
#include "platform/cp437.h"
#include "platform/key.h"
#include "qelsetup/settings_panel.h"

namespace qelsetup {
namespace {

using platform::Key;

void WriteHelpLines() {
  using namespace cp437;
  const int attr = console::MakeAttribute(0, 3);
  const std::string up_down{kArrowUp, ' ', kArrowDown};
  const std::string right_left{kArrowRight, ' ', kArrowLeft};
  console::FastPrint(
      up_down + " TO SELECT FOREGROUND COLORS    " + right_left + " TO SELECT BACKGROUND COLORS",
      21, 7, attr);
  console::FastPrint(
      std::string{kLeftTriangle, kSingleUpLeft} + " <ENTER> WHEN COMPLETE      <ESC> TO ABORT", 22,
      17, attr);
}

// The help lines go by overwriting them in the colour of the setup window's inside.
void EraseHelpLines() {
  const int attr = console::MakeAttribute(3, 3);
  console::FastPrint(std::string(70, ' '), 21, 5, attr);
  console::FastPrint(std::string(70, ' '), 22, 5, attr);
}

// One key's effect on the colours; false for a key the picker does not know.
bool Step(Key key, int& fg, int& bg) {
  if (!key.extended()) return false;
  switch (key.scan) {
    case platform::scan::kUp: fg = fg >= 15 ? 0 : fg + 1; return true;
    case platform::scan::kDown: fg = fg <= 0 ? 15 : fg - 1; return true;
    // A background of 8 or more (a stored blinking attribute) wraps to 0 on Right and comes down
    // one at a time on Left, into the range the picker keeps.
    case platform::scan::kRight: bg = bg >= 7 ? 0 : bg + 1; return true;
    case platform::scan::kLeft: bg = bg <= 0 ? 7 : bg - 1; return true;
    default: return false;
  }
}

}  // namespace

void PickColor(int16_t& setting, int item) {
  const int16_t on_entry = setting;
  int fg = 0;
  int bg = 0;
  console::SplitAttribute(DisplayAttribute(setting), fg, bg);
  const int row = ContentsRow(item);
  for (;;) {
    PointAtRow(item, 1);
    WriteHelpLines();
    Key key = console::WaitKey();
    bool finished = key.Is(platform::ascii::kEsc) || key.Is(platform::ascii::kEnter);
    if (key.Is(platform::ascii::kEsc)) {
      console::SplitAttribute(DisplayAttribute(on_entry), fg, bg);
    } else if (!finished && !Step(key, fg, bg)) {
      console::Sound(kWrongKeyHz, kWrongKeyTicks);
    }
    // Esc gives back the value held on entry exactly, also one the panel shows by its low byte.
    setting = key.Is(platform::ascii::kEsc) ? on_entry
                                            : static_cast<int16_t>(console::MakeAttribute(fg, bg));
    console::PaintRegion(row, 44, row, 74, console::MakeAttribute(fg, bg));
    if (finished) break;
    if (fg == bg) console::Sound(kSameColorsHz, kSameColorsTicks);
  }
  PointAtRow(item, 2);
  EraseHelpLines();
  console::Color(7, 0);
}

}  // namespace qelsetup
