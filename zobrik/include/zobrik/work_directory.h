// The work directory beside the program file: checked at every start, made on the first.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

// A file in the work directory: directory + "\" + name, without doubling the backslash of a root
// directory ("C:\"); an empty directory names the root of the current drive ("\" + name).
std::string WorkFilePath(std::string_view work_directory, std::string_view name);

// The work directory ZOBRIK wants: program_directory + "$$ZBV$S.T$P".
std::string WorkDirectoryCandidate(std::string_view program_directory);

// Writes the test file in the current directory, copies it into `directory` (no trailing
// backslash) and deletes both. 0 when the copy arrived, else CopyFile's non-zero result. A test
// file that cannot be written ends the program with the screen of StopUnwrittenFile.
int TestWorkDirectory(std::string_view directory);

// The green start screen, then the work directory: the candidate when it takes a file; otherwise
// made with MD (the program's drive current meanwhile) and announced, or, when that fails, the root
// of the program's drive. Empty when the user aborts DriveRetry on the program's drive. Never ends
// the program itself (DriveRetry may).
std::string CheckWorkDirectory(std::string_view program_drive, std::string_view program_directory);

}  // namespace zobrik
