// The screens that stop QELSETUP over a VORB.CNF it cannot use or cannot write. Each names the
// file, says what is wrong and how to recover, and ends the program (exit code 0, files closed);
// the file is left as it was.
#pragma once

#include <string_view>

#include "platform/dos_file_system.h"
#include "qelsetup/config_format.h"

namespace qelsetup {

// The file ends before its ninth setting or holds a setting that is no 16-bit number. Using part
// of it would give the shell settings nobody chose; the way out is a new file.
[[noreturn]] void StopUnreadableConfig(std::string_view path, const ConfigRead& read);

// Creating (saving false) or saving (true) the file failed; the disk holds what it held before.
[[noreturn]] void StopUnwrittenConfig(std::string_view path, platform::DosError error, bool saving);

}  // namespace qelsetup
