// The sort of the archive list and the contents list: a shell sort with a halving gap and a
// shrinking pass limit, on keys of six characters. Entries with equal keys end in the order these
// exact passes leave them, so the passes are kept as they are; the keys are made once per entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/table.h"

namespace zobrik {

// An entry's key: its first six characters with leading blanks removed.
std::string_view SortKey(std::string_view entry);

// The order SortEntries gives entries 1..n: element k - 1 is the index (1-based) of the entry
// that ends at position k.
std::vector<int> SortedOrder(const console::Table<std::string>& table, int n);

// Puts entries 1..order.size() in the given order (as SortedOrder gives it).
template <class T>
void ApplyOrder(console::Table<T>& table, const std::vector<int>& order) {
  std::vector<T> moved;
  moved.reserve(order.size());
  for (int from : order) moved.push_back(std::move(table[from]));
  for (size_t k = 0; k < moved.size(); ++k) table[static_cast<int>(k) + 1] = std::move(moved[k]);
}

// Sorts entries 1..n of the table in place, ascending by key.
void SortEntries(console::Table<std::string>& table, int n);

}  // namespace zobrik
