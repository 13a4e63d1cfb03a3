// PKZIP's verbose listing (PKZIP -v), laid out column for column as PKZIP 1.1 printed it, because
// ZOBRIK cuts members out of it by fixed columns:
//
//   line 1 empty, two banner lines, an empty line, "Searching ZIP: NAME", an empty line, the
//   heading, the opening separator, one line per member from line 9 on, the closing separator,
//   the totals. Member line columns: 1-7 length, 10-16 method, 17-23 size, 25-28 ratio,
//   31-38 date, 41-45 time, 48-55 CRC-32, 57-59 attributes, 62- the listing name.
//
// The member lines are written as the central directory is read, after one first reading that
// checks the whole directory and finds the members whose names have twins (their listing names
// carry their CRC): the memory used does not grow with the archive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "central_directory.h"
#include "exit_codes.h"

namespace outside {

// What the name column holds.
enum class ListedNames {
  kListingNames,  // CP437 listing names, which name each member back (ZOBRIK's report)
  kStoredText,    // the stored names' text in UTF-8, for a person or a Linux tool
};

// Gives each line of the listing of the archive to `line`, one line at a time without its line
// end: CP437 with listing names, or UTF-8 with the stored names' text (controls left for the
// output to show). False, with nothing given, when the directory is damaged.
bool WriteListing(const CentralDirectory& directory, std::string_view shown_archive_name,
                  ListedNames listed, const std::function<void(std::string_view)>& line,
                  OpenFailure* failure);

// One member line, ending in the member's listing name (platform/archive_names.h).
std::string FormatMemberLine(const CentralEntry& member, std::string_view listing_name);

// The method in seven characters at most ("Stored", "DeflatN", "BZip2", "Unknown").
std::string MethodName(const CentralEntry& member);

// Three characters: hidden, system, then "w" or "r" ("--w", "h-r").
std::string AttributeText(const CentralEntry& member);

// 100 - floor(100 x size / length), 0 for an empty member; kept within three characters.
int CompressionRatio(uint64_t length, uint64_t size);

// A count right-aligned in seven characters. A value of more than seven digits is shown in
// K, M or G (1024-based) so that no column moves.
std::string SevenWide(uint64_t value);

}  // namespace outside
