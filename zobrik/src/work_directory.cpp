/*
 * Finds or makes the work directory that sits beside the program. CheckWorkDirectory builds the
 * candidate from the program directory and proves it usable by copying a freshly written test file
 * into it. If that fails, it runs MD through the shell, tests again, and falls back to the root of
 * the program drive. WorkFilePath joins a directory and a name, adding a backslash only when one
 * is missing.
 */
#include "zobrik/work_directory.h"

#include <string>

#include "console/basic_console.h"
#include "console/disk_operations.h"
#include "console/shell.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/file_names.h"
#include "zobrik/written_files.h"

namespace zobrik {
namespace {

constexpr int kCopyBufferBytes = 4096;
constexpr std::string_view kErrorTitle = "ZOBRIK DIALOG: ERROR";

void ShowBox(std::string_view title, std::string_view text, int beep) {
  console::MessageBox(title, text, 10, 10, 3, beep, console::MakeAttribute(15, 1),
                      console::MakeAttribute(14, 1));
}

// MD and the test again, with the program's drive current meanwhile; the directory made, or the
// root of the program's drive.
std::string MakeWorkDirectory(std::string_view program_drive, const std::string& candidate) {
  // Reached only after a failed test, so this box always opens the creation path.
  ShowBox(kErrorTitle, "Work directory not found.  Creating one now . . .", 1);
  // The shell MD works on the current drive, so it is switched to the program drive and restored
  // from this saved letter code afterwards.
  const int previous_drive = console::GetCurrentDrive();
  console::SelectDrive(program_drive);
  // "MD" and the path without its drive, with no blank between: MD\UTIL\$$ZBV$S.T$P. Its outcome
  // is not read; the test tells.
  console::Shell("MD" + candidate.substr(2));
  std::string work_directory = candidate;
  if (TestWorkDirectory(candidate) != 0) {
    console::Color(7, 0);
    console::Cls();
    ShowBox(kErrorTitle,
            "Unable to create working directory.  Using ROOT " + std::string(program_drive) + ":",
            1);
    ShowBox(kErrorTitle, "See your documentation or call the support BBS", 1);
    // Fallback example: drive "C" gives "C:\".
    work_directory = std::string(program_drive) + ":\\";
  }
  console::SelectDrive(std::string(1, static_cast<char>(previous_drive)));
  ShowBox("ZOBRIK INSTALLATION", "Work directory created.  Installation complete.", 0);
  return work_directory;
}

}  // namespace

std::string WorkFilePath(std::string_view work_directory, std::string_view name) {
  std::string path(work_directory);
  // A trailing backslash is kept as it is, so ("C:\", "A.TXT") gives "C:\A.TXT" and ("C:\ZB",
  // "A.TXT") gives "C:\ZB\A.TXT".
  if (!path.ends_with('\\')) path += '\\';
  return path + std::string(name);
}

std::string WorkDirectoryCandidate(std::string_view program_directory) {
  // No separator is added here, so program_directory must already end with a backslash.
  return std::string(program_directory) + std::string(kWorkDirectoryName);
}

int TestWorkDirectory(std::string_view directory) {
  // A failed write ends the program, so a nonzero result can only come from the copy.
  WriteFileOrStop(kTestFileName, std::string(kTestFileLine) + "\r\n");
  std::string buffer(kCopyBufferBytes, '\0');
  const std::string copy = WorkFilePath(directory, kTestCopyName);
  // Zero means the copy into the directory succeeded; callers treat only zero as a usable
  // directory.
  const int result = console::CopyFile(kTestFileName, copy, buffer);
  // Both files are removed whatever the copy's outcome; a copy that was never made is skipped.
  DeleteIfPresent(kTestFileName);
  DeleteIfPresent(copy);
  return result;
}

std::string CheckWorkDirectory(std::string_view program_drive, std::string_view program_directory) {
  console::Color(2, 0);
  console::Cls();
  console::PrintLine("**--** Checking setup & temporary path . . . . .");
  console::PrintLine("ZOBRIK 2.7Z ZIP ARCHIVE MANAGER  (C) THE VORB UTILITIES");
  // An empty path is returned when the drive check fails, so callers must handle an empty result.
  if (console::DriveRetry(program_drive) != 0) return {};
  const std::string candidate = WorkDirectoryCandidate(program_directory);
  if (TestWorkDirectory(candidate) == 0) return candidate;
  return MakeWorkDirectory(program_drive, candidate);
}

}  // namespace zobrik
