// PKZIP's verbose report cut into members by fixed columns. Pure functions over the report's
// lines: what the parser relies on is the separator lines, the line number, the length in
// columns 1-7, the date and time in 31-45, the specs in 1-29 and the name from column 62 on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/table.h"

namespace zobrik {

// The report's lines without their line ends (CR LF, LF or CR).
std::vector<std::string_view> ReportLines(std::string_view report);

// The 59-character display line of one member line: the name of columns 62-76 trimmed and padded
// to 15 (nothing when blank), the date and time of columns 31-45 and the specs of columns 1-29,
// trimmed at both ends and padded or cut to 59.
std::string MemberEntry(std::string_view line);
// The member's whole name: column 62 to the end of the line, trailing blanks removed.
std::string MemberName(std::string_view line);
// The number that begins columns 1-7 (leading blanks skipped); 0 when no digit comes first.
long long MemberLength(std::string_view line);

struct ParsedReport {
  enum class Outcome {
    kMembers,       // at least one member line
    kNoMembers,     // no member line
    kWrongVersion,  // a PKZIP 0.9x banner ("Version 0.9" in columns 46-56)
  };
  Outcome outcome = Outcome::kNoMembers;
  // Entries 1..count in the report's order, and each member's whole name beside it.
  console::Table<std::string> entries;
  console::Table<std::string> names;
  int count = 0;
};

// Two passes over the lines, the first counting (and finding a 0.9x banner), the second filling.
// The first separator line (" ------" in columns 1-7) opens the member section and the next closes
// it; a member line lies inside it, is line 9 or later and has a length above 0.
ParsedReport ParseReport(const std::vector<std::string_view>& lines);

}  // namespace zobrik
