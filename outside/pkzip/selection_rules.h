// Which members a name selects, by the archive's stored names alone (and the CRC-32 of members
// whose names have twins). The rules, in this order, for a name of the command line or a list file:
//
//   1. A name written the way the listing writes names (platform/archive_names.h) is a listing
//      name: it selects the member whose listing name it is, or nothing. Nothing else is tried for
//      it, so a name taken from a listing never becomes a pattern and names nothing once its
//      member is gone.
//   2. Another name selects the member whose whole stored name it is, byte for byte, when exactly
//      one member has that name.
//   3. A name holding "*" or "?" that selected nothing so far is a DOS pattern over whole names
//      ("*" any run, "?" one character, "*.*" every name).
//   4. A name that selected nothing, holds a byte above 127 and is valid UTF-8 (a name typed in a
//      UTF-8 terminal or written by hand) is read once more as UTF-8: as a listing name shown by
//      such a terminal, as the whole text of one member's name, as a pattern.
//   5. An extraction only: a name that selected nothing exactly is compared once more with ASCII
//      case and "\" versus "/" ignored, still as a whole name that must fit exactly one member (or
//      as a pattern): DOS users type names in upper case. A delete never does this.
//
// Nothing else selects: no name matches the last part of a path. Directory entries are never
// selected: members are extracted without their paths.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive_names.h"

namespace outside {

enum class Reach {
  kExact,        // a delete
  kFoldingCase,  // an extraction: rule 5 after the others
};

class MemberNames {
 public:
  // `stored_names` in archive order; the views must outlive this object. `crc` gives a member's
  // CRC-32 and is asked only about members whose names have twins.
  MemberNames(std::vector<std::string_view> stored_names, std::function<uint32_t(size_t)> crc);
  // Texts are views of the stored names or of strings held here: never copied, only moved.
  MemberNames(const MemberNames&) = delete;
  MemberNames& operator=(const MemberNames&) = delete;
  MemberNames(MemberNames&&) = default;

  size_t count() const { return stored_.size(); }
  bool IsDirectory(size_t member) const;
  // The text of the member's stored name (UTF-8).
  std::string_view Text(size_t member) const { return texts_[member]; }
  // The member's listing name (CP437).
  std::string ListingName(size_t member) const;

  // The members a name selects, in archive order.
  std::vector<size_t> Select(std::string_view name, Reach reach) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t GroupSize(size_t member) const { return group_size_[first_same_[member]]; }
  const platform::NameTwin& Twin(size_t member) const;
  std::vector<size_t> SelectExactly(std::string_view name) const;
  std::vector<size_t> SelectFoldingCase(std::string_view name) const;
  std::vector<size_t> ByListingName(const platform::ListingNameParts& parts, bool fold) const;
  std::vector<size_t> ByStoredName(std::string_view name) const;
  std::vector<size_t> ByPattern(std::string_view pattern, bool fold) const;
  std::vector<size_t> Files(std::vector<size_t> members) const;

  // The first member whose name has this text, kNone when none has.
  uint32_t FirstWithText(std::string_view text) const;

  std::vector<std::string_view> stored_;
  std::function<uint32_t(size_t)> crc_;
  // Views of the stored names, or of `converted_` for names whose text differs (CP437 names).
  std::vector<std::string_view> texts_;
  std::deque<std::string> converted_;
  std::vector<uint32_t> first_same_;  // the first member whose name has the same text
  std::vector<uint32_t> next_same_;   // the next such member, kNone after the last
  std::vector<uint32_t> group_size_;  // for a first member: how many members share its text
  // Open addressing over the texts' hashes: the first member of each text, kNone in a free slot.
  // A table of 32-bit slots keeps 65,535 names within a megabyte.
  std::vector<uint32_t> first_by_text_;
  mutable std::vector<platform::NameTwin> twins_;  // filled a group at a time, when first asked
  mutable std::vector<bool> twins_known_;
};

// The marks that tell twins apart (members whose names have the same text), in archive order,
// from their CRC-32s: twins with the same CRC as well are numbered among themselves.
std::vector<platform::NameTwin> TwinMarks(const std::vector<uint32_t>& crcs);

// DOS wildcard matching over UTF-8 text: "*" any run, "?" one character. With `fold`, ASCII case
// and "\" versus "/" are ignored.
bool WildcardMatches(std::string_view pattern, std::string_view text, bool fold);

}  // namespace outside
