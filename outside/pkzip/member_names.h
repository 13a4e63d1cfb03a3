// Member names as the stand-ins show, match and write them.
//
// A ZIP member name is a byte string: CP437 by the old rule, UTF-8 when the archiver says so or,
// as Info-ZIP on Linux stores host names, simply because the bytes are UTF-8. The listing and the
// matching work on the CP437 form (the text ZOBRIK reads and writes back in its list file); the
// host file written on extraction gets the UTF-8 form.
#pragma once

#include <string>
#include <string_view>

namespace outside {

bool IsUtf8(std::string_view bytes);

// The name as CP437 text for the listing and for matching: UTF-8 converted (characters CP437
// lacks become "?"), control characters shown as "?".
std::string DisplayName(std::string_view raw_name);

// A name typed on the command line or read from a list file, as CP437 text (a terminal may have
// handed it over as UTF-8).
std::string InputText(std::string_view text);

// The last part of a stored name: "/" and "\" both separate, and a drive letter goes with the
// path. Empty for a directory entry ("DOCS/").
std::string_view LastPart(std::string_view name);

// The host file name (UTF-8) a member is extracted under: its last part, never "." or "..".
// Empty when the member has no usable name (a directory entry, "..").
std::string HostFileName(std::string_view raw_name);

// True when the DOS wildcard pattern (* any run, ? one character, case ignored, "/" and "\" the
// same) matches the whole stored name or the name without its path. Both are CP437 text.
bool NameMatches(std::string_view pattern, std::string_view display_name);

}  // namespace outside
