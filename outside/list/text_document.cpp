#include "text_document.h"

#include <algorithm>
#include <cstring>

namespace outside {
namespace {

// While cutting through a mapped file, its pages are given back every this many bytes: End on a
// file of gigabytes keeps only a few megabytes of it in memory.
constexpr size_t kReleaseBytes = 2 * 1024 * 1024;

}  // namespace

TextDocument::TextDocument(std::string bytes) : owned_(std::move(bytes)), bytes_(owned_) {}

TextDocument::TextDocument(const MappedFile& file) : file_(&file), bytes_(file.bytes()) {}

TextDocument::Piece TextDocument::CutLine(size_t at) const {
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  // A line that fits ends, with its CR LF, within kMaxLineBytes + 2 bytes: no search goes further,
  // so a file without line ends is cut in steps of kMaxLineBytes.
  const size_t window = std::min(size - at, kMaxLineBytes + 2);
  const void* found = std::memchr(data + at, '\n', window);
  if (found != nullptr) {
    const size_t line_feed = static_cast<const char*>(found) - data;
    size_t end = line_feed;
    if (end > at && data[end - 1] == '\r') --end;
    if (end - at <= kMaxLineBytes) return {end, line_feed + 1};
  } else if (window <= kMaxLineBytes) {
    return {size, size};  // the last line, without a line end
  }
  return {at + kMaxLineBytes, at + kMaxLineBytes};
}

size_t TextDocument::CutUntil(size_t count, const std::function<bool()>& stop) {
  const size_t size = bytes_.size();
  const size_t first = lines_;
  while (next_ < size && (lines_ < count || next_ < kOpeningBytes)) {
    if (lines_ % kLinesPerMark == 0) {
      // A file cut short under the mapping reads as zeros from there on: nothing more to cut.
      if (lost()) break;
      if (stop && lines_ != first && lines_ % kLinesPerStopCheck == 0 && stop()) break;
      marks_.push_back(next_);
    }
    next_ = CutLine(next_).next;
    ++lines_;
    if (file_ != nullptr && next_ - released_ >= kReleaseBytes) {
      file_->Release(released_, next_);
      released_ = next_;
    }
  }
  return lines_;
}

std::string_view TextDocument::Line(size_t index) {
  if (index >= CutUntil(index + 1)) return {};
  // From the nearest mark, or from the line after the last one shown when that is nearer (a
  // screen asks for its lines in order).
  size_t line = index / kLinesPerMark * kLinesPerMark;
  size_t at = marks_[index / kLinesPerMark];
  if (cursor_line_ <= index && cursor_line_ > line) {
    line = cursor_line_;
    at = cursor_at_;
  }
  for (; line < index; ++line) at = CutLine(at).next;
  const Piece piece = CutLine(at);
  cursor_line_ = index + 1;
  cursor_at_ = piece.next;
  return bytes_.substr(at, piece.end - at);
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
