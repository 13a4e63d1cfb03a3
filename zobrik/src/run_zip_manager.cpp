/*
 * Runs the program as a loop of four states: choosing an archive, listing it and writing the
 * tagged names, the action menu, and the exit question. Each step reads and changes the one shared
 * ZipManagerState and returns the state to go to next. The loop has no exit of its own; the
 * program ends through ExitProgram, from the exit question or from the leave handler of the
 * installed profile, and both erase the work files first. The directories are set before the loop
 * because the list file path and the view folder derive from them.
 */
#include "zobrik/run_zip_manager.h"

#include <algorithm>
#include <string>

#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/action_menu.h"
#include "zobrik/actions.h"
#include "zobrik/archive_listing.h"
#include "zobrik/archive_selection.h"
#include "zobrik/command_target.h"
#include "zobrik/guarded_run.h"
#include "zobrik/list_file.h"
#include "zobrik/main_screen.h"
#include "zobrik/work_directory.h"

namespace zobrik {
namespace {

enum class LoopState { kSelect, kList, kAction, kExitAsk };

// "EXIT ZOBRIK?": YES ends the program with the work files erased; anything else returns.
void AskExit(const ZipManagerState& state) {
  if (console::ChoiceBox("EXIT ZOBRIK?", "YES, EXIT NOW", "ABORT [ESC]") != 1) return;
  EraseWorkFiles(state.data_directory);
  console::ExitProgram(1);
}

// The command-line target, once: the archive itself when it exists, else the box and the list.
void TakeCommandTarget(ZipManagerState& state) {
  // Moved out and cleared, so a later return to selection shows the archive list instead of trying
  // the command-line target again.
  const std::string target = std::move(state.command_target);
  state.command_target.clear();
  if (console::FileExists(target) != 0) {
    state.archive_name = ArchiveNameForTarget(target);
    // An empty name from ArchiveNameForTarget falls through to the not-found box, as a missing
    // file does.
    if (!state.archive_name.empty()) return;
  }
  console::MessageBox("ZOBRIK DIALOG: COMMAND LINE ERROR", "TARGET FILE " + target + " NOT FOUND",
                      10, 10, 4, 1, console::MakeAttribute(15, 1), console::MakeAttribute(14, 1));
  SelectArchive("*.ZIP", state.tag_table, state.archive_name);
}

LoopState Select(ZipManagerState& state) {
  DrawMainScreen();
  DrawSelectionHelp();
  if (!state.command_target.empty()) {
    TakeCommandTarget(state);
  } else {
    SelectArchive("*.ZIP", state.tag_table, state.archive_name);
  }
  if (!state.archive_name.empty()) return LoopState::kList;
  // No archive chosen: the exit question is asked, and declining it redraws the selection.
  AskExit(state);
  return LoopState::kSelect;
}

LoopState List(ZipManagerState& state) {
  const bool escaped = ListArchive(state);
  // No tagged name (an escaped listing or nothing tagged) drops the archive and goes back to
  // selection.
  if (WriteListFile(state, escaped) > 0) return LoopState::kAction;
  state.archive_name.clear();
  state.member_count = 0;
  return LoopState::kSelect;
}

LoopState Act(ZipManagerState& state) {
  const std::string list_file = ListFilePath(state.data_directory);
  switch (ActionMenu(state.archive_name)) {
    case kViewChoice:
      ViewAction(state.archive_name, list_file, state.password, state.work_directory);
      return LoopState::kAction;
    case kExtractChoice:
      ExtractAction(state.archive_name, list_file, state.extract_path, state.password);
      return LoopState::kAction;
    case kDeleteChoice:
      // The member list stays as it was; RETAG reads the archive anew.
      DeleteAction(state.archive_name, list_file, state.password);
      return LoopState::kAction;
    case kNewChoice:
      // The tags and the list file stay as they are until the next listing.
      state.archive_name.clear();
      return LoopState::kSelect;
    case kPasswordChoice: AskPassword(state.password); return LoopState::kAction;
    case kExitChoice: return LoopState::kExitAsk;
    default:  // RETAG, and Esc
      // Every tag is cleared before the archive is listed again, so the new listing starts with
      // nothing tagged.
      for (int i = 1; i <= std::min(state.member_count, state.tag_table.upper()); ++i)
        state.tag_table[i] = 0;
      return LoopState::kList;
  }
}

}  // namespace

console::Profile ZobrikProfile(const ZipManagerState& state) {
  return console::ZipManagerProfile([&state](console::LeaveReason, const std::string& directory) {
    // The list file lies where it was written: in the data directory, once that is known.
    EraseWorkFiles(state.data_directory.empty() ? directory : state.data_directory);
    console::ExitProgram(1);
  });
}

void RunZipManager(ZipManagerState& state, std::string_view command_tail) {
  state.command_target = CommandTargetFromTail(command_tail);
  console::GetProgramDirectory(state.program_drive, state.program_directory);
  console::GetDataDirectory(state.program_drive, state.program_directory, state.data_drive,
                            state.data_directory);
  state.work_directory = CheckWorkDirectory(state.data_drive, state.data_directory);
  state.archive_name.clear();
  state.password.clear();
  state.extract_path.clear();
  state.member_count = 0;
  LoopState next = LoopState::kSelect;
  for (;;) {
    switch (next) {
      case LoopState::kSelect: next = Select(state); break;
      case LoopState::kList: next = List(state); break;
      case LoopState::kAction: next = Act(state); break;
      case LoopState::kExitAsk:
        AskExit(state);
        // A declined exit returns to the action menu for the same archive.
        next = LoopState::kAction;
        break;
    }
  }
}

}  // namespace zobrik
