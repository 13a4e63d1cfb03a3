/*
 * Draws the title screen and the two ways the program ends. SetupScreen draws the title and
 * returns for kTitleScreen. kNormalEnd leads to NormalEnd and every other mode to ErrorEnd; both
 * close all files and end with code 0, so only the title mode returns. ErrorEndLines gives the
 * error screen's text as a fixed table of 11 lines.
 */
#include "qelsetup/setup_screen.h"

#include <string>

#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/toolkit.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "qelsetup/title_art.h"

namespace qelsetup {
namespace {

constexpr std::string_view kEquals = "===========================================================";

void DrawTitleScreen() {
  console::Color(0, 0);
  console::Cls();
  const std::string rule(80, cp437::kSingleHorizontal);
  const int rule_attr = console::MakeAttribute(15, 0);
  for (int row = 1; row <= 25; ++row) console::FastPrint(rule, row, 1, rule_attr);
  console::SetBoxShadow(1);
  console::DrawBox(6, 19, 20, 60, 0, 0, console::kBoxDouble, 255, "");
  console::SetBoxShadow(0);
  // The title covers the window and its frame; only the window's shadow shows around it.
  const int title_attr = console::MakeAttribute(0, 3);
  const auto& title = TitleArt();
  // The title starts at row 5, column 18, one row and one column outside the box drawn at 6, 19,
  // so it covers the frame.
  for (int i = 0; i < kTitleRows; ++i) console::FastPrint(title[i], 5 + i, 18, title_attr);
  console::Color(7, 0);
  console::WaitSeconds(1);
}

[[noreturn]] void NormalEnd() {
  console::Color(7, 0);
  console::Cls();
  console::PrintLine("Thank you for your support.");
  console::CloseAllFiles();
  platform::EndProgram(0);
}

[[noreturn]] void ErrorEnd() {
  console::Color(0, 0);
  console::Cls();
  console::Color(15, 0);
  for (std::string_view line : ErrorEndLines()) console::PrintLine(line);
  console::CloseAllFiles();
  platform::EndProgram(0);
}

}  // namespace

// The static table is built once, and its views point at string literals and kEquals, which last
// for the whole run.
const std::array<std::string_view, 11>& ErrorEndLines() {
  static const std::array<std::string_view, 11> lines = {
      "                VORB 2.7Z SETUP COMPLETE.",
      "          THANK YOU FOR EVALUATING VORB'S QEL.",
      kEquals,
      "   A serious error has occured.  Please note ",
      "   the circumstances precisely and notify us",
      "   either in writing or by calling the support BBS.",
      "   The VORB utilities",
      "   Write to us through the README file shipped with the sources",
      "   or the issue tracker of the VORB utilities project.",
      "   Support BBS: 555-0142  (2400 baud, 8 data bits, no parity, 1 stop bit)",
      kEquals,
  };
  return lines;
}

void SetupScreen(int mode) {
  switch (mode) {
    case kTitleScreen: DrawTitleScreen(); return;
    // NormalEnd never returns, so the case cannot fall through into ErrorEnd.
    case kNormalEnd: NormalEnd();
    default: ErrorEnd();
  }
}

}  // namespace qelsetup
