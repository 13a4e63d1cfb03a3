/*
 * Draws the CONTENTS panel at column 45. Rows 6 to 10 hold one sample in each of the five colours,
 * and rows 11 to 14 show in words the extension, sort key, sort order and filespec. PointAtRow
 * marks an item's row with guillemets at columns 44 and 74, or blanks them out again.
 */
#include "qelsetup/settings_panel.h"

#include <string>

#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/cp437.h"

namespace qelsetup {
namespace {

constexpr int kPanelColumn = 45;
constexpr int kTextWidth = 28;

// The sort key in words; the empty text for a key that names none (0), so its row keeps what it
// showed before.
std::string SortKeyName(int sort_key) {
  switch (sort_key) {
    case 1: return "Sort By Name";
    case 2: return "Sort By Extension";
    case 3: return "Sort By Filesize";
    case 4: return "Sort By Date";
    case 5: return "NO SORT";
    default: return "";
  }
}

// Centred in 28 columns; an empty text writes nothing.
void WriteWords(std::string text, int row) {
  console::FitText(text, kTextWidth);
  if (text.empty()) return;
  console::Locate(row, kPanelColumn);
  console::Print(text);
}

}  // namespace

int DisplayAttribute(int color_setting) {
  // Only the low 8 bits are used: a stored 0x0117 displays as 0x17, and -1 as 0xFF.
  return color_setting & 0xFF;
}

void DrawSettingsPanel(const SetupConfig& config) {
  const int16_t colors[] = {config.normal_color, config.scroll_bar_color, config.marked_color,
                            config.error_color, config.highlight_color};
  for (int i = 0; i < 5; ++i) {
    console::ColorAttribute(DisplayAttribute(colors[i]));
    console::Locate(6 + i, kPanelColumn);
    console::Print("        Color Sample         ");
  }
  console::Color(4, 7);
  WriteWords("." + config.highlight_ext + " Files", 11);
  WriteWords(SortKeyName(config.sort_key), 12);
  // Any order other than exactly "A" is shown as Descending.
  WriteWords(config.sort_order == "A" ? "Ascending" : "Descending", 13);
  WriteWords(config.custom_filespec, 14);
}

void PointAtRow(int item, int mode) {
  const int row = ContentsRow(item);
  // Mode 1 draws the markers; any other mode overwrites them with blanks.
  if (mode == 1) {
    const int attr = console::MakeAttribute(0, 7);
    console::FastPrint(std::string(1, cp437::kGuillemetLeft), row, 74, attr);
    console::FastPrint(std::string(1, cp437::kGuillemetRight), row, 44, attr);
  } else {
    const int attr = console::MakeAttribute(7, 7);
    console::FastPrint(" ", row, 74, attr);
    console::FastPrint(" ", row, 44, attr);
  }
  // The colour is set back because FastPrint takes its own attribute and the caller prints next.
  console::Color(7, 0);
}

}  // namespace qelsetup
