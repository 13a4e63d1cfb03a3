// The file LIST shows: read once, cut into display lines once.
//
// A line ends at LF (a CR before it is dropped). A line longer than kMaxLineBytes is shown as
// several display lines, so a binary file without line ends still scrolls by lines and no key
// ever walks megabytes of one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

class TextDocument {
 public:
  static constexpr size_t kMaxLineBytes = 4096;

  explicit TextDocument(std::string bytes);

  size_t line_count() const { return starts_.size(); }
  // The bytes of one display line, without its line end.
  std::string_view Line(size_t index) const;

 private:
  std::string bytes_;
  std::vector<uint64_t> starts_;  // where each display line begins
  std::vector<uint64_t> ends_;    // where it ends, before CR LF or LF
};

// A line as the screen shows it: tabs expanded to the next multiple of 8, every other byte a CP437
// cell (control characters show as their glyphs).
std::string ExpandTabs(std::string_view line);

}  // namespace outside
