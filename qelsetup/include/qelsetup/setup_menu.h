// The setup screen: the 14-item main menu beside the CONTENTS box.
#pragma once

#include <string>

#include "console/table.h"
#include "qelsetup/setup_config.h"

namespace qelsetup {

// The main menu's items, numbered as the menu shows them; item n stands on row n + 5.
enum MenuItem : int {
  kNormalColorItem = 1,
  kScrollBarColorItem = 2,
  kMarkedColorItem = 3,
  kErrorColorItem = 4,
  kHighlightColorItem = 5,
  kHighlightExtItem = 6,
  kSortKeyItem = 7,
  kSortOrderItem = 8,
  kCustomFilespecItem = 9,
  kPrintFormItem = 10,
  kSupportInfoItem = 11,
  kSetupHelpItem = 12,
  kQuitNoSaveItem = 13,
  kQuitSaveItem = 14,
};

// The 14 item texts, entries 1..14.
const console::Table<std::string>& MainMenuItems();

// Draws the whole setup screen when screen_drawn is 0 (and sets it to -1), refreshes the CONTENTS
// values, then runs the menu. Returns the chosen item 1-14, or 0 for Esc. A function key that ends
// the menu chooses the highlighted item, as Enter does.
int SetupMenu(int& screen_drawn, const SetupConfig& config);

}  // namespace qelsetup
