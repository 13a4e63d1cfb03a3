#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/action_commands.h"
#include "zobrik/actions.h"
#include "zobrik/guarded_run.h"

namespace zobrik {

void DeleteAction(const std::string& archive_name, const std::string& list_file,
                  const std::string& password) {
  // Anything but YES (NO, Esc) leaves the screen and the archive as they were.
  const std::string question =
      "CONFIRM DELETION OF FILES FROM " + std::string(TrimmedArchiveName(archive_name));
  if (console::ChoiceBox(question, "YES, DELETE FILES", "NO - ABORT [ESC]") != 1) return;
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  console::Color(7, 0);
  console::Cls();
  RunGuarded(ActionBatch(DeleteCommand(archive_name, list_file, password)));
  console::RestoreScreen(saved);
}

}  // namespace zobrik
