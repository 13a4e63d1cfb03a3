// The byte layout of VORB.CNF, shared with the shell that reads it at its own start.
//
// Line 1 holds the nine settings separated by single commas, no blanks: integers in decimal,
// strings between double quotes with nothing escaped. A file that QELSETUP creates has a second
// line, a warning in quotes; a save writes line 1 alone. Every line ends in CR LF and no
// end-of-file byte follows.
#pragma once

#include <string>
#include <string_view>

#include "qelsetup/setup_config.h"

namespace qelsetup {

inline constexpr std::string_view kConfigFileName = "VORB.CNF";
inline constexpr std::string_view kConfigWarning = "Altering this file *will* cause VORB to crash.";

// Why a file could not be read into nine settings. Such a file is never used in part.
enum class ConfigReadError {
  kNone,
  kEndsEarly,         // the file ends before its ninth item
  kNotANumber,        // an integer item is not a decimal number
  kNumberOutOfRange,  // an integer item lies outside -32768..32767
};

struct ConfigRead {
  SetupConfig config;
  ConfigReadError error = ConfigReadError::kNone;
  int item = 0;  // the 1-based item that failed, when one did
};

// Reads the nine items as the shell does: items separated by commas or line ends, blanks and line
// ends ahead of an item skipped, strings optionally quoted (a comma inside quotes is part of the
// value; unquoted, trailing blanks are dropped), integers ending at a comma, blank or line end.
// Whatever follows the ninth item is not read. A byte 26 ends the file, as in a DOS text file.
ConfigRead ReadConfig(std::string_view bytes);

// A file that reads but must be repaired: an empty string setting, or a sort key outside 0..5.
// Colours and the letter of the sort order are taken as they come.
bool IsDamaged(const SetupConfig& config);

// Line 1 with its CR LF: what a save writes.
std::string ConfigLine(const SetupConfig& config);
// Line 1 and the quoted warning line: what a new file holds.
std::string NewConfigFile(const SetupConfig& config);

}  // namespace qelsetup
