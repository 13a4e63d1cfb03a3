// The new archive a delete writes: the old one without the deleted members.
//
// Every kept member's bytes (local header, data, data descriptor, and whatever lies between it and
// the next member) are copied as they stand, in large blocks, and so are the bytes before the
// first member; the kept members' central directory entries follow in their order, each as stored
// but for its local header offset; then the end records with the new counts and the archive
// comment. A ZIP64 archive keeps its ZIP64 end record.
#pragma once

#include <cstdint>
#include <vector>

#include "member_table.h"

namespace outside {

struct RewriteResult {
  int error = 0;         // errno of the failure, 0 when the new archive is whole
  bool reading = false;  // the failure came from reading the old archive
};

// Writes the new archive to `out` (an empty file) from the old one `table` was read from;
// `deleted` holds a flag for each member.
RewriteResult WriteWithout(const MemberTable& table, const std::vector<bool>& deleted, int out);

}  // namespace outside
