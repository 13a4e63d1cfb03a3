// GetProgramDirectory: where the running program file lives; both programs read their shipped
// files there. GetDataDirectory: where they keep what they write, beside it or in the user's own
// folder.
#include <algorithm>

#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/dos_file_system.h"
#include "platform/pc.h"
#include "tlibrary_leave.h"

namespace console {
namespace {

constexpr int kPathBuffer = 64;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void GetProgramDirectory(std::string& drive, std::string& directory) {
  directory.assign(kPathBuffer, ' ');
  if (GetProgramPath(directory) != 0) {
    const int black_on_cyan = MakeAttribute(0, 3);
    MessageBox("FATAL ERROR", "CANNOT DETERMINE .EXE PATHNAME!?", 2, 2, 3, 1, black_on_cyan,
               black_on_cyan);
    LeaveProgram(LeaveReason::kProgramPathUnknown, directory);
  }
  std::string path = directory.substr(0, directory.find(' '));
  std::transform(path.begin(), path.end(), path.begin(), Upper);
  drive = path.substr(0, 1);
  // Everything up to and including the last backslash: C:\UTIL\ of C:\UTIL\ZOBRIK.EXE.
  auto last_backslash = path.rfind('\\');
  directory =
      last_backslash == std::string::npos ? std::string() : path.substr(0, last_backslash + 1);
  DriveRetry(drive);
}

void GetDataDirectory(std::string_view program_drive, std::string_view program_directory,
                      std::string& drive, std::string& directory) {
  const platform::DosFileSystem* dos =
      platform::HasCurrentPc() ? platform::CurrentPc().dos : nullptr;
  if (dos == nullptr || dos->DataDirectory().empty()) {
    drive = program_drive;
    directory = program_directory;
    return;
  }
  directory = dos->DataDirectory();
  std::transform(directory.begin(), directory.end(), directory.begin(), Upper);
  drive = directory.substr(0, 1);
  if (drive != program_drive) DriveRetry(drive);
}

}  // namespace console
