// ChooseSortKey and ChooseSortOrder: how the shell sorts its file list by default.
#include "console/basic_console.h"
#include "console/flexmenu.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "menu_title.h"
#include "platform/cp437.h"
#include "qelsetup/setting_choosers.h"
#include "qelsetup/settings_panel.h"

namespace qelsetup {
namespace {

constexpr int kSortQuitItem = 6;

}  // namespace

void ChooseSortKey(int16_t& sort_key, int item) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  PointAtRow(item, 1);
  // The list stands in the main menu's place, so that area is cleared first.
  for (int row = 5; row <= 21; ++row)
    console::FastPrint(std::string(38, ' '), row, 5, console::MakeAttribute(3, 3));
  console::Color(7, 0);
  const console::Table<std::string> items = {
      "            NAME", "          EXTENSION", "            SIZE",
      "            DATE", "            NONE",    "   QUIT TO MAIN MENU [ESC]   ",
  };
  int top = 9;
  int key = 0;
  console::Table<int> unused_tags(items.upper());
  int answer =
      console::ScrollBarMenu(items, top, 6, 31, 112, SelectTitle(" SORT KEY"), unused_tags, key);
  // Esc (0) is stored too: the shell then starts with no sort key.
  if (answer < kSortQuitItem) sort_key = static_cast<int16_t>(answer);
  console::RestoreScreen(saved);
}

void ChooseSortOrder(std::string& sort_order) {
  int answer =
      console::ChoiceBox("SELECT SORT ORDER", "ASCENDING (ALPHA A-Z)", "DESCENDING (DECIMAL 1-10)");
  sort_order.assign(1, answer == 1 ? 'A' : 'D');
}

}  // namespace qelsetup
