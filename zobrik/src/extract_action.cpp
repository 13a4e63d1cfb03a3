#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/action_commands.h"
#include "zobrik/actions.h"
#include "zobrik/bottom_entry.h"
#include "zobrik/guarded_run.h"

namespace zobrik {
namespace {

constexpr std::string_view kRefusal = "EXTRACT PATH CANNOT HOLD BLANKS, QUOTES OR < > |";

// The batch line would cut the path at a blank or a quote, or redirect or pipe at < > |.
bool Refused(const std::string& path) {
  return path.find_first_of(" <>|\"") != std::string::npos;
}

// The path typed over the action menu; Enter alone gives the default. A refused path is named in
// a box and asked for again.
std::string ReadExtractPath(const std::string& default_path) {
  console::ScreenBuffer menu_screen;
  console::SaveScreen(menu_screen);
  const std::string hint = "[ENTER] WILL DEFAULT TO: " + default_path;
  for (;;) {
    const std::string entry = ReadBottomEntry({.hint = hint,
                                               .field_column = 21,
                                               .field_length = 58,
                                               .label = "ENTER EXTRACT PATH: ",
                                               .entry_column = 22});
    if (entry.empty()) return default_path;
    if (!Refused(entry)) return entry;
    ShowErrorBox(kRefusal);
    console::RestoreScreen(menu_screen);
  }
}

}  // namespace

void AskExtractPath(std::string& extract_path, int& abort) {
  const std::string default_path = extract_path;
  // Esc counts as the second answer: the path is asked for.
  switch (console::ChoiceBox("SPECIFY ALTERNATE EXTRACT PATH?",
                             "NO - EXTRACT TO CURRENT DRIVE\\DIR", "YES - INPUT ALTERNATE PATH",
                             "ABORT")) {
    case 1: extract_path.clear(); break;
    case 2: extract_path = ReadExtractPath(default_path); break;
    default: abort = -1; break;
  }
}

void ExtractAction(const std::string& archive_name, const std::string& list_file,
                   std::string& extract_path, const std::string& password) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  int abort = 0;
  AskExtractPath(extract_path, abort);
  if (abort == 0) {
    console::Color(7, 0);
    console::Cls();
    RunGuarded(ActionBatch(UnzipCommand(archive_name, list_file, password, extract_path)));
  }
  console::RestoreScreen(saved);
}

}  // namespace zobrik
