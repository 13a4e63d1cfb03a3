// --help and --version: what a program says about itself on standard output, before it takes the
// terminal or looks at anything else.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class InfoRequest { kNone, kHelp, kVersion };

// kHelp or kVersion when the whole command tail is exactly the one word --help or --version;
// any other tail (more words, another spelling) keeps its meaning to the program.
InfoRequest InfoRequestOf(int argc, const char* const* argv);

// "<program> (VORB utilities) <version>" and the copyright and licence lines, each ended by a
// line end.
std::string VersionText(std::string_view program);

// Writes the text to standard output. 0 when all of it was written; otherwise says so on standard
// error and returns 1 (a full disk or a closed pipe must not pass for success).
int PrintInfo(std::string_view program, std::string_view text);

}  // namespace platform
