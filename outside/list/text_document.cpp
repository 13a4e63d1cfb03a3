#include "text_document.h"

#include <cstring>

namespace outside {

TextDocument::TextDocument(std::string bytes) : bytes_(std::move(bytes)) {
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  size_t at = 0;
  while (at < size) {
    const void* found = std::memchr(data + at, '\n', size - at);
    const size_t line_end = found ? static_cast<const char*>(found) - data : size;
    size_t end = line_end;
    if (found && end > at && data[end - 1] == '\r') --end;
    do {
      const size_t piece = std::min(end - at, kMaxLineBytes);
      starts_.push_back(at);
      ends_.push_back(at + piece);
      at += piece;
    } while (at < end);
    at = found ? line_end + 1 : size;
  }
}

std::string_view TextDocument::Line(size_t index) const {
  if (index >= starts_.size()) return {};
  return std::string_view(bytes_).substr(starts_[index], ends_[index] - starts_[index]);
}

std::string ExpandTabs(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (char c : line) {
    if (c == '\t') {
      shown.append(8 - shown.size() % 8, ' ');
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace outside
