#include "archive_check.h"

#include <algorithm>

#include "local_header.h"

namespace outside {
namespace {

// Where each member's bytes must end: at the next member's local header, or at the directory.
// Members usually lie in directory order, and then the next is the next kept one.
class NextStarts {
 public:
  NextStarts(const std::vector<KeptMember>& kept, uint64_t directory_offset)
      : kept_(kept), directory_offset_(directory_offset) {
    const auto by_offset = [](const KeptMember& a, const KeptMember& b) {
      return a.local_offset < b.local_offset;
    };
    if (std::is_sorted(kept.begin(), kept.end(), by_offset)) return;
    starts_.reserve(kept.size());
    for (const KeptMember& member : kept) starts_.push_back(member.local_offset);
    std::sort(starts_.begin(), starts_.end());
  }
  // False when two members begin at one place.
  bool Apart() const {
    const auto same = [](const KeptMember& a, const KeptMember& b) {
      return a.local_offset == b.local_offset;
    };
    return starts_.empty() ? std::adjacent_find(kept_.begin(), kept_.end(), same) == kept_.end()
                           : std::adjacent_find(starts_.begin(), starts_.end()) == starts_.end();
  }
  // For the member at `index` in the directory.
  uint64_t After(size_t index) const {
    if (starts_.empty()) {
      return index + 1 < kept_.size() ? kept_[index + 1].local_offset : directory_offset_;
    }
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), kept_[index].local_offset);
    return next == starts_.end() ? directory_offset_ : *next;
  }

 private:
  const std::vector<KeptMember>& kept_;
  std::vector<uint64_t> starts_;  // sorted, when the members are out of directory order
  uint64_t directory_offset_;
};

bool AsKept(const CentralEntry& entry, const KeptMember& kept, const MemberTable& old_table) {
  return entry.name == old_table.Name(kept.member) && entry.crc == old_table.Crc(kept.member) &&
         entry.size == kept.size && entry.comp_size == kept.comp_size &&
         entry.local_offset == kept.local_offset;
}

}  // namespace

bool NewArchiveReadsBack(int fd, const MemberTable& old_table,
                         const std::vector<KeptMember>& kept) {
  OpenFailure failure;
  const auto directory = CentralDirectory::OpenDescriptor(fd, "", &failure);
  if (!directory || directory->count() != kept.size()) return false;
  const NextStarts next(kept, directory->layout().directory_offset);
  if (!next.Apart()) return false;
  LocalHeaderReader headers(directory->fd());
  bool agrees = true;
  uint64_t data_offset = 0;
  const bool read = directory->ForEach(
      [&](uint64_t index, const CentralEntry& entry) {
        agrees = agrees && AsKept(entry, kept[index], old_table) &&
                 headers.Check(entry, next.After(index), &data_offset);
      },
      &failure);
  return read && agrees;
}

}  // namespace outside
