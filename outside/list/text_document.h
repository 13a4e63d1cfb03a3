// The text LIST shows, cut into display lines as far as the screen has needed them.
//
// A line ends at LF (a CR before it is dropped). A line longer than kMaxLineBytes is shown as
// several display lines, so a binary file without line ends still scrolls by lines and no key
// ever walks megabytes of one line.
//
// Lines are cut on demand: the first screen needs only the first lines, a page down the next
// ones, End all of them; the total is known once the cutting has reached the end of the file
// (which the first screen does for a file of up to kOpeningBytes). Only where every
// kLinesPerMark-th line begins is kept; the lines between are cut again when they are shown, so
// the index of a 100 MB file takes a few hundred kilobytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mapped_file.h"

namespace outside {

class TextDocument {
 public:
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kOpeningBytes = 64 * 1024;
  static constexpr size_t kLinesPerMark = 64;
  static constexpr size_t kLinesPerStopCheck = 64 * 1024;

  // Text held in memory.
  explicit TextDocument(std::string bytes);
  // A mapped file, read where lines are wanted; the file outlives the document.
  explicit TextDocument(const MappedFile& file);

  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  // Every line is cut: line_count() is the text's count of lines.
  bool complete() const { return next_ >= bytes_.size(); }
  // The lines cut so far.
  size_t line_count() const { return lines_; }
  // Cuts until at least `count` lines are known or the text ends; returns line_count(). A long
  // cut asks `stop` now and then (every kLinesPerStopCheck lines) and ends early when it says so.
  size_t CutUntil(size_t count, const std::function<bool()>& stop = nullptr);
  void CutAll(const std::function<bool()>& stop = nullptr) { CutUntil(SIZE_MAX, stop); }
  // The bytes of one display line, without its line end; empty past the last line.
  std::string_view Line(size_t index);
  // The mapped file was cut short while it was read: from some point on, what was read is zeros,
  // not text.
  bool lost() const { return file_ != nullptr && file_->shrank(); }

 private:
  struct Piece {
    size_t end;   // where the line's bytes end
    size_t next;  // where the next line begins
  };
  Piece CutLine(size_t at) const;

  std::string owned_;
  const MappedFile* file_ = nullptr;
  std::string_view bytes_;
  size_t lines_ = 0;           // lines cut
  size_t next_ = 0;            // where line lines_ begins
  size_t released_ = 0;        // the mapped pages before this are given back
  std::vector<size_t> marks_;  // where lines 0, kLinesPerMark, 2 * kLinesPerMark ... begin
  size_t cursor_line_ = 0;     // the line after the one Line() returned last,
  size_t cursor_at_ = 0;       // and where it begins
};

// A line as the screen shows it: tabs expanded to the next multiple of 8, every other byte a CP437
// cell (control characters show as their glyphs).
std::string ExpandTabs(std::string_view line);

}  // namespace outside
