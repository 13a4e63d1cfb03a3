/*
 * Runs the whole setup session. RunSetup shows the title, finds the program and data directories
 * and loads the settings; LoadConfig returns only a sound configuration. It then loops for good:
 * the menu, then Dispatch for the chosen item, then a redraw of the panel. SetupState carries the
 * directories and the settings through the run. Every edit changes only state.config in memory;
 * SaveAndQuit alone writes it to disk. The run ends only through SetupScreen's end modes, which
 * never return.
 */
#include "qelsetup/run_setup.h"

#include <string>

#include "console/basic_console.h"
#include "console/tlibrary.h"
#include "qelsetup/color_picker.h"
#include "qelsetup/config_file.h"
#include "qelsetup/mailer_form.h"
#include "qelsetup/setting_choosers.h"
#include "qelsetup/settings_panel.h"
#include "qelsetup/setup_menu.h"
#include "qelsetup/setup_screen.h"

namespace qelsetup {
namespace {

// What RunSetup holds for the whole run. The shipped files are read from the program's directory;
// VORB.CNF lives in the data directory, which is the same folder unless the user may not write
// there.
struct SetupState {
  std::string program_drive;
  std::string program_directory;
  std::string data_drive;
  std::string data_directory;
  SetupConfig config;
  // 0 until SetupMenu has drawn the frame; it then sets -1, so the frame is drawn only once.
  int screen_drawn = 0;
};

// Maps each of the five colour items to its field. Any other item gives nullptr, so Dispatch goes
// on to its switch.
int16_t* ColorSetting(SetupConfig& config, int item) {
  switch (item) {
    case kNormalColorItem: return &config.normal_color;
    case kScrollBarColorItem: return &config.scroll_bar_color;
    case kMarkedColorItem: return &config.marked_color;
    case kErrorColorItem: return &config.error_color;
    case kHighlightColorItem: return &config.highlight_color;
    default: return nullptr;
  }
}

// Answering no returns to the menu with the unsaved edits still held.
void QuitWithoutSaving() {
  if (console::ChoiceBox("CONFIRM EXIT WITHOUT SAVE", "YES - EXIT NOW", "NO - RETURN TO MENU") == 1)
    SetupScreen(kNormalEnd);
}

void SaveAndQuit(const SetupState& state) {
  if (console::ChoiceBox("CONFIRM SAVE & EXIT", "YES - SAVE CONFIG & EXIT",
                         "NO - RETURN TO MENU") != 1)
    return;
  // A failed write ends the program inside WriteConfig through StopUnwrittenConfig, so the normal
  // end is reached only after the file has been written.
  WriteConfig(state.data_drive, state.data_directory, state.config);
  SetupScreen(kNormalEnd);
}

void ShowHelpFile(const SetupState& state, const char* name, int frame_attr, int text_attr) {
  // The help files come from the program directory, not the data directory; the name is appended
  // to the directory as it is.
  console::ShowTextFile(state.program_drive, state.program_directory + name, frame_attr, text_attr);
}

// Runs the chosen item; returns when the menu is to come back.
void Dispatch(SetupState& state, int choice) {
  SetupConfig& config = state.config;
  // The colour items are handled first, all by the same picker on their own field.
  if (int16_t* color = ColorSetting(config, choice)) {
    PickColor(*color, choice);
    return;
  }
  switch (choice) {
    case kHighlightExtItem: ChooseHighlightExt(config.highlight_ext, choice); return;
    case kSortKeyItem: ChooseSortKey(config.sort_key, choice); return;
    case kSortOrderItem: ChooseSortOrder(config.sort_order); return;
    case kCustomFilespecItem: EnterCustomFilespec(config.custom_filespec, choice); return;
    case kPrintFormItem: PrintMailerForm(state.program_drive, state.program_directory); return;
    case kSupportInfoItem: ShowHelpFile(state, "BBS.HLP", 79, 78); return;
    case kSetupHelpItem: ShowHelpFile(state, "QELSETUP.HLP", 31, 30); return;
    case kQuitNoSaveItem: QuitWithoutSaving(); return;
    case kQuitSaveItem: SaveAndQuit(state); return;
    // Esc on the menu (0): leave at once, without a question and without saving.
    default: SetupScreen(kNormalEnd);
  }
}

}  // namespace

console::Profile SetupProfile() {
  // Leaving for an unknown program path ends on the error screen; any other reason ends normally.
  return console::SetupProgramProfile([](console::LeaveReason reason, const std::string&) {
    SetupScreen(reason == console::LeaveReason::kProgramPathUnknown ? kErrorEnd : kNormalEnd);
  });
}

void RunSetup() {
  SetupState state;
  console::Color(7, 0);
  SetupScreen(kTitleScreen);
  console::GetProgramDirectory(state.program_drive, state.program_directory);
  // The data directory is derived from the program directory and is the same folder unless
  // VORB.CNF cannot be written there.
  console::GetDataDirectory(state.program_drive, state.program_directory, state.data_drive,
                            state.data_directory);
  state.config = LoadConfig(state.data_drive, state.data_directory);
  for (;;) {
    int choice = SetupMenu(state.screen_drawn, state.config);
    Dispatch(state, choice);
    // Redrawn after each action, so the panel shows the changed setting over whatever screen the
    // chooser restored.
    DrawSettingsPanel(state.config);
  }
}

}  // namespace qelsetup
