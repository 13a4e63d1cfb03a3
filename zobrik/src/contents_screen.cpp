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

// Console output wraps at column 80, so a text that would pass `last_column` from `col` is cut
// there: a long command-line target would otherwise run over the window's frame onto the next row.
std::string_view CutAt(std::string_view text, int col, int last_column) {
  return text.substr(0, static_cast<size_t>(last_column - col + 1));
}

constexpr int kKeyHelpColumn = 49;

}  // namespace

void WriteStatusLine(std::string_view archive_name) {
  constexpr int kColumn = 22;
  const std::string opening = cp437::kLeftHalfBlock + std::string("FILE=");
  const int name_column = kColumn + static_cast<int>(opening.size());
  console::Color(0, 7);
  console::Locate(24, kColumn);
  // The closing half block stays, in column 80 at the latest.
  console::Print(opening + std::string(CutAt(archive_name, name_column, 79)) +
                 cp437::kRightHalfBlock);
}

void DrawContentsHeader(std::string_view archive_name) {
  console::Color(0, 3);
  const std::string title =
      "CONTENTS OF ZIP FILE " + (cp437::kRightTriangle + (" " + std::string(archive_name)));
  // The key help, written after the title, covers the title's end from column 49 on; the title
  // is cut there, so a long name never runs on over the frame and the next row.
  PrintAt(3, 6, CutAt(title, 6, kKeyHelpColumn - 1));
  PrintAt(3, kKeyHelpColumn, "[SPACE]=TAG/UNTAG FILES");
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
