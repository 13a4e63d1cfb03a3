// VORB.CNF in the program's directory: found, tested, repaired or created, read, and saved.
#pragma once

#include <string>
#include <string_view>

#include "qelsetup/setup_config.h"

namespace qelsetup {

// Finds VORB.CNF in `directory` (which ends in a backslash) on `drive` and reads it. A missing
// file is created after asking (colour or monochrome defaults); a zero-byte file is explained,
// deleted and created anew; a damaged one (an empty text setting, a sort key outside 0-5) is
// deleted and created anew after asking. Returns only settings read back from a sound file; every
// other way out ends the program: declining a question (normal end), a file whose attributes or
// entry cannot be changed (error end), a file that cannot be read into nine settings or created
// (a screen that names VORB.CNF and how to recover).
SetupConfig LoadConfig(std::string_view drive, std::string_view directory);

// Asks whether to create the file and for which screen, then writes it with the defaults and
// the warning line.
void CreateConfig(std::string_view directory);

// Saves the settings: VORB.CNF becomes line 1 alone. The new file replaces the old one only once
// it is complete, so a failed save leaves the old file whole and ends the program with a screen
// that says so.
void WriteConfig(std::string_view drive, std::string_view directory, const SetupConfig& config);

}  // namespace qelsetup
