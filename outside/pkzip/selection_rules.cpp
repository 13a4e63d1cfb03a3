/*
 * Selects archive members from names typed by a user or read from a list file, using a MemberNames
 * view built once from the stored names and a CRC callback. The constructor gives each member a
 * text and groups members with equal text through an open-addressing hash table and a chain per
 * group. The text is the name itself when it is valid UTF-8; otherwise a converted copy is kept in
 * converted_. Select tries exact readings first and falls back to case-folded ones only for
 * Reach::kFoldingCase. Twin marks, which tell apart members sharing one text by CRC and order, are
 * computed per group on first use and cached.
 */
#include "selection_rules.h"

#include <algorithm>
#include <map>

#include "platform/cp437_unicode.h"

namespace outside {
namespace {

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Only ASCII letters fold, so high bytes must match exactly; a backslash folds to '/'.
char Folded(char c) {
  if (c == '\\') return '/';
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Folded(x) == Folded(y); });
}

// Where the UTF-8 character after the one at `at` begins.
size_t NextCharacter(std::string_view text, size_t at) {
  // Steps past the byte at `at`, then past any 10xxxxxx continuation bytes, stopping at the end of
  // the text.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) ++at;
  return at;
}

}  // namespace

// Classic matching with one backtracking point: linear in practice, never exponential. "*" and
// "?" step over whole UTF-8 characters, and every literal byte must be equal, so a match never
// starts or ends inside a character.
bool WildcardMatches(std::string_view pattern, std::string_view text, bool fold) {
  if (pattern == "*.*") pattern = "*";  // DOS reads it as every name, dotted or not
  size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      // '?' consumes a whole character: against "A" + two-byte é + "C", the pattern "A?C" moves t
      // from 1 to 3.
      t = NextCharacter(text, t);
    } else if (p < pattern.size() &&
               (fold ? Folded(pattern[p]) == Folded(text[t]) : pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // The star takes one more whole character, so `resume` never lands inside a multibyte
      // sequence.
      t = resume = NextCharacter(text, resume);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

MemberNames::MemberNames(std::vector<std::string_view> stored_names,
                         std::function<uint32_t(size_t)> crc)
    : stored_(std::move(stored_names)), crc_(std::move(crc)) {
  const size_t count = stored_.size();
  texts_.reserve(count);
  for (std::string_view name : stored_) {
    if (platform::IsValidUtf8(name)) {
      texts_.push_back(name);  // the text of a UTF-8 (or ASCII) name is the name itself
    } else {
      // The converted string stays in converted_, and texts_ holds a view of it.
      texts_.push_back(converted_.emplace_back(platform::StoredNameText(name)));
    }
  }
  // Slots are a power of two, at least 16 and at least twice the count, so the table is at most
  // half full and `& mask` works as a modulo. For 20 members, 16 becomes 32 and then 64.
  size_t slots = 16;
  while (slots < count * 2) slots *= 2;
  first_by_text_.assign(slots, kNone);
  first_same_.resize(count);
  next_same_.assign(count, kNone);
  group_size_.assign(count, 0);
  std::vector<uint32_t> last_same(count, kNone);
  const size_t mask = slots - 1;
  for (uint32_t i = 0; i < count; ++i) {
    size_t slot = std::hash<std::string_view>()(texts_[i]) & mask;
    // Linear probing goes on past slots that hold another text and stops at an empty slot or at
    // this text's group.
    while (first_by_text_[slot] != kNone && texts_[first_by_text_[slot]] != texts_[i]) {
      slot = (slot + 1) & mask;
    }
    // An empty slot means the text is new, and i starts its group.
    if (first_by_text_[slot] == kNone) first_by_text_[slot] = i;
    const uint32_t first = first_by_text_[slot];
    first_same_[i] = first;
    // last_same holds each group's tail, so appending keeps every chain in archive order;
    // group_size_ is counted at the group's first member.
    if (first != i) next_same_[last_same[first]] = i;
    last_same[first] = i;
    ++group_size_[first];
  }
}

uint32_t MemberNames::FirstWithText(std::string_view text) const {
  const size_t mask = first_by_text_.size() - 1;
  // This is the same probe as in the constructor, and it always ends because at least half the
  // slots stay empty. It returns kNone for an absent text, which ends a caller's chain loop at
  // once.
  for (size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask) {
    const uint32_t first = first_by_text_[slot];
    if (first == kNone || texts_[first] == text) return first;
  }
}

bool MemberNames::IsDirectory(size_t member) const {
  // Only a name ending in '/' is a directory entry; an empty name is not one.
  return !stored_[member].empty() && stored_[member].back() == '/';
}

std::vector<platform::NameTwin> TwinMarks(const std::vector<uint32_t>& crcs) {
  std::map<uint32_t, std::vector<size_t>> by_crc;
  // Positions are grouped by CRC. A CRC shared by k > 1 members numbers them 1..k with count k; a
  // unique CRC gets 0 and 0. For example, CRCs {X, Y, X} give {X,1,2}, {Y,0,0} and {X,2,2}.
  for (size_t i = 0; i < crcs.size(); ++i) by_crc[crcs[i]].push_back(i);
  std::vector<platform::NameTwin> marks(crcs.size());
  for (const auto& [crc, twins] : by_crc) {
    const int count = twins.size() > 1 ? static_cast<int>(twins.size()) : 0;
    for (size_t k = 0; k < twins.size(); ++k) {
      marks[twins[k]] = {crc, count > 0 ? static_cast<int>(k) + 1 : 0, count};
    }
  }
  return marks;
}

const platform::NameTwin& MemberNames::Twin(size_t member) const {
  const uint32_t first = first_same_[member];
  // Marks are computed for a whole text group the first time any member of it is asked for, and
  // kept in twins_, so the CRC callback runs once per member.
  if (twins_.empty()) {
    twins_.resize(count());
    twins_known_.resize(count());
  }
  if (!twins_known_[first]) {
    std::vector<uint32_t> group, crcs;
    // Walking the chain from its first member lists the group in archive order, which fixes the
    // twin numbers.
    for (uint32_t i = first; i != kNone; i = next_same_[i]) {
      group.push_back(i);
      crcs.push_back(crc_(i));
    }
    const std::vector<platform::NameTwin> marks = TwinMarks(crcs);
    for (size_t k = 0; k < group.size(); ++k) twins_[group[k]] = marks[k];
    twins_known_[first] = true;
  }
  return twins_[member];
}

std::string MemberNames::ListingName(size_t member) const {
  // A text no other member shares needs no twin mark, so none is computed.
  if (GroupSize(member) == 1) return platform::ListingName(texts_[member]);
  return platform::ListingName(texts_[member], Twin(member));
}

std::vector<size_t> MemberNames::Select(std::string_view name, Reach reach) const {
  std::vector<size_t> selected = SelectExactly(name);
  // Folding case is tried only when no exact reading selected anything.
  if (selected.empty() && reach == Reach::kFoldingCase) selected = SelectFoldingCase(name);
  return selected;
}

std::vector<size_t> MemberNames::SelectExactly(std::string_view name) const {
  // A name that parses as a listing name is read only as one; if that selects nothing, no other
  // reading is tried.
  if (const auto parts = platform::ParseListingName(name)) return ByListingName(*parts, false);
  // A whole stored name counts only when exactly one member has it.
  if (std::vector<size_t> one = ByStoredName(name); !one.empty()) return one;
  if (HasWildcard(name)) {
    // A pattern is first matched in its CP437 reading.
    std::vector<size_t> matched = ByPattern(platform::Cp437NameText(name), false);
    if (!matched.empty()) return matched;
  }
  // The readings below are only for valid UTF-8 with high bytes, as a terminal may deliver.
  if (!HasHighByte(name) || !platform::IsValidUtf8(name)) return {};
  if (const auto cp437 = platform::Cp437FromUtf8(name)) {
    if (const auto parts = platform::ParseListingName(*cp437)) return ByListingName(*parts, false);
  }
  // Otherwise the UTF-8 name is taken as a text without a twin mark, and then as a pattern.
  if (std::vector<size_t> one = ByListingName({std::string(name), std::nullopt}, false);
      !one.empty()) {
    return one;
  }
  return HasWildcard(name) ? ByPattern(name, false) : std::vector<size_t>();
}

std::vector<size_t> MemberNames::SelectFoldingCase(std::string_view name) const {
  // Reading 0 is the CP437 text. Reading 1, only for valid UTF-8 with high bytes, is the name as
  // typed.
  std::vector<std::string> readings = {platform::Cp437NameText(name)};
  if (HasHighByte(name) && platform::IsValidUtf8(name)) readings.emplace_back(name);
  for (size_t r = 0; r < readings.size(); ++r) {
    std::vector<size_t> selected;
    if (HasWildcard(name)) {
      selected = ByPattern(readings[r], true);
    } else if (r == 0) {
      selected = ByListingName(platform::ReadListingNameLoosely(name), true);
    } else {
      const auto cp437 = platform::Cp437FromUtf8(name);
      selected = ByListingName(cp437 ? platform::ReadListingNameLoosely(*cp437)
                                     : platform::ListingNameParts{readings[r], std::nullopt},
                               true);
    }
    // The first reading that selects anything is the result.
    if (!selected.empty()) return selected;
  }
  return {};
}

// The one member a listing name names: without a twin mark, the member whose name has that text
// while no other member's has; with one, the member of that text and CRC (and, for twins with
// the same CRC, of that number while their count is unchanged).
std::vector<size_t> MemberNames::ByListingName(const platform::ListingNameParts& parts,
                                               bool fold) const {
  std::vector<size_t> candidates;
  if (!fold) {
    // An exact lookup follows the hash group; a folded one scans every member, because the hash is
    // of the exact text.
    const uint32_t first = FirstWithText(parts.text);
    for (uint32_t i = first; i != kNone; i = next_same_[i]) candidates.push_back(i);
  } else {
    for (size_t i = 0; i < count(); ++i) {
      if (SameFolded(texts_[i], parts.text)) candidates.push_back(i);
    }
  }
  // Without a twin mark the text must be unique, so two members with that text select nothing.
  // Files then drops a directory entry.
  if (!parts.twin) return Files(candidates.size() == 1 ? candidates : std::vector<size_t>());
  std::vector<size_t> same_crc;
  for (size_t i : candidates) {
    if (crc_(i) == parts.twin->crc) same_crc.push_back(i);
  }
  const int number = parts.twin->number, twins = parts.twin->count;
  // A count of 0 marks a unique CRC, so exactly one candidate must have it.
  if (twins == 0) return Files(same_crc.size() == 1 ? same_crc : std::vector<size_t>());
  // Number k picks the k-th member with that CRC only while exactly `twins` members still share
  // it. A mark of 2 of 3 with three matches gives the second.
  if (static_cast<int>(same_crc.size()) != twins || number < 1 || number > twins) return {};
  return Files({same_crc[number - 1]});
}

std::vector<size_t> MemberNames::ByStoredName(std::string_view name) const {
  std::vector<size_t> found;
  // The scan stops at two hits, since a second one already empties the result.
  for (size_t i = 0; i < count() && found.size() < 2; ++i) {
    if (stored_[i] == name) found.push_back(i);
  }
  return Files(found.size() == 1 ? found : std::vector<size_t>());
}

std::vector<size_t> MemberNames::ByPattern(std::string_view pattern, bool fold) const {
  std::vector<size_t> matched;
  for (size_t i = 0; i < count(); ++i) {
    // Patterns never select directory entries.
    if (!IsDirectory(i) && WildcardMatches(pattern, texts_[i], fold)) matched.push_back(i);
  }
  return matched;
}

std::vector<size_t> MemberNames::Files(std::vector<size_t> members) const {
  // Every selection by name drops directory entries, so only files are returned.
  std::erase_if(members, [this](size_t i) { return IsDirectory(i); });
  return members;
}

}  // namespace outside
