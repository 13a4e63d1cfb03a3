/*
 * Runs the action menu under the status line: seven items on row 4, with the highlighted item's
 * description on row 5. Left and Right move the highlight, wrapping at both ends. Enter or an
 * item's hot letter chooses an item, returning its number 1-7, and Esc returns kRetagChoice. Every
 * key gives a click, and a key with no meaning gives a second, wrong-key sound.
 */
#include "zobrik/action_menu.h"

#include <array>
#include <string>

#include "console/toolkit.h"
#include "zobrik/contents_screen.h"

namespace zobrik {
namespace {

constexpr int kItemRow = 4, kHelpRow = 5, kHelpColumn = 4;

struct MenuItem {
  std::string_view text;  // one blank each side
  int column;             // of the text on row 4
  char hot_key;
  int hot_column;         // where the hot letter is shown again
  std::string_view help;  // at row 5, column 4; its leading blanks put it under the item
};

// An item's number is its position here plus 1, and ActionMenu returns that number, so reordering
// the items changes what each returned number means to its callers.
constexpr std::array<MenuItem, 7> kItems = {{
    {" VIEW ", 4, 'V', 5, "View tagged files using LIST."},
    {" EXTRACT ", 14, 'E', 15, "        EXTRACT tagged files to target [DIR]"},
    {" DELETE ", 25, 'D', 26, "                DELETE tagged files from the ZIP file."},
    {" NEW ", 36, 'N', 37, "                         Return to ZIP target selection screen."},
    {" RETAG ", 46, 'R', 47,
     "                                   Return to contents tag/untag menu."},
    {" PASSWORD ", 57, 'P', 58,
     "                     Specify/Respecify password.  Default is last used."},
    {" EXIT ", 69, 'X', 71,
     "                                                      Quit: Exit to DOS."},
}};

// Clears 74 cells from column 3, so a shorter help line leaves nothing of a longer one behind.
void Blank(int row, int attr) {
  console::FastPrint(std::string(74, ' '), row, 3, attr);
}

// Rows 4 and 5 anew: every item, the highlighted one in black on white with its description.
void DrawMenu(int highlighted) {
  const int cyan = console::MakeAttribute(3, 3);
  // Both rows are cleared on every redraw, so the help text of the previous highlight does not
  // linger.
  Blank(kItemRow, cyan);
  Blank(kHelpRow, cyan);
  for (int number = 1; number <= static_cast<int>(kItems.size()); ++number) {
    const MenuItem& item = kItems[number - 1];
    const bool lit = number == highlighted;
    if (lit) console::FastPrint(item.help, kHelpRow, kHelpColumn, console::MakeAttribute(0, 3));
    console::FastPrint(item.text, kItemRow, item.column,
                       lit ? console::MakeAttribute(0, 7) : console::MakeAttribute(1, 3));
    console::FastPrint(std::string(1, item.hot_key), kItemRow, item.hot_column,
                       lit ? console::MakeAttribute(0, 7) : console::MakeAttribute(0, 3));
  }
}

// The item whose hot key this is, or 0.
int ItemOfHotKey(uint8_t ch) {
  for (int number = 1; number <= static_cast<int>(kItems.size()); ++number) {
    if (static_cast<uint8_t>(kItems[number - 1].hot_key) == ch) return number;
  }
  return 0;
}

}  // namespace

int ActionMenu(std::string_view archive_name) {
  WriteStatusLine(archive_name);
  const int cyan = console::MakeAttribute(3, 3);
  for (int row = 3; row <= 6; ++row) Blank(row, cyan);
  constexpr int kCount = static_cast<int>(kItems.size());
  int highlighted = 1;
  for (;;) {
    DrawMenu(highlighted);
    platform::Key key = console::WaitKey();
    // Folding to upper case lets 'v' and 'V' both match VIEW's hot key.
    if (key.ch >= 'a' && key.ch <= 'z') key.ch = static_cast<uint8_t>(key.ch - 'a' + 'A');
    console::Sound(kClickHz, kClickTicks);
    if (key.IsScan(platform::scan::kLeft)) {
      highlighted = highlighted == 1 ? kCount : highlighted - 1;
    } else if (key.IsScan(platform::scan::kRight)) {
      highlighted = highlighted == kCount ? 1 : highlighted + 1;
    } else if (key.Is(platform::ascii::kEsc)) {
      return kRetagChoice;
    } else if (key.Is(platform::ascii::kEnter)) {
      return highlighted;
    } else if (int hot = key.extended() ? 0 : ItemOfHotKey(key.ch); hot != 0) {
      DrawMenu(hot);
      return hot;
    } else {
      console::Sound(kWrongKeyHz, kWrongKeyTicks);
    }
  }
}

}  // namespace zobrik
