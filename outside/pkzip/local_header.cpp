#include "local_header.h"

#include <string>

#include "zip_records.h"

namespace outside {

using namespace zip_records;

bool CheckLocalHeader(int fd, const CentralEntry& entry, uint64_t limit, uint64_t* data_offset) {
  std::string header(local::kSize, '\0');
  if (!ReadExactly(fd, entry.local_offset, header.data(), header.size()) ||
      !header.starts_with(kLocalSignature)) {
    return false;
  }
  const size_t name_length = Little(header, local::kNameLength, 2);
  const size_t extra_length = Little(header, local::kExtraLength, 2);
  const uint64_t flags = Little(header, local::kFlags, 2);
  if (name_length != entry.name.size() || Little(header, local::kMethod, 2) != entry.method ||
      (flags & kEncrypted) != (entry.flags & kEncrypted)) {
    return false;
  }
  std::string rest(name_length + extra_length, '\0');
  if (!ReadExactly(fd, entry.local_offset + local::kSize, rest.data(), rest.size()) ||
      std::string_view(rest).substr(0, name_length) != entry.name) {
    return false;
  }
  if (!(flags & kSizesAfterData)) {
    uint64_t size = Little(header, local::kSize32, 4),
             comp_size = Little(header, local::kCompSize, 4);
    uint64_t* const escaped[4] = {size == kEscape32 ? &size : nullptr,
                                  comp_size == kEscape32 ? &comp_size : nullptr, nullptr, nullptr};
    if (!ResolveZip64(std::string_view(rest).substr(name_length), escaped) ||
        Little(header, local::kCrc, 4) != entry.crc || size != entry.size ||
        comp_size != entry.comp_size) {
      return false;
    }
  }
  *data_offset = entry.local_offset + local::kSize + name_length + extra_length;
  return *data_offset <= limit && entry.comp_size <= limit - *data_offset;
}

}  // namespace outside
