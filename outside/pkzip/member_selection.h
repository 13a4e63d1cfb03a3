// Which members a run works on: the names of the command line and of its list files, taken by the
// rules of selection_rules.h against the archive's members.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "exit_codes.h"
#include "selection_rules.h"

namespace outside {

// The names given, in order, as their bytes: command-line names first, then each list file's
// lines (one name a line, blanks and tabs around it dropped, empty lines skipped). A list file is
// a host path or a DOS path (host_paths.h).
struct Patterns {
  std::vector<std::string> names;
  OpenFailure failure;  // a list file that cannot be read: code 9
};
Patterns ReadPatterns(const MemberSelection& selection);

// The result of matching: members in archive order, and the names that selected nothing.
struct Matches {
  std::vector<size_t> members;  // member indices
  std::vector<std::string> unmatched;
};

// Each member is taken once, however many names select it.
Matches MatchMembers(const std::vector<std::string>& names, const MemberNames& members,
                     Reach reach);

// Every member but the directory entries, in archive order.
std::vector<size_t> FileMembers(const MemberNames& members);

// Says what the names matched, the same way for every action ("extract", "delete"): no member at
// all ends the run (kNothingMatched, returned); each name that matched nothing is named and makes
// the run a warning (noted in `outcome`), while the others go ahead (nullopt). `archive` is the
// archive's host path.
std::optional<ExitCode> ReportMatches(const Matches& matches, std::string_view action,
                                      const std::string& archive, Outcome& outcome);

}  // namespace outside
