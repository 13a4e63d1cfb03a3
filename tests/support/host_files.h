// Host files as tests read them back: every byte, as it stands on the disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// A new, empty folder in $TMPDIR (or /tmp) for a program that sees its own folder as a DOS path.
// Its name is a DOS name as it stands: `tag` (upper-case letters, at most 4) and random upper-case
// letters and digits, 8 characters in all. A longer name would get an alias such as ZOBRIK~2,
// numbered among the other names in the temporary folder, which change while tests run side by
// side: the alias a program took at its start could name another test's folder by the time a
// child program uses it.
std::filesystem::path MakeDosNamedTempFolder(std::string_view tag);

}  // namespace testing_support
