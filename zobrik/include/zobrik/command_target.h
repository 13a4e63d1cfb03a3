// The archive named on the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zobrik {

// The command tail as DOS would pass it: the program's arguments joined by single blanks.
std::string CommandTail(const std::vector<std::string>& arguments);

// CommandTarget from a command tail: leading blanks (character 32) skipped, the text ended at the
// first CR or NUL, a-z turned into upper case; everything else, trailing blanks included, kept.
std::string CommandTargetFromTail(std::string_view tail);

// The name an existing target is worked on under. A target whose every path component DOS can
// hold is kept as typed; any other (blanks, long names, "/") is replaced by its full DOS path, in
// which every component is a DOS name (8.3 aliases included), so that no batch-file line ever
// carries a blank or a redirection inside the archive name. Empty when the target does not resolve.
std::string ArchiveNameForTarget(std::string_view target);

}  // namespace zobrik
