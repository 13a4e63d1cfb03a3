#include "central_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "zip_records.h"

namespace outside {
namespace {

using namespace zip_records;

constexpr unsigned kUnixFileType = 0170000;
constexpr unsigned kUnixSymlink = 0120000;
constexpr uint8_t kSystemUnix = 3;

// The end record lies within the last 64 KiB + 22 bytes when its comment ends the file; bytes
// written after it by other tools (signatures, padding) push it further back.
constexpr uint64_t kEndSearch = 65535 + end::kSize + 65536;

// Entries are read through a window of the directory this large; an entry is at most 46 bytes
// and three fields of 64 KiB.
constexpr size_t kWindow = 256 * 1024;
constexpr size_t kLargestEntry = central::kSize + 3 * 65535;
static_assert(kWindow >= kLargestEntry, "an entry must fit the window");

// One "PK\5\6" found in the tail, read as an end record.
struct EndCandidate {
  enum class Kind { kNone, kValid, kDisagrees };
  Kind kind = Kind::kNone;
  uint64_t offset = 0;
  uint64_t comment_length = 0;  // as stated
  ArchiveLayout layout;
};

uint64_t Field(std::string_view record, size_t at, int count) {
  return Little(record, at, count);
}

// The ZIP64 end record named by the locator before the end record, when there is a locator.
// nullopt when there is none; false in *ok when there is one that cannot be read.
std::optional<std::string> ReadZip64End(int fd, uint64_t end_offset, uint64_t* record_offset,
                                        bool* ok) {
  *ok = true;
  if (end_offset < zip64_locator::kSize) return std::nullopt;
  std::string locator(zip64_locator::kSize, '\0');
  if (!ReadExactly(fd, end_offset - zip64_locator::kSize, locator.data(), locator.size()) ||
      !locator.starts_with(kZip64LocatorSignature)) {
    return std::nullopt;
  }
  *record_offset = Field(locator, zip64_locator::kEndOffset, 8);
  std::string record(zip64_end::kSize, '\0');
  *ok = Field(locator, zip64_locator::kEndDisk, 4) == 0 &&
        Field(locator, zip64_locator::kDisks, 4) <= 1 &&
        end_offset >= zip64_locator::kSize + zip64_end::kSize &&
        *record_offset <= end_offset - zip64_locator::kSize - zip64_end::kSize &&
        ReadExactly(fd, *record_offset, record.data(), record.size()) &&
        record.starts_with(kZip64EndSignature) && Field(record, zip64_end::kDisk, 4) == 0 &&
        Field(record, zip64_end::kDirectoryDisk, 4) == 0 &&
        Field(record, zip64_end::kEntriesHere, 8) == Field(record, zip64_end::kEntries, 8);
  return record;
}

// A classic field agrees with its ZIP64 value when it escapes to it or holds the same value.
bool Agrees(uint64_t classic, uint64_t escape, uint64_t zip64) {
  return classic == escape || classic == zip64;
}

// Takes the directory's place and count from the ZIP64 end record; false when the classic end
// record says otherwise.
bool TakeZip64Values(std::string_view end, const std::string& record, ArchiveLayout* layout) {
  const uint64_t entries = Field(record, zip64_end::kEntries, 8);
  const uint64_t size = Field(record, zip64_end::kDirectorySize, 8);
  const uint64_t start = Field(record, zip64_end::kDirectoryOffset, 8);
  const bool agrees = Agrees(layout->entries, kEscape16, entries) &&
                      Agrees(Field(end, end::kEntriesHere, 2), kEscape16, entries) &&
                      Agrees(layout->directory_size, kEscape32, size) &&
                      Agrees(layout->directory_offset, kEscape32, start);
  layout->zip64 = true;
  layout->zip64_end = record;
  layout->entries = entries;
  layout->directory_size = size;
  layout->directory_offset = start;
  return agrees;
}

// The directory ends where the end records begin, and begins with an entry unless it is empty.
bool DirectoryInPlace(int fd, const ArchiveLayout& layout, uint64_t directory_end) {
  if (layout.directory_offset > directory_end ||
      directory_end - layout.directory_offset != layout.directory_size ||
      (layout.entries == 0) != (layout.directory_size == 0)) {
    return false;
  }
  char signature[4];
  return layout.entries == 0 || (layout.directory_size >= central::kSize &&
                                 ReadExactly(fd, layout.directory_offset, signature, 4) &&
                                 std::string_view(signature, 4) == kCentralSignature);
}

EndCandidate ReadEndCandidate(int fd, uint64_t file_size, uint64_t offset, std::string_view end) {
  EndCandidate candidate;
  candidate.offset = offset;
  candidate.comment_length = Field(end, end::kCommentLength, 2);
  ArchiveLayout& layout = candidate.layout;
  layout.file_size = file_size;
  layout.end_offset = offset;
  layout.entries = Field(end, end::kEntries, 2);
  layout.directory_size = Field(end, end::kDirectorySize, 4);
  layout.directory_offset = Field(end, end::kDirectoryOffset, 4);
  uint64_t directory_end = offset;
  bool agrees = true, zip64_ok = true;
  if (auto record = ReadZip64End(fd, offset, &layout.zip64_end_offset, &zip64_ok)) {
    if (!zip64_ok) return candidate;
    agrees = TakeZip64Values(end, *record, &layout);
    directory_end = layout.zip64_end_offset;
  } else if (Field(end, end::kDisk, 2) != 0 || Field(end, end::kDirectoryDisk, 2) != 0 ||
             Field(end, end::kEntriesHere, 2) != layout.entries) {
    return candidate;  // several disks
  }
  if (!DirectoryInPlace(fd, layout, directory_end)) return candidate;
  candidate.kind = agrees ? EndCandidate::Kind::kValid : EndCandidate::Kind::kDisagrees;
  return candidate;
}

// Every end record of the tail that could be the archive's, last first. *signatures counts every
// end record signature seen, readable or not.
std::vector<EndCandidate> FindEndCandidates(int fd, uint64_t file_size, int* signatures) {
  const uint64_t tail_size = std::min(file_size, kEndSearch);
  std::string tail(tail_size, '\0');
  std::vector<EndCandidate> found;
  if (!ReadExactly(fd, file_size - tail_size, tail.data(), tail.size())) return found;
  for (size_t at = tail.size() >= end::kSize ? tail.size() - end::kSize + 1 : 0; at-- > 0;) {
    if (tail[at] != 'P' || std::string_view(tail).substr(at, 4) != kEndSignature) continue;
    ++*signatures;
    const std::string_view end = std::string_view(tail).substr(at, end::kSize);
    EndCandidate candidate = ReadEndCandidate(fd, file_size, file_size - tail_size + at, end);
    if (candidate.kind == EndCandidate::Kind::kNone) continue;
    const uint64_t comment_start = candidate.offset + end::kSize;
    const uint64_t held = std::min(candidate.comment_length, file_size - comment_start);
    candidate.layout.comment = tail.substr(at + end::kSize, held);
    found.push_back(std::move(candidate));
  }
  return found;
}

// The archive's own end record among those found (last first). The usual archive has one, its
// comment ending the file; when several do (a whole ZIP file written at the end of the comment),
// the last one is taken, as other readers take it. When none does (bytes after the end record, a
// comment length that disagrees with the file), an end record inside another's stated comment is
// part of that comment, and what is left must be one end record: two could be read two ways.
std::optional<EndCandidate> ArchiveEnd(const std::vector<EndCandidate>& found) {
  for (const EndCandidate& candidate : found) {
    if (candidate.offset + end::kSize + candidate.comment_length == candidate.layout.file_size) {
      return candidate;
    }
  }
  // First in the file first, with the furthest end of a comment stated so far.
  std::optional<EndCandidate> outside_comments;
  int count = 0;
  uint64_t comments_end = 0;
  for (auto candidate = found.rbegin(); candidate != found.rend(); ++candidate) {
    if (candidate->offset >= comments_end) {
      outside_comments = *candidate;
      ++count;
    }
    comments_end =
        std::max(comments_end, candidate->offset + end::kSize + candidate->comment_length);
  }
  if (count != 1) return std::nullopt;
  return outside_comments;
}

bool StartsAsZip(int fd) {
  char signature[4];
  return ReadExactly(fd, 0, signature, 4) && std::string_view(signature, 4) == kLocalSignature;
}

}  // namespace

bool CentralEntry::IsSymlink() const {
  return made_by_system == kSystemUnix &&
         ((external_attributes >> 16) & kUnixFileType) == kUnixSymlink;
}

unsigned CentralEntry::UnixMode() const {
  return made_by_system == kSystemUnix ? (external_attributes >> 16) & 07777 : 0;
}

bool CentralEntry::IsReadOnly() const {
  if (external_attributes & 0x01) return true;
  const unsigned mode = UnixMode();
  return mode != 0 && (mode & S_IWUSR) == 0;
}

bool ReadExactly(int fd, uint64_t offset, void* buffer, size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    offset += got;
    size -= got;
  }
  return true;
}

bool ResolveZip64(std::string_view extra, uint64_t* const escaped[4]) {
  static constexpr int kWidths[4] = {8, 8, 8, 4};
  std::string_view values;
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint64_t id = Little(extra, at, 2), length = Little(extra, at + 2, 2);
    if (at + 4 + length > extra.size()) break;
    if (id == kZip64ExtraId) {
      values = extra.substr(at + 4, length);
      break;
    }
    at += 4 + length;
  }
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    if (!escaped[k]) continue;
    if (at + kWidths[k] > values.size()) return false;
    *escaped[k] = Little(values, at, kWidths[k]);
    at += kWidths[k];
  }
  return true;
}

bool ParseCentralEntry(std::string_view record, CentralEntry* entry, size_t* record_size) {
  if (record.size() < central::kSize || !record.starts_with(kCentralSignature)) return false;
  const size_t name_length = Field(record, central::kNameLength, 2);
  const size_t extra_length = Field(record, central::kExtraLength, 2);
  *record_size =
      central::kSize + name_length + extra_length + Field(record, central::kCommentLength, 2);
  if (*record_size > record.size()) return false;
  entry->record = record.substr(0, *record_size);
  entry->name = record.substr(central::kSize, name_length);
  entry->made_by_system = static_cast<uint8_t>(Field(record, central::kMadeBy + 1, 1));
  entry->flags = static_cast<uint16_t>(Field(record, central::kFlags, 2));
  entry->method = static_cast<uint16_t>(Field(record, central::kMethod, 2));
  entry->dos_time = static_cast<uint16_t>(Field(record, central::kTime, 2));
  entry->dos_date = static_cast<uint16_t>(Field(record, central::kDate, 2));
  entry->crc = static_cast<uint32_t>(Field(record, central::kCrc, 4));
  entry->comp_size = Field(record, central::kCompSize, 4);
  entry->size = Field(record, central::kSize32, 4);
  entry->local_offset = Field(record, central::kLocalOffset, 4);
  entry->external_attributes =
      static_cast<uint32_t>(Field(record, central::kExternalAttributes, 4));
  uint64_t disk = Field(record, central::kDiskStart, 2);
  uint64_t* const escaped[4] = {entry->size == kEscape32 ? &entry->size : nullptr,
                                entry->comp_size == kEscape32 ? &entry->comp_size : nullptr,
                                entry->local_offset == kEscape32 ? &entry->local_offset : nullptr,
                                disk == kEscape16 ? &disk : nullptr};
  if (escaped[0] || escaped[1] || escaped[2] || escaped[3]) {
    if (!ResolveZip64(record.substr(central::kSize + name_length, extra_length), escaped)) {
      return false;
    }
  }
  return disk == 0;
}

std::unique_ptr<CentralDirectory> CentralDirectory::Open(const std::string& host_path,
                                                         const std::string& shown,
                                                         OpenFailure* failure) {
  // Without blocking: a FIFO would wait for a writer.
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info;
  if (fd >= 0 && fstat(fd, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    close(fd);
    *failure = {ExitCode::kZipError, "Not a ZIP file: " + shown};
    return nullptr;
  }
  if (fd < 0 || fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = errno;
    if (fd >= 0) close(fd);
    *failure = fd >= 0 || error == ENOENT || error == ENOTDIR
                   ? OpenFailure{ExitCode::kFileNotFound, "ZIP file not found: " + shown}
                   : OpenFailure{ExitCode::kSevereZipError,
                                 "Cannot read " + shown + ": " + std::strerror(error)};
    return nullptr;
  }
  return FromDescriptor(fd, static_cast<uint64_t>(info.st_size), shown, failure);
}

std::unique_ptr<CentralDirectory> CentralDirectory::OpenDescriptor(int fd, const std::string& shown,
                                                                   OpenFailure* failure) {
  struct stat info;
  const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0 || fstat(own, &info) != 0) {
    *failure = {ExitCode::kSevereZipError, "Cannot read " + shown + ": " + std::strerror(errno)};
    if (own >= 0) close(own);
    return nullptr;
  }
  return FromDescriptor(own, static_cast<uint64_t>(info.st_size), shown, failure);
}

std::unique_ptr<CentralDirectory> CentralDirectory::FromDescriptor(int fd, uint64_t file_size,
                                                                   const std::string& shown,
                                                                   OpenFailure* failure) {
  int signatures = 0;
  const std::optional<EndCandidate> end = ArchiveEnd(FindEndCandidates(fd, file_size, &signatures));
  if (!end || end->kind != EndCandidate::Kind::kValid) {
    if (signatures > 0) {
      *failure = {ExitCode::kZipError, "ZIP file damaged: " + shown};
    } else if (StartsAsZip(fd)) {
      *failure = {ExitCode::kUnexpectedEnd, "Unexpected end of ZIP file: " + shown};
    } else {
      *failure = {ExitCode::kZipError, "Not a ZIP file: " + shown};
    }
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<CentralDirectory>(new CentralDirectory(fd, shown, end->layout));
}

CentralDirectory::~CentralDirectory() {
  close(fd_);
}

OpenFailure CentralDirectory::Damaged() const {
  return {ExitCode::kZipError, "ZIP file damaged: " + shown_};
}

bool CentralDirectory::ForEach(
    const std::function<void(uint64_t index, const CentralEntry&)>& visit,
    OpenFailure* failure) const {
  const uint64_t size = layout_.directory_size;
  std::string window(std::min<uint64_t>(size, kWindow), '\0');
  uint64_t window_start = 0;  // directory offset of window[0]
  size_t window_used = 0;
  uint64_t at = 0;  // directory offset of the next entry
  // Makes the window hold `length` bytes from `at` (the window is larger than any entry).
  const auto hold = [&](uint64_t length) {
    if (at + length <= window_start + window_used) return true;
    if (length > size - at) return false;
    window_start = at;
    window_used = std::min<uint64_t>(window.size(), size - at);
    return ReadExactly(fd_, layout_.directory_offset + at, window.data(), window_used);
  };
  CentralEntry entry;
  uint64_t index = 0;
  for (; index < layout_.entries; ++index) {
    if (!hold(central::kSize)) break;
    const std::string_view header = std::string_view(window).substr(at - window_start);
    if (!hold(central::kSize + Field(header, central::kNameLength, 2) +
              Field(header, central::kExtraLength, 2) +
              Field(header, central::kCommentLength, 2))) {
      break;
    }
    size_t record_size = 0;
    const std::string_view record =
        std::string_view(window).substr(at - window_start, window_start + window_used - at);
    if (!ParseCentralEntry(record, &entry, &record_size)) break;
    // Each term is within the file, so the sum cannot wrap.
    const uint64_t limit = layout_.directory_offset;
    if (entry.local_offset > limit || entry.comp_size > limit || entry.MinimumEnd() > limit) break;
    entry.entry_offset = at;
    visit(index, entry);
    at += record_size;
  }
  // Every entry counted and nothing after them: a directory that holds more or fewer entries
  // than its end record says could be read two ways.
  if (index == layout_.entries && at == size) return true;
  *failure = Damaged();
  return false;
}

bool CentralDirectory::ReadEntry(uint64_t entry_offset, CentralEntry* entry,
                                 std::string* name) const {
  char header[central::kSize];
  if (entry_offset > layout_.directory_size ||
      layout_.directory_size - entry_offset < central::kSize ||
      !ReadExactly(fd_, layout_.directory_offset + entry_offset, header, sizeof header)) {
    return false;
  }
  const std::string_view fixed(header, sizeof header);
  const size_t record_size = central::kSize + Field(fixed, central::kNameLength, 2) +
                             Field(fixed, central::kExtraLength, 2) +
                             Field(fixed, central::kCommentLength, 2);
  if (record_size > layout_.directory_size - entry_offset) return false;
  std::string record(record_size, '\0');
  size_t parsed_size = 0;
  if (!ReadExactly(fd_, layout_.directory_offset + entry_offset, record.data(), record.size()) ||
      !ParseCentralEntry(record, entry, &parsed_size)) {
    return false;
  }
  *name = entry->name;
  entry->name = *name;
  entry->record = {};
  entry->entry_offset = entry_offset;
  return true;
}

}  // namespace outside
