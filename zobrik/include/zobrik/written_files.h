// Files ZOBRIK must write to go on (its batch files, the list file, the work directory's test
// file). One that cannot be written ends the program with a screen naming the file and the reason.
#pragma once

#include <string_view>

#include "console/basic_files.h"
#include "platform/dos_file_system.h"

namespace zobrik {

// Creates (or truncates) the file and writes exactly these bytes; on failure StopUnwrittenFile.
// A file that holds a secret is written kOwnerOnly: a fresh file its owner alone may read.
void WriteFileOrStop(std::string_view name, std::string_view bytes,
                     platform::Sharing sharing = platform::Sharing::kEveryone);

// The end screen of a file that could not be written: the file's full DOS path and BASIC's reason,
// what to do about it, then the end of the program (files closed, exit code 0).
[[noreturn]] void StopUnwrittenFile(std::string_view name, console::FileError error);

// Deletes the file when FileExists finds it.
void DeleteIfPresent(std::string_view name);

}  // namespace zobrik
