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

// A kept member as the new archive must hold it, from its entry in the old one.
struct KeptMember {
  uint64_t size = 0;
  uint64_t comp_size = 0;
  uint64_t local_offset = 0;  // in the new archive
  uint32_t member = 0;        // its place in the old directory
};

// Writes the new archive to `out` (an empty file) from the old one `table` was read from;
// `deleted` holds a flag for each member. `kept`, when given, receives the kept members in the
// order of the new directory.
RewriteResult WriteWithout(const MemberTable& table, const std::vector<bool>& deleted, int out,
                           std::vector<KeptMember>* kept = nullptr);

}  // namespace outside
