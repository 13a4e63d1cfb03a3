#include <string>
#include <vector>

#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/shell.h"
#include "console/toolkit.h"
#include "platform/pc.h"
#include "zobrik/action_commands.h"
#include "zobrik/actions.h"
#include "zobrik/file_names.h"
#include "zobrik/guarded_run.h"
#include "zobrik/view_folder.h"
#include "zobrik/work_directory.h"
#include "zobrik/written_files.h"

namespace zobrik {
namespace {

constexpr int kListFileNumber = 3;

// The list file's names, each line whole: a member's name may hold a comma or blanks.
std::vector<std::string> ListFileNames(const std::string& list_file) {
  std::vector<std::string> names;
  if (console::OpenFile(list_file, console::FileMode::kInput, kListFileNumber) !=
      console::FileError::kNone) {
    return names;
  }
  std::string line;
  while (console::LineInputFrom(kListFileNumber, line) == console::FileError::kNone) {
    if (!line.empty()) names.push_back(line);
  }
  console::CloseFile(kListFileNumber);
  return names;
}

// LIST on each member that was extracted, deleted once LIST returns; a name without a file is
// passed over. Esc waiting after a member stops the viewing; any other waiting key is dropped.
void ShowMembers(const ViewFolder& folder, const std::vector<std::string>& names) {
  console::Cls();
  for (const std::string& name : names) {
    const std::string file = folder.ExtractedFile(name);
    if (!file.empty()) {
      console::Shell("LIST " + file);
      DeleteExtractedFile(file);
    }
    if (auto key = console::InKey(); key && key->Is(platform::ascii::kEsc)) return;
  }
}

// The batch file may hold the password: it goes at the end of the run, and also when the program
// ends in the middle of it.
struct BatchFileRemoval {
  ~BatchFileRemoval() { DeleteIfPresent(kActionBatchFile); }
};

}  // namespace

void ViewAction(const std::string& archive_name, const std::string& list_file,
                const std::string& password, const std::string& work_directory) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  ViewFolder folder(work_directory);
  if (folder.path().empty()) {
    ShowErrorBox("NO FOLDER FOR VIEWING COULD BE MADE IN " + WorkFilePath(work_directory, ""));
    console::RestoreScreen(saved);
    return;
  }
  BatchFileRemoval batch_file_removal;
  console::Color(7, 0);
  console::Cls();
  const std::string command = UnzipCommand(archive_name, list_file, password, folder.path());
  const std::vector<std::string> names = ListFileNames(list_file);
  if (RunGuarded(ActionBatch(command, /*keep_batch_file=*/true))) ShowMembers(folder, names);

  // Also after a failed extraction: whatever PKUNZIP wrote before it failed goes.
  console::Cls();
  console::PrintLine("Returning to ZOBRIK.EXE");
  console::PrintLine("1) Erasing temporarily extracted files viewed . . .");
  platform::CurrentPc().Present();  // shown while the files go, as DOS shows every write
  for (const std::string& name : names) {
    if (const std::string file = folder.ExtractedFile(name); !file.empty())
      DeleteExtractedFile(file);
  }
  folder.Remove();
  console::PrintLine("2) Erasing temporarily shell file . . .");
  platform::CurrentPc().Present();
  DeleteIfPresent(kActionBatchFile);
  console::RestoreScreen(saved);
}

}  // namespace zobrik
