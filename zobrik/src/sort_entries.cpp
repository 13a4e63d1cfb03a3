#include "zobrik/sort_entries.h"

#include <cstdint>

namespace zobrik {

std::string_view SortKey(std::string_view entry) {
  entry = entry.substr(0, 6);
  const size_t start = entry.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : entry.substr(start);
}

namespace {

// A key of at most six characters as one number that orders as the key does: its characters from
// the top byte down, zero bytes after them, and its length in the lowest byte. Where two keys first
// differ, a character above a shorter key's zero fill is greater, as is a longer key when one key
// begins the other.
uint64_t PackedKey(std::string_view key) {
  uint64_t packed = 0;
  for (size_t i = 0; i < 6; ++i) {
    const uint64_t byte = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
    packed = (packed << 8) | byte;
  }
  return (packed << 8) | key.size();
}

}  // namespace

std::vector<int> SortedOrder(const console::Table<std::string>& table, int n) {
  // order[p] is the entry at position p + 1; keys[p] its key. Both move together, so each key is
  // made once.
  std::vector<int> order(n);
  std::vector<uint64_t> keys(n);
  for (int p = 0; p < n; ++p) {
    order[p] = p + 1;
    keys[p] = PackedKey(SortKey(table[p + 1]));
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
