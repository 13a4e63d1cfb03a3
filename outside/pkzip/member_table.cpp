/*
 * Reads every central directory entry once and keeps a snapshot of it. All names are stored end to
 * end in one string, each member keeps its offset, length, entry offset and CRC, and the byte
 * ranges are sorted by local header offset. Entry rereads one entry and checks it against the
 * snapshot, Names builds the selection view, and Overlap, RangeEnd and RangePosition work on the
 * sorted ranges. The table holds a reference to the directory, so the directory must outlive it.
 */
#include "member_table.h"

#include <algorithm>

namespace outside {

std::unique_ptr<MemberTable> MemberTable::Read(const CentralDirectory& directory,
                                               OpenFailure* failure) {
  std::unique_ptr<MemberTable> table(new MemberTable(directory));
  const uint64_t count = directory.count();
  // Each entry is at least 46 bytes: a count the directory cannot hold is refused below before
  // anything this large is made.
  if (count > directory.layout().directory_size / 46) {
    *failure = directory.Damaged();
    return nullptr;
  }
  table->records_.reserve(count);
  table->ranges_.reserve(count);
  const bool read = directory.ForEach(
      [&](uint64_t index, const CentralEntry& entry) {
        // name_at is the current length of names_, which is where this name begins once it is
        // appended.
        table->records_.push_back({table->names_.size(), entry.entry_offset, entry.crc,
                                   static_cast<uint32_t>(entry.name.size())});
        table->names_ += entry.name;
        table->ranges_.push_back(
            {entry.local_offset, entry.MinimumEnd(), static_cast<uint32_t>(index)});
      },
      failure);
  if (!read) return nullptr;
  // stable_sort keeps members that start at one offset in directory order; is_sorted skips the
  // sort for the common already-ordered archive.
  auto by_start = [](const MemberRange& a, const MemberRange& b) { return a.start < b.start; };
  if (!std::is_sorted(table->ranges_.begin(), table->ranges_.end(), by_start)) {
    std::stable_sort(table->ranges_.begin(), table->ranges_.end(), by_start);
  }
  return table;
}

bool MemberTable::Entry(size_t member, CentralEntry* entry, std::string* name) const {
  // The reread entry must match the snapshot's CRC and name, so a directory that changed since it
  // was read makes the call fail.
  return directory_.ReadEntry(records_[member].entry_offset, entry, name) &&
         entry->crc == records_[member].crc && *name == Name(member);
}

MemberNames MemberTable::Names() const {
  std::vector<std::string_view> names(count());
  for (size_t i = 0; i < names.size(); ++i) names[i] = Name(i);
  // The views point into names_ and the CRC callback captures this, so the MemberNames must not
  // outlive the table.
  return MemberNames(std::move(names), [this](size_t i) { return Crc(i); });
}

std::optional<std::pair<size_t, size_t>> MemberTable::Overlap() const {
  // Checking neighbours is enough. If member j starts before member i ends, with i before j, then
  // member i+1 starts no later than j, so i and i+1 overlap too.
  for (size_t k = 0; k + 1 < ranges_.size(); ++k) {
    if (ranges_[k + 1].start < ranges_[k].minimum_end) {
      return std::make_pair<size_t, size_t>(ranges_[k].member, ranges_[k + 1].member);
    }
  }
  return std::nullopt;
}

uint64_t MemberTable::RangeEnd(size_t position) const {
  // The last range ends where the central directory begins.
  return position + 1 < ranges_.size() ? ranges_[position + 1].start
                                       : directory_.layout().directory_offset;
}

size_t MemberTable::RangePosition(uint64_t start) const {
  // lower_bound gives the first range starting at or after `start`. If none starts exactly there,
  // the result is the next range's position or ranges_.size().
  const auto found = std::lower_bound(
      ranges_.begin(), ranges_.end(), start,
      [](const MemberRange& range, uint64_t value) { return range.start < value; });
  return static_cast<size_t>(found - ranges_.begin());
}

}  // namespace outside
