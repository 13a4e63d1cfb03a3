// The last look at a delete's new archive before it replaces the old one: it must read back, by
// the reader's strict rules, as exactly the members that were kept. Its central directory and
// every member's local header are read (never the member data): each entry must give the kept
// member's name, CRC and sizes at the place it was written to, and each local header must agree
// with its entry and leave the member's data before the next member begins.
#pragma once

#include <vector>

#include "archive_rewrite.h"
#include "member_table.h"

namespace outside {

// True when the new archive open at `fd` holds the members `kept` (in directory order) of the old
// archive `old_table` was read from, as they were there.
bool NewArchiveReadsBack(int fd, const MemberTable& old_table, const std::vector<KeptMember>& kept);

}  // namespace outside
