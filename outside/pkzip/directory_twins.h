// The members of an archive whose names have twins (other members whose names have the same
// text), found by reading the central directory without keeping the names: each name's text is
// hashed, and only members whose hashes meet are read again, by their whole text and CRC.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "central_directory.h"
#include "platform/archive_names.h"

namespace outside {

class DirectoryTwins {
 public:
  // Reads the whole directory (which checks it); false with the failure when it is damaged.
  bool Find(const CentralDirectory& directory, OpenFailure* failure);

  // The member's twin mark; nullopt when no other member's name has the same text.
  std::optional<platform::NameTwin> Of(uint64_t member) const;

 private:
  std::vector<std::pair<uint64_t, platform::NameTwin>> marks_;  // by member
};

}  // namespace outside
