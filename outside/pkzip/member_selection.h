// Which members a run works on: the names of the command line and of its list files, matched
// against the archive's members.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "zip_archive.h"

namespace outside {

// The names given, in order: command-line names first, then each list file's lines (one name a
// line, blanks around it dropped, empty lines skipped). A list file is a DOS path.
struct Patterns {
  std::vector<std::string> names;  // CP437
  OpenFailure failure;             // a list file that cannot be read: code 9
};
Patterns ReadPatterns(const MemberSelection& selection);

// The result of matching: members in archive order, and the names that matched nothing.
struct Matches {
  std::vector<size_t> members;  // member indices
  std::vector<std::string> unmatched;
};

// Each member is taken once, however many names match it. Directory entries are never taken:
// members are extracted without their paths. A name with wildcards that is some member's own name
// as written names that member only.
Matches MatchMembers(const std::vector<std::string>& patterns, const ZipArchive& archive);

// Every member but the directory entries, in archive order.
std::vector<size_t> FileMembers(const ZipArchive& archive);

}  // namespace outside
