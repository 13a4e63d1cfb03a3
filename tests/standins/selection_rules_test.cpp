// The rules by which names select members, on stored names and CRCs alone: listing names, whole
// stored names, patterns, names typed in UTF-8 or in another case, and what a listing name selects
// after other members (or its own) were deleted.
#include "selection_rules.h"

#include <gtest/gtest.h>

namespace outside {
namespace {

struct Stored {
  const char* name;
  uint32_t crc;
};

// Members 0-8 are the four ways names used to select more than was meant: the same last part,
// characters CP437 lacks, case, wildcards held by a name.
const std::vector<Stored> kArchive = {
    {"readme.txt", 1},                    // 0
    {"notes/readme.txt", 2},              // 1
    {"\xe6\x97\xa5\xe6\x9c\xac.txt", 3},  // 2  日本.txt
    {"\xe4\xb8\xad\xe5\x9b\xbd.txt", 4},  // 3  中国.txt
    {"Case.txt", 5},                      // 4
    {"case.TXT", 6},                      // 5
    {"a*b.txt", 7},                       // 6
    {"axb.txt", 8},                       // 7
    {"ab.txt", 9},                        // 8
    {"dup.txt", 10},                      // 9
    {"dup.txt", 11},                      // 10
    {"dup.txt", 11},                      // 11 (the same content again)
    {"docs/", 0},                         // 12
    {"caf\x82.txt", 12},                  // 13 CP437
    {"caf\xc3\xa9.txt", 13},              // 14 UTF-8: the same text as 13
    {"-opt", 14},                         // 15
};

// The archive without the members whose numbers are given, as after a delete.
class Archive {
 public:
  explicit Archive(std::vector<size_t> deleted = {}) {
    for (size_t i = 0; i < kArchive.size(); ++i) {
      if (std::find(deleted.begin(), deleted.end(), i) != deleted.end()) continue;
      original_.push_back(i);
      crcs_.push_back(kArchive[i].crc);
      names_.push_back(kArchive[i].name);
    }
  }
  // A member after those of kArchive (number kArchive.size()).
  void Add(const char* name, uint32_t crc) {
    original_.push_back(kArchive.size());
    names_.push_back(name);
    crcs_.push_back(crc);
  }
  MemberNames Names() const {
    return MemberNames(names_, [this](size_t i) { return crcs_[i]; });
  }
  // What a name selects, as numbers of kArchive.
  std::vector<size_t> Select(std::string_view name, Reach reach = Reach::kExact) const {
    std::vector<size_t> selected;
    for (size_t i : Names().Select(name, reach)) selected.push_back(original_[i]);
    return selected;
  }

 private:
  std::vector<size_t> original_;
  std::vector<uint32_t> crcs_;
  std::vector<std::string_view> names_;
};

using Members = std::vector<size_t>;

TEST(SelectionRules, ListingNamesOfTheArchive) {
  const char* expected[] = {
      "readme.txt",
      "notes/readme.txt",
      "^{65E5}^{672C}.txt",
      "^{4E2D}^{56FD}.txt",
      "Case.txt",
      "case.TXT",
      "a^2Ab.txt",
      "axb.txt",
      "ab.txt",
      "dup.txt^#0000000a",
      "dup.txt^#0000000b:1/2",
      "dup.txt^#0000000b:2/2",
      "docs/",
      "caf\x82.txt^#0000000c",
      "caf\x82.txt^#0000000d",
      "^2Dopt",
  };
  const Archive archive;
  const MemberNames names = archive.Names();
  for (size_t i = 0; i < names.count(); ++i) EXPECT_EQ(names.ListingName(i), expected[i]) << i;
}

TEST(SelectionRules, EachListingNameSelectsItsMemberAlone) {
  const Archive archive;
  const MemberNames names = archive.Names();
  for (size_t i = 0; i < names.count(); ++i) {
    const Members expected = names.IsDirectory(i) ? Members() : Members{i};
    EXPECT_EQ(archive.Select(names.ListingName(i)), expected) << names.ListingName(i);
    EXPECT_EQ(archive.Select(names.ListingName(i), Reach::kFoldingCase), expected) << i;
  }
}

TEST(SelectionRules, NamesGivenByHand) {
  struct Case {
    const char* name;
    Reach reach;
    Members selected;
  };
  const Case cases[] = {
      // No last part of a path, no case in a delete.
      {"readme.txt", Reach::kExact, {0}},
      {"README.TXT", Reach::kExact, {}},
      {"Case.txt", Reach::kExact, {4}},
      {"CASE.TXT", Reach::kExact, {}},
      // An extraction ignores case (and takes "\" for "/") for a name that selects nothing
      // exactly, and then only when one member fits.
      {"README.TXT", Reach::kFoldingCase, {0}},
      {"NOTES\\README.TXT", Reach::kFoldingCase, {1}},
      {"CASE.TXT", Reach::kFoldingCase, {}},
      {"case.TXT", Reach::kFoldingCase, {5}},
      {"DUP.TXT^#0000000A", Reach::kFoldingCase, {9}},
      // A stored name as written, when one member has it; a pattern otherwise.
      {"a*b.txt", Reach::kExact, {6}},
      {"a?b.txt", Reach::kExact, {6, 7}},
      {"??.txt", Reach::kExact, {2, 3, 8}},  // "?" is one character
      {"*.TXT", Reach::kExact, {5}},
      {"*.TXT", Reach::kFoldingCase, {5}},  // exactly, it already selects one
      {"notes/*", Reach::kExact, {1}},
      {"*.*", Reach::kExact, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}},
      {"-opt", Reach::kExact, {15}},
      // Twins: their text alone names none of them.
      {"dup.txt", Reach::kExact, {}},
      {"dup.txt", Reach::kFoldingCase, {}},
      {"dup.txt^#0000000b", Reach::kExact, {}},
      {"caf\x82.txt", Reach::kExact, {}},  // a listing name, though one of them is stored so
      {"docs/", Reach::kExact, {}},
      // Typed in a UTF-8 terminal: as the stored name, as the text of a name, as a listing name
      // the terminal showed.
      {"\xe6\x97\xa5\xe6\x9c\xac.txt", Reach::kExact, {2}},
      {"caf\xc3\xa9.txt", Reach::kExact, {14}},
      {"caf\xc3\xa9.txt^#0000000c", Reach::kExact, {13}},
      {"\xe6\x97\xa5*", Reach::kExact, {2}},
      {"CAF\xc3\x89.TXT^#0000000D", Reach::kFoldingCase, {}},  // É is no ASCII letter
  };
  const Archive archive;
  for (const Case& c : cases) {
    EXPECT_EQ(archive.Select(c.name, c.reach), c.selected)
        << c.name << (c.reach == Reach::kExact ? " exactly" : " folding case");
  }
}

TEST(SelectionRules, AListingNameKeepsItsMemberAfterOtherDeletesAndNamesNoOtherOnceItIsGone) {
  // A twin's CRC still names it when its twins are gone; its number only while they are all there.
  const Archive without_10({10});
  EXPECT_EQ(without_10.Select("dup.txt^#0000000a"), Members{9});
  EXPECT_EQ(without_10.Select("dup.txt^#0000000b:1/2"), Members{});
  EXPECT_EQ(without_10.Select("dup.txt^#0000000b:2/2"), Members{});
  EXPECT_EQ(without_10.Select("dup.txt^#0000000b"), Members{11});
  EXPECT_EQ(without_10.Names().ListingName(10), "dup.txt^#0000000b");

  const Archive one_left({9, 10});
  EXPECT_EQ(one_left.Names().ListingName(9), "dup.txt");
  EXPECT_EQ(one_left.Select("dup.txt^#0000000b"), Members{11});
  EXPECT_EQ(one_left.Select("dup.txt"), Members{11});

  // Names from the listing whose members were deleted select nothing, even where a pattern, a
  // stored name or a name without its path would find another member.
  Archive deleted({0, 2, 4, 6, 9});
  deleted.Add("dup.txt^#0000000a", 99);  // stored with a name that looks like member 9's
  for (const char* stale :
       {"readme.txt", "^{65E5}^{672C}.txt", "Case.txt", "a^2Ab.txt", "dup.txt^#0000000a"}) {
    EXPECT_EQ(deleted.Select(stale), Members{}) << stale;
  }
  for (const char* stale : {"readme.txt", "a^2Ab.txt", "dup.txt^#0000000a"}) {
    EXPECT_EQ(deleted.Select(stale, Reach::kFoldingCase), Members{}) << stale;
  }
  // An extraction still takes a name for the one member of that name in another case.
  EXPECT_EQ(deleted.Select("Case.txt", Reach::kFoldingCase), Members{5});
  EXPECT_EQ(deleted.Select("dup.txt^5E#0000000a"), Members{kArchive.size()});
}

TEST(SelectionRules, WildcardsStepOverWholeCharacters) {
  struct Case {
    const char* pattern;
    const char* text;
    bool fold;
    bool matches;
  };
  const Case cases[] = {
      {"*", "", false, true},
      {"*.*", "NOEXT", false, true},
      {"a*b*c", "aXbYbZc", false, true},
      {"a*b*c", "aXbYbZ", false, false},
      {"?.txt", "\xe6\x97\xa5.txt", false, true},
      {"??.txt", "\xe6\x97\xa5.txt", false, false},
      {"*?", "\xe6\x97\xa5", false, true},
      {"*\xe6\x97\xa5", "x\xe6\x97\xa5", false, true},
      {"R?ADME.TXT", "readme.txt", true, true},
      {"R?ADME.TXT", "readme.txt", false, false},
      {"R?ADME.TXT", "rADME.TXT", true, false},
      {"DOCS\\*", "docs/x", true, true},
      {"DOCS\\*", "DOCS/x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatches(c.pattern, c.text, c.fold), c.matches) << c.pattern << " " << c.text;
  }
}

}  // namespace
}  // namespace outside
