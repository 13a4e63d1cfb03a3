/*
 * Writes small files whole in one open, print and close pass, and ends the program with a recovery
 * screen when any step fails. The screen shows the name completed with the current directory and
 * the uppercased error message. It then closes every open file and exits with code 0.
 */
#include "zobrik/written_files.h"

#include <string>

#include "console/basic_console.h"
#include "console/disk_operations.h"
#include "platform/dos_file_system.h"
#include "platform/pc.h"
#include "platform/program_end.h"

namespace zobrik {
namespace {

// Files are written one at a time; reading uses file number 1 (CheckEmptyFile looks there).
constexpr int kWriteFileNumber = 2;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The name as the user finds it on the disk: a name without a drive or a directory is completed
// with the current directory.
std::string FullName(std::string_view name) {
  // Any colon or backslash counts as qualified, so "A:X" and "SUB\X" are shown exactly as given.
  const bool qualified = name.find_first_of(":\\") != std::string_view::npos;
  platform::DosFileSystem* dos = platform::CurrentPc().dos;
  if (qualified || dos == nullptr) return std::string(name);
  auto directory = dos->CurrentDirectory();
  // When the current directory cannot be read, the bare name is shown rather than failing the
  // error screen.
  if (!directory.ok()) return std::string(name);
  std::string full = directory.value;
  if (!full.ends_with('\\')) full += '\\';
  return full + std::string(name);
}

}  // namespace

void WriteFileOrStop(std::string_view name, std::string_view bytes, platform::Sharing sharing) {
  console::FileError error =
      console::OpenFile(name, console::FileMode::kOutput, kWriteFileNumber, sharing);
  if (error == console::FileError::kNone) {
    error = console::PrintTo(kWriteFileNumber, bytes);
    // The file is closed even after a failed print. The print error takes priority, so a close
    // error is reported only when printing succeeded.
    const console::FileError closed = console::CloseFile(kWriteFileNumber);
    if (error == console::FileError::kNone) error = closed;
  }
  if (error != console::FileError::kNone) StopUnwrittenFile(name, error);
}

void StopUnwrittenFile(std::string_view name, console::FileError error) {
  const std::string full_name = FullName(name);
  console::Color(15, 0);
  console::Cls();
  console::PrintLine(" -- ZOBRIK CANNOT WRITE A FILE IT NEEDS --");
  console::PrintLine();
  console::PrintLine("   " + full_name);
  console::PrintLine("   " + Upper(console::FileErrorMessage(error)) + ".");
  console::PrintLine();
  console::PrintLine("   ZOBRIK WRITES ITS BATCH FILES AND TEST FILE IN THE CURRENT DIRECTORY,");
  console::PrintLine("   ITS LIST FILE AND WORK DIRECTORY BESIDE ITS PROGRAM FILE.");
  console::PrintLine("   TO RECOVER: MAKE SURE THESE MAY BE WRITTEN AND THE DISK HAS ROOM,");
  console::PrintLine("   THEN RUN ZOBRIK AGAIN.");
  console::Color(7, 0);
  // Every file is closed before ending, including one left open by a failed print.
  console::CloseAllFiles();
  platform::EndProgram(0);
}

void DeleteIfPresent(std::string_view name) {
  // A nonzero FileExists means present, so deleting a missing name is never attempted.
  if (console::FileExists(name) != 0) console::KillFile(name);
}

}  // namespace zobrik
