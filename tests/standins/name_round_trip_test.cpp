// The round trip ZOBRIK makes, on random archives: list with PKZIP -v, read the report with
// ZOBRIK's parser, tag a random subset, write their names into the list file, delete with
// PKZIP -d. Exactly the untagged members must stay, in their order, and the same delete again must
// select nothing. Names are drawn from every kind that once selected the wrong members: the same
// last part under several paths, the same whole name, names differing in case, characters CP437
// lacks, CP437 bytes, wildcards, commas, blanks, a leading "-" or "@", control characters, "^"
// and look-alikes of a twin mark, long names.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "child_process.h"
#include "host_files.h"
#include "listing_report.h"
#include "platform/cp437_unicode.h"
#include "python_zip.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

class NameMaker {
 public:
  explicit NameMaker(unsigned seed) : random_(seed) {}

  std::vector<StoredMember> Archive(size_t count) {
    std::vector<StoredMember> members;
    while (members.size() < count) {
      const int kind = Below(14);
      if (kind == 13 && !members.empty()) {
        // The same name again, with the same content (the same CRC) or another.
        StoredMember twin = members[Below(members.size())];
        if (Below(2) == 0) twin.content = Content(members.size());
        members.push_back(twin);
      } else if (kind == 12 && !members.empty()) {
        members.push_back({FlipCase(members[Below(members.size())].name), Content(members.size())});
      } else {
        members.push_back({Name(kind), Content(members.size())});
      }
    }
    return members;
  }

  // Each member tagged with a probability of its own for this archive; at least one.
  std::vector<bool> Tags(size_t count) {
    const size_t percent = 10 + Below(81);
    std::vector<bool> tags(count);
    for (size_t i = 0; i < count; ++i) tags[i] = Below(100) < percent;
    tags[Below(count)] = true;
    return tags;
  }

  size_t Below(size_t bound) {
    return std::uniform_int_distribution<size_t>(0, bound - 1)(random_);
  }

 private:
  std::string Word() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";
    std::string word;
    for (size_t n = 1 + Below(10); n > 0; --n) word += kLetters[Below(sizeof kLetters - 1)];
    return word;
  }

  std::string Letters() {
    // Greek, Cyrillic, CJK, emoji, letters CP437 has, box drawing (CP437 has some).
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x3b1, 0x3c9},     {0x410, 0x44f}, {0x4e00, 0x4fff},
        {0x1f600, 0x1f64f}, {0xe0, 0xff},   {0x2500, 0x257f}};
    std::string text;
    for (size_t n = 1 + Below(6); n > 0; --n) {
      const auto [first, last] = kRanges[Below(std::size(kRanges))];
      platform::AppendUtf8(text, first + static_cast<char32_t>(Below(last - first + 1)));
    }
    return text;
  }

  std::string Insert(std::string word, std::string piece) {
    return word.insert(Below(word.size() + 1), piece);
  }

  std::string Name(int kind) {
    static const char* kLastParts[] = {"readme.txt", "notes.txt", "Case.txt", "a*b.txt"};
    switch (kind) {
      case 0: return Word();
      case 1: return "d" + std::to_string(Below(4)) + "/" + kLastParts[Below(4)];
      case 2: return kLastParts[Below(4)];
      case 3: return Letters() + ".txt";
      case 4: return Insert(Word(), Below(2) ? "*" : "?");
      case 5: return Word() + "," + Word();
      case 6:
        return std::string(Below(3), ' ') + Word() + " " + Word() +
               std::string(Below(3), Below(2) ? ' ' : '\t');
      case 7: return (Below(2) ? "-" : "@") + Word();
      case 8:
        return Insert(Word(), std::string(1, Below(2) ? static_cast<char>(1 + Below(31)) : '\x7f'));
      case 9: return std::string(150 + Below(51), 'x');
      case 10: return Insert(Word(), std::string(1, static_cast<char>(0x80 + Below(128))));
      default: return Word() + (Below(2) ? "^#0000000" + std::to_string(Below(10)) : "^41");
    }
  }

  std::string FlipCase(std::string name) {
    for (char& c : name) {
      if (std::isalpha(static_cast<unsigned char>(c))) c ^= 0x20;
    }
    return name;
  }

  std::string Content(size_t number) {
    return "member " + std::to_string(number) + " " + std::to_string(random_()) + "\n";
  }

  std::mt19937 random_;
};

struct Kept {
  std::string name;
  uint32_t crc;
  bool operator==(const Kept&) const = default;
};

// Read back by libzip, a reader other than the stand-ins' own, with its consistency check (which
// refuses two members of one name, so such an archive is read without it).
std::vector<Kept> ReadBack(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive && error == ZIP_ER_EXISTS) archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  EXPECT_TRUE(archive) << "libzip error " << error;
  std::vector<Kept> kept;
  for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat);
    kept.push_back({zip_get_name(archive, i, ZIP_FL_ENC_RAW), stat.crc});
  }
  if (archive) zip_discard(archive);
  return kept;
}

class NameRoundTrip : public ::testing::Test {
 protected:
  NameRoundTrip() {
    std::string path = "/tmp/standins-names-XXXXXX";
    folder_ = mkdtemp(path.data());
  }
  ~NameRoundTrip() override { fs::remove_all(folder_); }

  ChildResult Pkzip(std::vector<std::string> args) {
    return RunChild({std::string(VORB_BIN_DIR) + "/pkzip", std::move(args), folder_, "", -1});
  }

  std::string folder_;
};

TEST_F(NameRoundTrip, DeletingTheMembersTaggedOnTheListingLeavesExactlyTheOthers) {
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    NameMaker maker(seed);
    const std::vector<StoredMember> members = maker.Archive(seed <= 4 ? 300 : 1 + maker.Below(300));
    const ChildResult made = MakeZipWithPython(folder_, "R.ZIP", members);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::vector<Kept> before = ReadBack(folder_ + "/R.ZIP");
    ASSERT_EQ(before.size(), members.size());

    const ChildResult listing = Pkzip({"-v", "R.ZIP"});
    ASSERT_EQ(listing.exit_code, 0) << listing.err;
    const std::vector<std::string> names = ListedNames(listing.out);
    ASSERT_EQ(names.size(), members.size()) << "every member is listed once";
    const std::vector<bool> tags = maker.Tags(members.size());
    std::vector<size_t> tagged;
    std::vector<Kept> expected;
    for (size_t i = 0; i < members.size(); ++i) {
      if (tags[i]) tagged.push_back(i + 1);
      if (!tags[i]) expected.push_back(before[i]);
    }
    std::ofstream(folder_ + "/ZBLST$.LS$", std::ios::binary) << ListFileFor(listing.out, tagged);

    const ChildResult removed = Pkzip({"-d", "R.ZIP", "@ZBLST$.LS$"});
    ASSERT_EQ(removed.exit_code, 0) << removed.err;
    EXPECT_EQ(ReadBack(folder_ + "/R.ZIP"), expected);
    if (!expected.empty()) {
      const ChildResult test = RunChild({"unzip", {"-tqq", "R.ZIP"}, folder_, "", -1});
      EXPECT_EQ(test.exit_code, 0) << test.out << test.err;
    }

    const std::string after = testing_support::ReadWholeFile(folder_ + "/R.ZIP");
    EXPECT_EQ(Pkzip({"-d", "R.ZIP", "@ZBLST$.LS$"}).exit_code, 11) << "the same delete again";
    EXPECT_EQ(testing_support::ReadWholeFile(folder_ + "/R.ZIP"), after);
  }
}

}  // namespace
}  // namespace standins_test
