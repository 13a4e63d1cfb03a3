#include "zobrik/guarded_run.h"

#include <string>

#include "console/basic_files.h"
#include "console/disk_operations.h"
#include "console/shell.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/file_names.h"
#include "zobrik/written_files.h"

namespace zobrik {
namespace {

constexpr int kReportFileNumber = 1;

// The error report's bytes; what cannot be read reads as a report without a line.
std::string ReadErrorReport() {
  std::string bytes;
  if (console::OpenFile(kErrorReportFile, console::FileMode::kInput, kReportFileNumber) ==
      console::FileError::kNone) {
    console::ReadRestOf(kReportFileNumber, bytes);
    console::CloseFile(kReportFileNumber);
  }
  return bytes;
}

// Deletes the batch file when the run is over, also when the program ends while it is written or
// runs (a full disk, the user leaving, the terminal hanging up): the action batch file may hold the
// password.
class BatchFileRemoval {
 public:
  explicit BatchFileRemoval(const GuardedBatch& batch) : batch_(batch) {}
  ~BatchFileRemoval() { Now(); }
  BatchFileRemoval(const BatchFileRemoval&) = delete;
  BatchFileRemoval& operator=(const BatchFileRemoval&) = delete;
  void Now() {
    if (!batch_.keep_batch_file) DeleteIfPresent(batch_.file_name);
  }

 private:
  const GuardedBatch& batch_;
};

}  // namespace

void ShowErrorBox(std::string_view text) {
  console::MessageBox("ZOBRIK DIALOG: ERROR", text, 10, 10, 3, 1, console::MakeAttribute(15, 1),
                      console::MakeAttribute(14, 1));
}

GuardedBatch ActionBatch(std::string_view command, bool keep_batch_file) {
  return {kActionBatchFile, ActionBatchText(command), keep_batch_file,
          platform::Sharing::kOwnerOnly};
}

bool RunGuarded(const GuardedBatch& batch) {
  // A report an interrupted run left behind would make this run look failed.
  DeleteIfPresent(kErrorReportFile);
  BatchFileRemoval batch_file_removal(batch);  // also a part written before the disk filled
  WriteFileOrStop(batch.file_name, batch.bytes, batch.sharing);
  const int exit_code = console::Shell(batch.file_name);
  batch_file_removal.Now();

  if (exit_code == console::kRedirectedWriteFailed) {
    DeleteIfPresent(kErrorReportFile);  // whatever part of it was written
    ShowErrorBox(kReportNotWrittenText);
    return false;
  }
  if (console::FileExists(kErrorReportFile) != 0) {
    const std::string item = ErrorReportItem(ReadErrorReport());
    console::KillFile(kErrorReportFile);
    ShowErrorBox(item);
    return false;
  }
  if (exit_code == console::kInterpreterNotStarted) {
    ShowErrorBox(kInterpreterNotFoundText);
    return false;
  }
  return true;
}

void EraseWorkFiles(std::string_view directory) {
  DeleteIfPresent(std::string(directory) + std::string(kListFileName));
  DeleteIfPresent(kListBatchFile);
  DeleteIfPresent(kOldErrorFile);
}

}  // namespace zobrik
