// The records of a ZIP file that the stand-ins read and write, field by field (all little-endian):
// the local header before each member's data, the central directory entry of each member, the
// ZIP64 end record and its locator, and the end of central directory record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace outside::zip_records {

inline uint64_t Little(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

inline uint64_t Little(std::string_view bytes, size_t at, int count) {
  return Little(reinterpret_cast<const unsigned char*>(bytes.data()) + at, count);
}

inline void PutLittle(std::string& bytes, size_t at, int count, uint64_t value) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

inline void AppendLittle(std::string& bytes, int count, uint64_t value) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A 16- or 32-bit field holding this value says the true value is in the ZIP64 extra field (or
// the ZIP64 end record).
constexpr uint64_t kEscape16 = 0xffff;
constexpr uint64_t kEscape32 = 0xffffffff;

constexpr std::string_view kLocalSignature{"PK\x03\x04", 4};
constexpr std::string_view kCentralSignature{"PK\x01\x02", 4};
constexpr std::string_view kEndSignature{"PK\x05\x06", 4};
constexpr std::string_view kZip64EndSignature{"PK\x06\x06", 4};
constexpr std::string_view kZip64LocatorSignature{"PK\x06\x07", 4};

namespace local {
constexpr size_t kSize = 30;  // then the name and the extra field
constexpr size_t kFlags = 6, kMethod = 8, kTime = 10, kDate = 12, kCrc = 14, kCompSize = 18,
                 kSize32 = 22, kNameLength = 26, kExtraLength = 28;
}  // namespace local

namespace central {
constexpr size_t kSize = 46;  // then the name, the extra field and the comment
constexpr size_t kMadeBy = 4, kFlags = 8, kMethod = 10, kTime = 12, kDate = 14, kCrc = 16,
                 kCompSize = 20, kSize32 = 24, kNameLength = 28, kExtraLength = 30,
                 kCommentLength = 32, kDiskStart = 34, kExternalAttributes = 38, kLocalOffset = 42;
}  // namespace central

namespace end {
constexpr size_t kSize = 22;  // then the archive comment
constexpr size_t kDisk = 4, kDirectoryDisk = 6, kEntriesHere = 8, kEntries = 10,
                 kDirectorySize = 12, kDirectoryOffset = 16, kCommentLength = 20;
}  // namespace end

namespace zip64_locator {
constexpr size_t kSize = 20;
constexpr size_t kEndDisk = 4, kEndOffset = 8, kDisks = 16;
}  // namespace zip64_locator

namespace zip64_end {
constexpr size_t kSize = 56;  // the fixed part; the record's own size field counts from byte 12
constexpr size_t kRecordSize = 4, kMadeBy = 12, kNeeded = 14, kDisk = 16, kDirectoryDisk = 20,
                 kEntriesHere = 24, kEntries = 32, kDirectorySize = 40, kDirectoryOffset = 48;
}  // namespace zip64_end

// General purpose bits.
constexpr uint16_t kEncrypted = 0x0001;
constexpr uint16_t kSizesAfterData = 0x0008;  // CRC and sizes in a data descriptor

constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint16_t kMethodStored = 0, kMethodDeflated = 8;

}  // namespace outside::zip_records
