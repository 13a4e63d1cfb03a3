// A member's local header, read only for the members a run touches and checked against the
// member's central directory entry: a reader that goes by the local headers must find the same
// member there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "central_directory.h"

namespace outside {

// Where the member's data begins. nullopt-like false when the local header is missing or
// disagrees with the entry (name, method, encryption; CRC and sizes too unless they follow the
// data), or when the data would run past `limit` (the start of the central directory).
bool CheckLocalHeader(int fd, const CentralEntry& entry, uint64_t limit, uint64_t* data_offset);

// Checks the local headers of many members with few reads and without reading their data: where
// the next member begins close by, one read takes in the headers of several small members; a
// header far from the next member is read alone.
class LocalHeaderReader {
 public:
  explicit LocalHeaderReader(int fd) : fd_(fd) {}
  // As CheckLocalHeader; `limit` is also where the next member begins.
  bool Check(const CentralEntry& entry, uint64_t limit, uint64_t* data_offset);

 private:
  // `size` bytes at `offset`, valid until the next call.
  std::optional<std::string_view> View(uint64_t offset, size_t size, uint64_t limit);

  int fd_;
  std::string window_;
  uint64_t window_start_ = 0;
};

}  // namespace outside
