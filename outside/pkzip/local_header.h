// A member's local header, read only for the members a run touches and checked against the
// member's central directory entry: a reader that goes by the local headers must find the same
// member there.
#pragma once

#include <cstdint>

#include "central_directory.h"

namespace outside {

// Where the member's data begins. nullopt-like false when the local header is missing or
// disagrees with the entry (name, method, encryption; CRC and sizes too unless they follow the
// data), or when the data would run past `limit` (the start of the central directory).
bool CheckLocalHeader(int fd, const CentralEntry& entry, uint64_t limit, uint64_t* data_offset);

}  // namespace outside
