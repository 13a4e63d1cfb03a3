#include "zobrik/sort_entries.h"

namespace zobrik {

std::string_view SortKey(std::string_view entry) {
  entry = entry.substr(0, 6);
  const size_t start = entry.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : entry.substr(start);
}

std::vector<int> SortedOrder(const console::Table<std::string>& table, int n) {
  // order[p] is the entry at position p + 1; keys[p] its key. Both move together, so each key is
  // made once. string_view compares as unsigned characters, a prefix before the longer key.
  std::vector<int> order(n);
  std::vector<std::string_view> keys(n);
  for (int p = 0; p < n; ++p) {
    order[p] = p + 1;
    keys[p] = SortKey(table[p + 1]);
  }
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    int last = 0;
    do {
      last = 0;
      for (int i = 1; i <= limit; ++i) {
        if (keys[i - 1] > keys[i - 1 + gap]) {
          std::swap(keys[i - 1], keys[i - 1 + gap]);
          std::swap(order[i - 1], order[i - 1 + gap]);
          last = i;
        }
      }
      limit = last - gap;
    } while (last != 0);
  }
  return order;
}

void SortEntries(console::Table<std::string>& table, int n) {
  ApplyOrder(table, SortedOrder(table, n));
}

}  // namespace zobrik
