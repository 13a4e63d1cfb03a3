/*
 * Each change reads the whole archive into memory and finds the member through the central
 * directory. It edits the bytes in place and writes the file back only when both the find and the
 * edit succeed, so a failed change leaves the archive as it was. All fields are little-endian at
 * fixed ZIP offsets, and no change moves any data.
 */
#include "zip_surgery.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace standins_test {
namespace {

// Reads count bytes as a little-endian number: the bytes 34 12 give 0x1234.
uint32_t Get(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

void Put(std::string& bytes, size_t at, int count, uint32_t value) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

struct Entry {
  size_t central = 0;  // offset of the central directory header
  size_t local = 0;    // offset of the local header
};

// Finds the member by walking the central directory from the end record.
bool FindEntry(const std::string& bytes, const std::string& name, Entry* entry) {
  const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return false;
  // Offset 16 of the end record holds where the central directory starts. Each central header is
  // 46 fixed bytes followed by the name, extra field and comment, whose lengths sit at offsets 28,
  // 30 and 32.
  size_t at = Get(bytes, end + 16, 4);
  while (at + 46 <= bytes.size() && bytes.compare(at, 4, "PK\x01\x02") == 0) {
    const uint32_t name_length = Get(bytes, at + 28, 2);
    // The first member with exactly this name wins, and its local header's 30 fixed bytes must lie
    // inside the file.
    if (bytes.compare(at + 46, name_length, name) == 0 && name_length == name.size()) {
      entry->central = at;
      entry->local = Get(bytes, at + 42, 4);
      return entry->local + 30 <= bytes.size();
    }
    at += 46 + name_length + Get(bytes, at + 30, 2) + Get(bytes, at + 32, 2);
  }
  return false;
}

template <typename Change>
bool Modify(const std::string& archive, const std::string& name, Change change) {
  std::string bytes;
  {
    std::ifstream in(archive, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bytes = text.str();
  }
  Entry entry;
  if (!FindEntry(bytes, name, &entry) || !change(bytes, entry)) return false;
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

bool RenameMember(const std::string& archive, const std::string& old_name,
                  const std::string& new_name) {
  if (old_name.size() != new_name.size()) return false;
  return Modify(archive, old_name, [&](std::string& bytes, const Entry& entry) {
    bytes.replace(entry.central + 46, new_name.size(), new_name);
    bytes.replace(entry.local + 30, new_name.size(), new_name);
    return true;
  });
}

bool DamageData(const std::string& archive, const std::string& name) {
  return Modify(archive, name, [&](std::string& bytes, const Entry& entry) {
    // Bit 0 of the flags marks encryption, whose 12-byte header comes before the data. A member
    // whose central compressed size is zero has no byte to flip.
    const bool encrypted = Get(bytes, entry.local + 6, 2) & 1;
    const size_t data = entry.local + 30 + Get(bytes, entry.local + 26, 2) +
                        Get(bytes, entry.local + 28, 2) + (encrypted ? 12 : 0);
    if (data >= bytes.size() || Get(bytes, entry.central + 20, 4) == 0) return false;
    bytes[data] = static_cast<char>(~bytes[data]);
    return true;
  });
}

bool DeclareSize(const std::string& archive, const std::string& name, uint32_t size) {
  return Modify(archive, name, [&](std::string& bytes, const Entry& entry) {
    Put(bytes, entry.central + 24, 4, size);
    // Info-ZIP writes sizes after the data (a descriptor) when it streams; the local header then
    // holds zeros and the central directory alone counts.
    if (Get(bytes, entry.local + 22, 4) != 0) Put(bytes, entry.local + 22, 4, size);
    return true;
  });
}

}  // namespace standins_test
