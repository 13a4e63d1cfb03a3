// SortEntries: keys of six characters, and the order its exact passes leave equal keys in.
#include "zobrik/sort_entries.h"

#include <gtest/gtest.h>

namespace zobrik {
namespace {

// Fills a Table indexed from 1 with the entries, sorts the first count() of them, and returns them
// in their new order.
std::vector<std::string> Sorted(std::vector<std::string> entries) {
  console::Table<std::string> table(static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) table[static_cast<int>(i) + 1] = entries[i];
  SortEntries(table, table.count());
  return std::vector<std::string>(table.begin(), table.end());
}

TEST(SortEntriesTest, KeysAndTheOrderOfEqualKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> in, out;
  };
  // Keys are six characters taken after any leading blanks, and they compare as unsigned bytes.
  // Entries with equal keys, such as README.TXT and README.DOC, are left in whatever order the
  // sorting passes produce.
  const Case cases[] = {
      {"equal keys found in this order stay so (gap 1, no exchange)",
       {"BACKUP2.ZIP", "BACKUP1.ZIP"},
       {"BACKUP2.ZIP", "BACKUP1.ZIP"}},
      {"A.ZIP's key 'A.ZIP ' is below AB.ZIP's: the full stop is below B",
       {"AB.ZIP      ", "A.ZIP       "},
       {"A.ZIP       ", "AB.ZIP      "}},
      {"leading blanks are not part of the key; a shorter key that begins the other is smaller",
       {"  B", "ABC", " AB"},
       {" AB", "ABC", "  B"}},
      {"character codes compare unsigned",
       {"\x82tude", "zebra", "Zebra"},
       {"Zebra", "zebra", "\x82tude"}},
      {"README.DOC and README.TXT are equal: the passes decide",
       {"README.TXT", "A.ZIP", "README.DOC", "B.ZIP", "README.BAK"},
       {"A.ZIP", "B.ZIP", "README.TXT", "README.DOC", "README.BAK"}},
      {"one entry", {"X"}, {"X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sorted(c.in), c.out);
  }
}

// The entries move with a permutation that a parallel table can follow.
TEST(SortEntriesTest, AParallelTableFollowsTheOrder) {
  console::Table<std::string> entries{"C", "A", "B"};
  console::Table<int> tags{3, 1, 2};
  // order[k] is the old index of the entry that now sits at position k. For C, A, B that gives {2,
  // 3, 1}.
  const std::vector<int> order = SortedOrder(entries, 3);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  // Tags follow the same permutation: position 1 takes tags[2] = 1, position 2 takes tags[3] = 2,
  // and position 3 takes tags[1] = 3.
  ApplyOrder(tags, order);
  EXPECT_EQ(std::vector<int>(tags.begin(), tags.end()), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace zobrik
