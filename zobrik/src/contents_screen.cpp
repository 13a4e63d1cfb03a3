#include "zobrik/contents_screen.h"

#include <string>

#include "console/basic_console.h"
#include "console/flexmenu.h"
#include "console/toolkit.h"
#include "platform/cp437.h"

namespace zobrik {
namespace {

std::string Dots(int n) {
  return std::string(static_cast<size_t>(n), cp437::kMiddleDot);
}

// "  ···FILESPEC···  ···DATE/TIME···  ·····COMPRESSION SPECS·····": over the name (column 10),
// the date and time (25-39) and the specs (40-68) of the member lines.
std::string ColumnHeading() {
  return "  " + Dots(3) + "FILESPEC" + Dots(3) + "  " + Dots(3) + "DATE/TIME" + Dots(3) + "  " +
         Dots(5) + "COMPRESSION SPECS" + Dots(5);
}

void PrintAt(int row, int col, std::string_view text) {
  console::Locate(row, col);
  console::PrintLine(text);
}

}  // namespace

void WriteStatusLine(std::string_view archive_name) {
  console::Color(0, 7);
  console::Locate(24, 22);
  console::Print(cp437::kLeftHalfBlock + ("FILE=" + std::string(archive_name)) +
                 cp437::kRightHalfBlock);
}

void DrawContentsHeader(std::string_view archive_name) {
  console::Color(0, 3);
  PrintAt(3, 6,
          "CONTENTS OF ZIP FILE " + (cp437::kRightTriangle + (" " + std::string(archive_name))));
  // Written after the title, so from column 49 on it covers the title's end.
  PrintAt(3, 49, "[SPACE]=TAG/UNTAG FILES");
  PrintAt(4, 9, " PRESS [ENTER] WHEN SELECTIONS ARE FINAL   [ESC] TO BACK UP");
  console::Color(1, 3);
  PrintAt(6, 7, ColumnHeading());
}

bool RunContentsScreen(ZipManagerState& state) {
  WriteStatusLine(state.archive_name);
  DrawContentsHeader(state.archive_name);
  int top = 7;
  // Tagging on, with room to tag every member.
  int key = state.member_count;
  console::ScrollBarMenu(state.member_table, top, 6, console::MakeAttribute(15, 1),
                         console::MakeAttribute(0, 7), "", state.tag_table, key);
  return key == platform::ascii::kEsc;
}

}  // namespace zobrik
