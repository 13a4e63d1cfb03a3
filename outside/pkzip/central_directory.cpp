#include "central_directory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace outside {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

uint64_t Little(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

bool ReadAt(FILE* file, uint64_t offset, void* buffer, size_t size) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         std::fread(buffer, 1, size, file) == size;
}

struct DirectoryPlace {
  uint64_t offset = 0;
  uint64_t size = 0;
};

// The end of central directory record lies in the last 64 KiB + 22 bytes; a ZIP64 locator, when
// there is one, sits just before it.
bool FindDirectory(FILE* file, DirectoryPlace* place) {
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const uint64_t file_size = static_cast<uint64_t>(ftello(file));
  const uint64_t tail_size = std::min<uint64_t>(file_size, 65557 + 20);
  std::vector<unsigned char> tail(tail_size);
  if (!ReadAt(file, file_size - tail_size, tail.data(), tail_size)) return false;
  for (int64_t at = static_cast<int64_t>(tail_size) - 22; at >= 0; --at) {
    const unsigned char* end = tail.data() + at;
    if (std::memcmp(end, "PK\x05\x06", 4) != 0) continue;
    place->size = Little(end + 12, 4);
    place->offset = Little(end + 16, 4);
    if (at >= 20 && std::memcmp(end - 20, "PK\x06\x07", 4) == 0) {
      unsigned char record[56];
      if (!ReadAt(file, Little(end - 20 + 8, 8), record, sizeof record)) return false;
      if (std::memcmp(record, "PK\x06\x06", 4) != 0) return false;
      place->size = Little(record + 40, 8);
      place->offset = Little(record + 48, 8);
    }
    return place->size <= file_size && place->offset <= file_size - place->size;
  }
  return false;
}

}  // namespace

std::vector<uint16_t> ReadGeneralPurposeFlags(const std::string& path, uint64_t expected_count) {
  File file(std::fopen(path.c_str(), "rb"), std::fclose);
  DirectoryPlace place;
  if (!file || !FindDirectory(file.get(), &place)) return {};
  std::vector<unsigned char> directory(place.size);
  if (!ReadAt(file.get(), place.offset, directory.data(), directory.size())) return {};
  std::vector<uint16_t> flags;
  flags.reserve(expected_count);
  for (size_t at = 0; at + 46 <= directory.size();) {
    const unsigned char* entry = directory.data() + at;
    if (std::memcmp(entry, "PK\x01\x02", 4) != 0) break;
    flags.push_back(static_cast<uint16_t>(Little(entry + 8, 2)));
    at += 46 + Little(entry + 28, 2) + Little(entry + 30, 2) + Little(entry + 32, 2);
  }
  if (flags.size() != expected_count) return {};
  return flags;
}

}  // namespace outside
