/*
 * Marks the members whose names share their text with another member's, in two passes over the
 * central directory so that only the names under suspicion are held whole. The first pass keeps
 * one hash per member; only hashes met more than once lead to a second pass, which groups the
 * suspects by their full stored-name text. Each group of two or more members gets its marks from
 * TwinMarks over the members' CRCs. The marks are kept sorted by member so that Of can search
 * them.
 */
#include "directory_twins.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "platform/cp437_unicode.h"
#include "selection_rules.h"

namespace outside {
namespace {

uint64_t TextHash(std::string_view name) {
  if (platform::IsValidUtf8(name)) return std::hash<std::string_view>()(name);
  return std::hash<std::string>()(platform::StoredNameText(name));
}

struct Candidate {
  uint32_t crc = 0;
  uint64_t member = 0;
};

}  // namespace

bool DirectoryTwins::Find(const CentralDirectory& directory, OpenFailure* failure) {
  marks_.clear();
  // A central directory entry is at least 46 bytes, so more members than that fit are refused
  // before any reading; a 460-byte directory allows at most 10.
  if (directory.count() > directory.layout().directory_size / 46) {
    *failure = directory.Damaged();
    return false;
  }
  // One hash per member, in the order ForEach visits them; the second pass looks them up by the
  // index it reports.
  std::vector<uint64_t> hashes;
  hashes.reserve(directory.count());
  const bool read = directory.ForEach(
      [&](uint64_t, const CentralEntry& entry) { hashes.push_back(TextHash(entry.name)); },
      failure);
  if (!read) return false;
  std::vector<uint64_t> met = hashes;
  std::sort(met.begin(), met.end());
  std::vector<uint64_t> shared;
  // Keeps each hash met two or more times, once each; since met is sorted, shared comes out
  // sorted, as the binary search below needs.
  for (size_t i = 1; i < met.size(); ++i) {
    if (met[i] == met[i - 1] && (shared.empty() || shared.back() != met[i])) {
      shared.push_back(met[i]);
    }
  }
  // No hash is shared, so no two names can have the same text: marks_ stays empty and Of answers
  // nullopt for every member.
  if (shared.empty()) return true;
  // By whole text: two texts of the same hash are no twins.
  std::map<std::string, std::vector<Candidate>> groups;
  const bool reread = directory.ForEach(
      [&](uint64_t index, const CentralEntry& entry) {
        if (std::binary_search(shared.begin(), shared.end(), hashes[index])) {
          groups[platform::StoredNameText(entry.name)].push_back({entry.crc, index});
        }
      },
      failure);
  if (!reread) return false;
  for (const auto& [text, members] : groups) {
    // A member alone under its text only shared a hash with a different text.
    if (members.size() < 2) continue;
    std::vector<uint32_t> crcs;
    for (const Candidate& member : members) crcs.push_back(member.crc);
    // One mark per member of the group, in the order of crcs, which is the order of members.
    const std::vector<platform::NameTwin> marks = TwinMarks(crcs);
    for (size_t k = 0; k < members.size(); ++k) marks_.emplace_back(members[k].member, marks[k]);
  }
  // Marks of all groups together, ordered by member index for the lower_bound in Of.
  std::sort(marks_.begin(), marks_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

std::optional<platform::NameTwin> DirectoryTwins::Of(uint64_t member) const {
  if (marks_.empty()) return std::nullopt;
  const auto found =
      std::lower_bound(marks_.begin(), marks_.end(), member,
                       [](const auto& mark, uint64_t value) { return mark.first < value; });
  if (found == marks_.end() || found->first != member) return std::nullopt;
  return found->second;
}

}  // namespace outside
