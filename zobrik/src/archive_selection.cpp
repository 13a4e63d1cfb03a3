/*
 * Shows the archive selection screen. CountFiles sizes the list and ListFiles fills it. Each name
 * is padded to 28 and the names are sorted. ScrollBarMenu then lets the user pick one, and its
 * padded text becomes archive_name. With no matching file, only a timed message box appears and
 * archive_name stays as it was.
 */
#include "zobrik/archive_selection.h"

#include "console/basic_console.h"
#include "console/disk_operations.h"
#include "console/flexmenu.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/cp437.h"
#include "zobrik/sort_entries.h"

namespace zobrik {
namespace {

constexpr int kNameWidth = 28;

// The copyright banner of row 24: 42 characters between and including the half blocks.
std::string Banner() {
  constexpr std::string_view kText = "   ZOBRIK 2.7Z  (C) THE VORB UTILITIES  ";
  // The assert fixes the text at 40 characters, so any edit must keep that length for the banner
  // to stay 42 wide.
  static_assert(kText.size() == 40);
  return cp437::kLeftHalfBlock + std::string(kText) + cp437::kRightHalfBlock;
}

// The name table: each DOS name trimmed and padded to 28, in directory order.
console::Table<std::string> NameTable(std::string_view pattern, int n) {
  // raw is sized to the count taken by the caller, and ListFiles fills its entries 1..n.
  console::Table<std::string> raw(n);
  console::ListFiles(pattern, raw);
  console::Table<std::string> names(n);
  for (int t = 1; t <= n; ++t) {
    names[t] = raw[t];
    console::FitText(names[t], kNameWidth, 1);
  }
  return names;
}

}  // namespace

void DrawSelectionHelp() {
  console::DrawBox(7, 44, 18, 75, 0, 0, console::kBoxSingleTopDoubleSide,
                   console::MakeAttribute(1, 3), "HELP");
  console::Color(0, 3);
  const int black_on_cyan = console::MakeAttribute(0, 3);
  console::FastPrint("Select the ZIP file you", 8, 48, black_on_cyan);
  console::FastPrint("   want to work with", 9, 48, black_on_cyan);
  console::FastPrint(" by moving the menu bar", 10, 48, black_on_cyan);
  console::FastPrint(" and pressing [ENTER]", 11, 48, black_on_cyan);
  console::FastPrint("   [ESC]=EXIT ZOBRIK", 16, 48, black_on_cyan);
}

void SelectArchive(std::string_view pattern, console::Table<int>& tag_table,
                   std::string& archive_name) {
  const int n = console::CountFiles(pattern);
  if (n == 0) {
    console::MessageBox("VORB DIALOG", "FILETYPE " + std::string(pattern) + " NOT FOUND", 1, 1, 2,
                        1, console::MakeAttribute(15, 2), console::MakeAttribute(14, 2));
    return;
  }
  console::Table<std::string> names = NameTable(pattern, n);
  tag_table.Redim(n);
  console::Color(7, 0);
  SortEntries(names, n);
  console::Color(0, 7);
  console::FastPrint(Banner(), 24, 19, console::MakeAttribute(0, 7));
  int top = 5, key = 0;
  const int result = console::ScrollBarMenu(names, top, 3, console::MakeAttribute(15, 1),
                                            console::MakeAttribute(0, 7), "[ENTER] TO SELECT FILE",
                                            tag_table, key);
  // A result of 0 leaves archive_name unchanged. Otherwise the result indexes the sorted table,
  // and the padded text with its trailing blanks is kept.
  if (result != 0) archive_name = names[result];
}

}  // namespace zobrik
