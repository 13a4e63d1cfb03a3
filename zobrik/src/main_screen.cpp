/*
 * Paints the backdrop the screens are drawn on: light shade over all 25 rows of 80 columns, then a
 * shadowed, titled box from row 3, column 3 to row 22, column 77.
 */
#include "zobrik/main_screen.h"

#include <string>

#include "console/basic_console.h"
#include "console/toolkit.h"
#include "platform/cp437.h"

namespace zobrik {

void DrawMainScreen() {
  console::Color(0, 0);
  console::Cls();
  console::Color(15, 0);
  const std::string shade(80, cp437::kShadeLight);
  for (int row = 1; row <= 25; ++row) {
    console::FastPrint(shade, row, 1, console::MakeAttribute(15, 0));
  }
  console::SetBoxShadow(1);
  console::DrawBox(3, 3, 22, 77, 0, 0, console::kBoxDoubleTopSingleSide,
                   console::MakeAttribute(14, 3), "VORB'S QEL 2.7Z ZOBRIK.EXE");
  // Later boxes are drawn without the shadow.
  console::SetBoxShadow(0);
}

}  // namespace zobrik
