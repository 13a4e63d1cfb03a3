#include "local_header.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "zip_records.h"

namespace outside {
namespace {

using namespace zip_records;

// `size` bytes of the file at `offset`, valid until the next call; nullopt when the file does not
// hold them.
using BytesAt = std::function<std::optional<std::string_view>(uint64_t offset, size_t size)>;

// Bytes read at once where members lie close together, and for a header read alone.
constexpr size_t kWindow = 64 << 10;
constexpr size_t kLoneHeader = 512;

// Reads up to `size` bytes at `offset`: fewer at the end of the file or on an error.
size_t ReadUpTo(int fd, uint64_t offset, char* out, size_t size) {
  size_t total = 0;
  while (total < size) {
    const ssize_t got = pread(fd, out + total, size - total, static_cast<off_t>(offset + total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  return total;
}

bool CheckHeader(const BytesAt& bytes_at, const CentralEntry& entry, uint64_t limit,
                 uint64_t* data_offset) {
  const std::optional<std::string_view> header = bytes_at(entry.local_offset, local::kSize);
  if (!header || !header->starts_with(kLocalSignature)) return false;
  const size_t name_length = Little(*header, local::kNameLength, 2);
  const size_t extra_length = Little(*header, local::kExtraLength, 2);
  const uint64_t flags = Little(*header, local::kFlags, 2);
  const uint64_t crc = Little(*header, local::kCrc, 4);
  uint64_t size = Little(*header, local::kSize32, 4),
           comp_size = Little(*header, local::kCompSize, 4);
  if (name_length != entry.name.size() || Little(*header, local::kMethod, 2) != entry.method ||
      (flags & kEncrypted) != (entry.flags & kEncrypted)) {
    return false;
  }
  const std::optional<std::string_view> rest =
      bytes_at(entry.local_offset + local::kSize, name_length + extra_length);
  if (!rest || rest->substr(0, name_length) != entry.name) return false;
  if (!(flags & kSizesAfterData)) {
    uint64_t* const escaped[4] = {size == kEscape32 ? &size : nullptr,
                                  comp_size == kEscape32 ? &comp_size : nullptr, nullptr, nullptr};
    if (!ResolveZip64(rest->substr(name_length), escaped) || crc != entry.crc ||
        size != entry.size || comp_size != entry.comp_size) {
      return false;
    }
  }
  *data_offset = entry.local_offset + local::kSize + name_length + extra_length;
  return *data_offset <= limit && entry.comp_size <= limit - *data_offset;
}

}  // namespace

bool CheckLocalHeader(int fd, const CentralEntry& entry, uint64_t limit, uint64_t* data_offset) {
  std::string buffer;
  return CheckHeader(
      [fd, &buffer](uint64_t offset, size_t size) -> std::optional<std::string_view> {
        buffer.resize(size);
        if (!ReadExactly(fd, offset, buffer.data(), size)) return std::nullopt;
        return buffer;
      },
      entry, limit, data_offset);
}

bool LocalHeaderReader::Check(const CentralEntry& entry, uint64_t limit, uint64_t* data_offset) {
  return CheckHeader(
      [this, limit](uint64_t offset, size_t size) { return View(offset, size, limit); }, entry,
      limit, data_offset);
}

std::optional<std::string_view> LocalHeaderReader::View(uint64_t offset, size_t size,
                                                        uint64_t limit) {
  const auto held = [&] {
    return offset >= window_start_ && offset - window_start_ <= window_.size() &&
           window_.size() - (offset - window_start_) >= size;
  };
  if (!held()) {
    // The whole window when the next member begins within it (its header comes along), otherwise
    // this header alone: enough for its fixed part, name and extra field as they usually are.
    const uint64_t to_next = limit > offset ? limit - offset : 0;
    const size_t wanted =
        to_next + kLoneHeader <= kWindow ? kWindow : std::max<size_t>(size, kLoneHeader);
    window_.resize(wanted);
    window_.resize(ReadUpTo(fd_, offset, window_.data(), wanted));
    window_start_ = offset;
    if (!held()) return std::nullopt;
  }
  return std::string_view(window_).substr(offset - window_start_, size);
}

}  // namespace outside
