#include "qelsetup/config_file.h"

#include <optional>

#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "platform/replace_file.h"
#include "qelsetup/config_format.h"
#include "qelsetup/config_stop_screens.h"
#include "qelsetup/setup_screen.h"

namespace qelsetup {
namespace {

constexpr int kConfigFileNumber = 1;

std::string ConfigPath(std::string_view directory) {
  return std::string(directory) + std::string(kConfigFileName);
}

// The file's attributes or directory entry cannot be changed: nothing more can be done here.
[[noreturn]] void AccessFailure() {
  console::MessageBox("FATAL ERROR", "CANNOT ACCESS VORB.CNF", 1, 1, 5, 1, 48, 48);
  SetupScreen(kErrorEnd);
  platform::EndProgram(0);  // not reached: the error end does not return
}

// Items can be spread over lines, but every line that is not blank starts at least one item, so
// nine such lines always hold the nine settings. Reading stops there, whatever follows.
std::string ReadSettingLines() {
  std::string text;
  int lines_with_items = 0;
  std::string line;
  while (lines_with_items < 9 && !console::EndOfFile(kConfigFileNumber) &&
         console::LineInputFrom(kConfigFileNumber, line) == console::FileError::kNone) {
    if (line.find_first_not_of(' ') != std::string::npos) ++lines_with_items;
    text += line + "\n";
  }
  return text;
}

// Writes the file through the DOS file services, whole or not at all.
platform::DosError ReplaceConfig(std::string_view directory, std::string_view bytes) {
  platform::Pc& pc = platform::CurrentPc();
  if (pc.dos == nullptr) return platform::DosError::kDriveNotReady;
  return platform::ReplaceFile(*pc.dos, ConfigPath(directory), bytes);
}

// The zero-byte file: CheckEmptyFile has explained it; it goes, and a new one is offered.
void CorrectEmptyFile(std::string_view directory) {
  console::PrintLine("ATTEMPTING TO CORRECT!");
  console::WaitSeconds(4);
  console::CloseFile(kConfigFileNumber);
  // A file that cannot be deleted would be found empty again and again.
  if (console::KillFile(ConfigPath(directory)) != console::FileError::kNone) AccessFailure();
  CreateConfig(directory);
}

// The damaged file: repaired by deleting it (read-only or not) once the user agrees.
void RepairDamagedFile(std::string_view directory) {
  int answer = console::ChoiceBox("CONFIGURATION FILE IS CORRUPT.  REPAIR?",
                                  "YES, CREATE A NEW CONFIG FILE", "NO - EXIT SETUP");
  if (answer != 1) SetupScreen(kNormalEnd);
  const std::string path = ConfigPath(directory);
  if (console::SetFileAttribute(path, 0) != 0) AccessFailure();
  if (console::KillFile(path) != console::FileError::kNone) AccessFailure();
}

// One pass of the loader: the settings when the file is sound, nothing when it was created,
// corrected or repaired and must be read again.
std::optional<SetupConfig> TryLoad(std::string_view drive, std::string_view directory) {
  console::DriveRetry(drive);
  const std::string path = ConfigPath(directory);
  if (!console::FileExists(path)) {
    CreateConfig(directory);
    return std::nullopt;
  }
  // FileExists also answers for a directory of that name, which cannot be opened as a file.
  if (console::OpenFile(path, console::FileMode::kInput, kConfigFileNumber) !=
      console::FileError::kNone)
    AccessFailure();
  if (console::CheckEmptyFile(directory, kConfigFileName) != 0) {
    CorrectEmptyFile(directory);
    return std::nullopt;
  }
  std::string text = ReadSettingLines();
  console::CloseFile(kConfigFileNumber);
  console::WaitSeconds(1);
  ConfigRead read = ReadConfig(text);
  if (read.error != ConfigReadError::kNone) StopUnreadableConfig(path, read);
  if (!IsDamaged(read.config)) return read.config;
  RepairDamagedFile(directory);
  return std::nullopt;
}

}  // namespace

SetupConfig LoadConfig(std::string_view drive, std::string_view directory) {
  for (;;) {
    if (auto config = TryLoad(drive, directory)) return *config;
  }
}

void CreateConfig(std::string_view directory) {
  if (console::ChoiceBox("NO CONFIGURATION FOUND.  CREATE IT?", "YES, CREATE CONFIG FILE",
                         "NO - EXIT SETUP") != 1)
    SetupScreen(kNormalEnd);
  bool color = console::ChoiceBox("DO YOU WANT TO SET UP FOR COLOR?", "YES, SETUP FOR COLOR USE",
                                  "NO, I HAVE MONOCHROME") == 1;
  console::MessageBox("VORB DIALOG", "CREATING VORB.CNF", 1, 1, 2, 0, 48, 49);
  platform::DosError error =
      ReplaceConfig(directory, NewConfigFile(color ? ColorDefaults() : MonochromeDefaults()));
  if (error != platform::DosError::kNone) StopUnwrittenConfig(ConfigPath(directory), error, false);
}

void WriteConfig(std::string_view drive, std::string_view directory, const SetupConfig& config) {
  console::DriveRetry(drive);
  console::MessageBox("VORB DIALOG", "WRITING CONFIGURATION.", 1, 1, 2, 0, 62, 63);
  platform::DosError error = ReplaceConfig(directory, ConfigLine(config));
  if (error != platform::DosError::kNone) StopUnwrittenConfig(ConfigPath(directory), error, true);
}

}  // namespace qelsetup
