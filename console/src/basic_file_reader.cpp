/*
 * Reads an open DOS file the way BASIC's LINE INPUT # and INPUT # do. Peek fills a 4096-byte
 * buffer on demand, and every parser looks one byte ahead through it and consumes with Take. A
 * Ctrl-Z byte or a failed read ends the data for good through two sticky flags. At the end the
 * readers report kDeviceIoError if a read failed and kInputPastEnd otherwise. ReadRest drains the
 * buffered bytes and then the rest of the file in 1 MiB blocks.
 */
#include "basic_file_reader.h"

namespace console {
namespace {

constexpr size_t kBlockSize = 4096;
constexpr size_t kBulkBlockSize = 1 << 20;
constexpr char kEndOfTextMarker = '\x1a';

bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}

}  // namespace

int FileReader::Peek() {
  if (ended_by_marker_) return -1;
  // The buffer is refilled only once it is used up; after a failed read no further read is tried,
  // so the end stays the end.
  if (position_ == buffer_.size()) {
    if (read_failed_) return -1;
    buffer_.resize(kBlockSize);
    position_ = 0;
    platform::DosResult<size_t> read = file_.Read(buffer_.data(), buffer_.size());
    read_failed_ = !read.ok();
    // A short read shrinks the buffer to the bytes that arrived; zero bytes means the end of the
    // file.
    buffer_.resize(read.ok() ? read.value : 0);
    if (buffer_.empty()) return -1;
  }
  // DOS text files may end with Ctrl-Z; a file read as text ends there, as DOS BASIC reads it.
  if (buffer_[position_] == kEndOfTextMarker) {
    // Once the marker is seen the flag stops every later Peek and ReadRest before the marker byte.
    ended_by_marker_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

bool FileReader::AtEnd() {
  return Peek() < 0;
}

void FileReader::TakeLineEnd() {
  int c = Peek();
  if (c == '\r') {
    Take();
    // CR LF is taken as one line end; a lone CR or LF also ends a line.
    if (Peek() == '\n') Take();
  } else if (c == '\n') {
    Take();
  }
}

FileError FileReader::ReadLine(std::string& line) {
  // The test comes before the clear, so at the end the caller's line keeps its old text; an empty
  // line in the file returns kNone with an empty text.
  if (AtEnd()) return read_failed_ ? FileError::kDeviceIoError : FileError::kInputPastEnd;
  line.clear();
  for (int c = Peek(); c >= 0 && !IsLineEnd(c); c = Peek()) {
    line += static_cast<char>(c);
    Take();
  }
  TakeLineEnd();
  return FileError::kNone;
}

bool FileReader::SkipToItem() {
  // Blank lines are skipped as well, so the INPUT # items of one read may span several lines.
  for (int c = Peek(); c == ' ' || IsLineEnd(c); c = Peek()) Take();
  return Peek() >= 0;
}

void FileReader::TakeItemEnd() {
  while (Peek() == ' ') Take();
  if (Peek() == ',') {
    Take();
  } else {
    TakeLineEnd();
  }
}

FileError FileReader::ReadStringItem(std::string& item, TrailingBlanks trailing) {
  if (!SkipToItem()) return read_failed_ ? FileError::kDeviceIoError : FileError::kInputPastEnd;
  item.clear();
  if (Peek() == '"') {
    Take();
    // A quoted item ends at its closing quote or at a line end; commas and blanks inside it are
    // kept, and it is never trimmed.
    for (int c = Peek(); c >= 0 && c != '"' && !IsLineEnd(c); c = Peek()) {
      item += static_cast<char>(c);
      Take();
    }
    if (Peek() == '"') {
      Take();
      // Text between the closing quote and the comma or line end is not part of any item.
      for (int c = Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = Peek()) Take();
    }
    TakeItemEnd();
    return FileError::kNone;
  }
  for (int c = Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = Peek()) {
    item += static_cast<char>(c);
    Take();
  }
  TakeItemEnd();
  // Leading blanks were already skipped; trailing ones are dropped only on request, so `AB  ,`
  // gives "AB".
  if (trailing == TrailingBlanks::kDropped) {
    size_t end = item.find_last_not_of(' ');
    item.erase(end == std::string::npos ? 0 : end + 1);
  }
  return FileError::kNone;
}

FileError FileReader::ReadIntegerItem(int& item) {
  if (!SkipToItem()) return read_failed_ ? FileError::kDeviceIoError : FileError::kInputPastEnd;
  std::string text;
  // A blank also ends the number, so "12 34" reads as 12 and then 34.
  for (int c = Peek(); c >= 0 && c != ',' && c != ' ' && !IsLineEnd(c); c = Peek()) {
    text += static_cast<char>(c);
    Take();
  }
  TakeItemEnd();
  size_t digits_from = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.empty()) {  // an empty field (",,") reads as 0, as BASIC reads it
    item = 0;
    return FileError::kNone;
  }
  // A lone "-" is a type mismatch, not zero.
  if (digits_from == text.size()) return FileError::kTypeMismatch;
  long value = 0;
  for (size_t i = digits_from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return FileError::kTypeMismatch;
    value = value * 10 + (text[i] - '0');
    // The check stops a long digit run before long could overflow; 32768 still passes here so that
    // "-32768" can be formed, while "32768" fails below.
    if (value > 32768) return FileError::kOverflow;
  }
  if (digits_from == 1) value = -value;
  if (value < -32768 || value > 32767) return FileError::kOverflow;
  item = static_cast<int>(value);
  return FileError::kNone;
}

FileError FileReader::ReadRest(std::string& bytes) {
  bytes.clear();
  if (ended_by_marker_) return FileError::kNone;
  // The unread buffered bytes come first; the emptied buffer means a later Peek reads from the
  // file again.
  bytes.assign(buffer_, position_);
  buffer_.clear();
  position_ = 0;
  while (!read_failed_) {
    const size_t had = bytes.size();
    bytes.resize(had + kBulkBlockSize);
    platform::DosResult<size_t> read = file_.Read(bytes.data() + had, kBulkBlockSize);
    read_failed_ = !read.ok();
    bytes.resize(had + (read.ok() ? read.value : 0));
    if (!read.ok() || read.value == 0) break;
  }
  // The bulk data is cut at its first Ctrl-Z, matching what Peek does byte by byte.
  if (const size_t marker = bytes.find(kEndOfTextMarker); marker != std::string::npos) {
    bytes.resize(marker);
    ended_by_marker_ = true;
  }
  // On failure bytes still holds what was read before it.
  return read_failed_ ? FileError::kDeviceIoError : FileError::kNone;
}

}  // namespace console
