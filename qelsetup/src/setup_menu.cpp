/*
 * Draws the setup screen and runs the main menu. SetupMenu draws the frame only the first time,
 * tracked through the screen_drawn value the caller keeps. It redraws the settings panel on every
 * call, then returns ScrollBarMenu's answer: the chosen item's number, or 0 for Esc. The CONTENTS
 * box shows notes instead of settings on the rows of items 10 to 14.
 */
#include "qelsetup/setup_menu.h"

#include "console/basic_console.h"
#include "console/flexmenu.h"
#include "console/toolkit.h"
#include "menu_title.h"
#include "platform/cp437.h"
#include "qelsetup/settings_panel.h"

namespace qelsetup {
namespace {

// What the CONTENTS box says on the rows of items 10-14, which have no setting to show.
constexpr const char* kItemNotes[] = {
    "   Print a Mailer to LPT1:", "  24 Hour Tech Support BBS", "         Help Screen",
    "            Abort",          "    Accept Changes & Exit",
};

void DrawSetupScreen() {
  console::Color(7, 0);
  console::Cls();
  const std::string shade(80, cp437::kShadeLight);
  for (int row = 1; row <= 25; ++row)
    console::FastPrint(shade, row, 1, console::MakeAttribute(15, 0));
  console::SetBoxShadow(1);
  console::DrawBox(3, 3, 22, 77, 0, 0, console::kBoxDoubleTopSingleSide, 49,
                   "VORB'S QEL 2.7Z SETUP");
  console::SetBoxShadow(0);
  console::DrawBox(6, 44, 19, 74, 0, 0, console::kBoxDoubleTopSingleSide, 127, "CONTENTS");
  // kItemNotes[i] belongs to item kPrintFormItem + i, so the note order must follow the order of
  // those items.
  for (int i = 0; i < 5; ++i)
    console::FastPrint(kItemNotes[i], ContentsRow(kPrintFormItem + i), 45,
                       console::MakeAttribute(1, 7));
}

}  // namespace

const console::Table<std::string>& MainMenuItems() {
  // A static table, built once; the position of each entry is its item number, which Dispatch's
  // item constants must match.
  static const console::Table<std::string> items = {
      "Set Normal File Color",
      "Set Scroll Bar Color",
      std::string("Set ") + cp437::kRightTriangle + "Marked File Color",
      std::string("Set ") + cp437::kSigma + "Error File Color",
      "Set .EXT Highlight Color",
      "Set Default Highlight .EXT",
      "Set Default Sort Key",
      "Set Default Sort Order",
      "Define Default Custom Filespec",
      "Print Registration Form",
      "Technical Support BBS Info",
      "Help With Setup",
      "Quit - No Save [ESC]",
      "Quit & Save Updates",
  };
  return items;
}

int SetupMenu(int& screen_drawn, const SetupConfig& config) {
  if (screen_drawn == 0) {
    DrawSetupScreen();
    // Any nonzero value skips the frame on later calls, when only the panel needs refreshing.
    screen_drawn = -1;
  }
  DrawSettingsPanel(config);
  int top = 5;
  int key = 0;
  // The tag table is sized to the item table's upper bound, as ScrollBarMenu takes both.
  console::Table<int> unused_tags(MainMenuItems().upper());
  return console::ScrollBarMenu(MainMenuItems(), top, 5, 113, 3, SelectTitle(), unused_tags, key);
}

}  // namespace qelsetup
