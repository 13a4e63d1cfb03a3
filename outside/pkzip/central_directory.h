// The one thing libzip 1.7.3 does not tell about a member: its general purpose bits (the deflate
// option the listing shows as N, X, F or S). Read from the central directory directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace outside {

// The general purpose bits of every member in central directory order, or nothing when the
// directory cannot be walked or does not hold `expected_count` entries (the listing then shows
// the normal deflate option).
std::vector<uint16_t> ReadGeneralPurposeFlags(const std::string& path, uint64_t expected_count);

}  // namespace outside
