// What a run that selects members keeps of the central directory after reading it once: each
// member's stored name, CRC-32 and entry, and where in the archive its bytes lie. A member's full
// entry is read again only when the member is selected.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "central_directory.h"
#include "selection_rules.h"

namespace outside {

// Where a member lies in the archive: from its local header to at least its data's end.
struct MemberRange {
  uint64_t start = 0;
  uint64_t minimum_end = 0;
  uint32_t member = 0;
};

class MemberTable {
 public:
  // Reads the whole directory; nullptr with the failure when it is damaged.
  static std::unique_ptr<MemberTable> Read(const CentralDirectory& directory, OpenFailure* failure);

  size_t count() const { return records_.size(); }
  std::string_view Name(size_t member) const {
    return std::string_view(names_).substr(records_[member].name_at, records_[member].name_length);
  }
  uint32_t Crc(size_t member) const { return records_[member].crc; }
  // The member's whole entry, read again; false when it cannot be.
  bool Entry(size_t member, CentralEntry* entry, std::string* name) const;

  // The names, for selecting members and naming them; valid while this table lives.
  MemberNames Names() const;

  // Members by where they lie, first in the archive first.
  const std::vector<MemberRange>& Ranges() const { return ranges_; }
  // Two members whose bytes overlap (one's local header inside the other's data, or both at one
  // place), found from their entries alone; nullopt when each lies apart.
  std::optional<std::pair<size_t, size_t>> Overlap() const;
  // Where the bytes of the member at this place in Ranges() end: at the next member's local
  // header, or at the directory.
  uint64_t RangeEnd(size_t position) const;
  // The place in Ranges() of the member whose local header begins at `start`.
  size_t RangePosition(uint64_t start) const;

  const CentralDirectory& directory() const { return directory_; }

 private:
  struct Record {
    uint64_t name_at = 0;
    uint64_t entry_offset = 0;
    uint32_t crc = 0;
    uint32_t name_length = 0;
  };
  explicit MemberTable(const CentralDirectory& directory) : directory_(directory) {}

  const CentralDirectory& directory_;
  std::string names_;
  std::vector<Record> records_;
  std::vector<MemberRange> ranges_;
};

}  // namespace outside
