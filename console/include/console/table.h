// A table with BASIC bounds: entries lower()..upper(), usually 1..n. The programs' lists are
// 1-based tables of texts (entry 0 unused) and 1-based tag tables.
#pragma once

#include <cassert>
#include <initializer_list>
#include <vector>

namespace console {

template <class T>
class Table {
 public:
  // An empty table: upper() is below lower().
  Table() = default;
  // Entries lower..upper, each a default T.
  explicit Table(int upper, int lower = 1) : lower_(lower), entries_(Size(lower, upper)) {}
  // Entries 1..n holding the given values.
  Table(std::initializer_list<T> values) : lower_(1), entries_(values) {}

  int lower() const { return lower_; }
  int upper() const { return lower_ + static_cast<int>(entries_.size()) - 1; }
  // Number of entries from 1 to upper() (the n of a 1-based list).
  int count() const { return upper() < 1 ? 0 : upper(); }

  T& operator[](int index) {
    assert(index >= lower_ && index <= upper());
    return entries_[index - lower_];
  }
  const T& operator[](int index) const {
    assert(index >= lower_ && index <= upper());
    return entries_[index - lower_];
  }

  // REDIM: entries lower..upper, all reset to a default T.
  void Redim(int upper, int lower = 1) {
    lower_ = lower;
    entries_.assign(Size(lower, upper), T{});
  }
  void Append(T value) { entries_.push_back(std::move(value)); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static size_t Size(int lower, int upper) { return upper < lower ? 0 : upper - lower + 1; }

  int lower_ = 1;
  std::vector<T> entries_;
};

}  // namespace console
