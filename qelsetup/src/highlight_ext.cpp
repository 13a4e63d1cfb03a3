// ChooseHighlightExt: the extension whose files the shell shows in the highlight colour.
#include <string_view>

#include "console/flexmenu.h"
#include "console/toolkit.h"
#include "menu_title.h"
#include "platform/cp437.h"
#include "qelsetup/setting_choosers.h"
#include "qelsetup/settings_panel.h"
#include "typed_entry.h"

namespace qelsetup {
namespace {

constexpr std::string_view kExtensions[] = {"ZIP", "EXE", "COM", "BAT", "SCR", "DOC",
                                            "WK1", "DBF", "BAK", "PIC", "ASM", "DAT"};
constexpr int kUserDefinedItem = 13;

console::Table<std::string> ExtensionItems() {
  console::Table<std::string> items;
  for (std::string_view ext : kExtensions) items.Append("            ." + std::string(ext));
  items.Append("      OTHER - USER DEFINED    ");
  items.Append("    QUIT TO MAIN MENU [ESC]   ");
  return items;
}

// The typed extension as it is stored: one leading "." dropped, the first three characters of
// the rest in upper case. Empty when nothing would be left.
std::string TypedExtension(std::string typed) {
  if (typed.starts_with('.')) typed.erase(0, 1);
  return UpperCase(typed.substr(0, 3));
}

void TypeExtension(std::string& highlight_ext) {
  std::string typed = ReadTypedEntry("ENTER DEFAULT HIGHLIGHT EXTENSION: ", 3);
  if (typed.empty()) return;
  // VORB.CNF holds the extension between double quotes and has no way to escape one, and an
  // empty extension would make the file read as damaged at the next start.
  std::string ext = TypedExtension(typed);
  if (typed.find('"') != std::string::npos || ext.empty()) {
    ShowInvalidEntry("   INVALID EXTENSION   ");
    return;
  }
  highlight_ext = ext;
}

}  // namespace

void ChooseHighlightExt(std::string& highlight_ext, int item) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  PointAtRow(item, 1);
  const console::Table<std::string> items = ExtensionItems();
  int top = 5;
  int key = 0;
  console::Table<int> unused_tags(items.upper());
  int answer =
      console::ScrollBarMenu(items, top, 5, 31, 112, SelectTitle(" .EXT"), unused_tags, key);
  if (answer >= 1 && answer <= 12) {
    highlight_ext = kExtensions[answer - 1];
  } else if (answer == kUserDefinedItem) {
    TypeExtension(highlight_ext);
  }
  console::RestoreScreen(saved);
}

}  // namespace qelsetup
