/*
 * Copies the data of a stored or deflated member from an open archive to a writer callback. Copy
 * picks Store or Inflate by method. Both pull at most comp_size bytes through ReadInput in pieces
 * of up to 256 KiB, and both pass the bytes through GiveOut, which updates the CRC-32 and writes
 * only what fits in the declared size. Ending then compares the count and CRC with the entry. The
 * zlib stream is set up on the first Inflate and reset for each later one, so one object serves
 * many members in turn. Store also reads its piece length from stream_.avail_in.
 */
#include "member_data.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "zip_records.h"

namespace outside {
namespace {

constexpr size_t kInput = 256 << 10;
constexpr size_t kOutput = 256 << 10;

// Gives out what fits within the declared size; `*given` counts what was given so far.
DataOutcome GiveOut(const char* data, size_t size, uint64_t declared, uint64_t* given,
                    uint32_t* crc, const std::function<bool(const char*, size_t)>& write) {
  // Because kept never exceeds room, given never passes declared. Declared 100, given 90 and a
  // piece of 30 write 10 and return kCut.
  const uint64_t room = declared - *given;
  const size_t kept = static_cast<size_t>(std::min<uint64_t>(size, room));
  if (kept > 0) {
    *crc = static_cast<uint32_t>(crc32_z(*crc, reinterpret_cast<const Bytef*>(data), kept));
    // The CRC covers a piece before it is written; given grows only once the writer accepts it.
    if (!write(data, kept)) return DataOutcome::kStopped;
    *given += kept;
  }
  return kept < size ? DataOutcome::kCut : DataOutcome::kWhole;
}

DataOutcome Ending(const CentralEntry& entry, uint64_t given, uint32_t crc) {
  // An excess was already reported as kCut by GiveOut, so reaching here with given >= size means
  // the sizes match.
  if (given < entry.size) return DataOutcome::kShort;
  return crc == entry.crc ? DataOutcome::kWhole : DataOutcome::kCrcError;
}

}  // namespace

bool IsPlainData(const CentralEntry& entry) {
  return !entry.encrypted() && (entry.method == zip_records::kMethodStored ||
                                entry.method == zip_records::kMethodDeflated);
}

MemberData::MemberData()
    : input_(std::make_unique_for_overwrite<char[]>(kInput)),
      output_(std::make_unique_for_overwrite<char[]>(kOutput)) {}

MemberData::~MemberData() {
  if (stream_ready_) inflateEnd(&stream_);
}

// Reads the next piece of at most the input buffer's size; `left` counts the bytes still due.
bool MemberData::ReadInput(int fd, uint64_t* offset, uint64_t* left, DataResult* result) {
  // wanted never exceeds left, so reading stops at comp_size. A file that ends early gives got 0,
  // reported as kReadFailed with error 0.
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(*left, kInput));
  ssize_t got;
  do {
    got = pread(fd, input_.get(), wanted, static_cast<off_t>(*offset));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    *result = {DataOutcome::kReadFailed, got < 0 ? errno : 0};
    return false;
  }
  stream_.next_in = reinterpret_cast<Bytef*>(input_.get());
  stream_.avail_in = static_cast<uInt>(got);
  *offset += got;
  *left -= got;
  return true;
}

DataResult MemberData::Store(int fd, const CentralEntry& entry, uint64_t data_offset,
                             const std::function<bool(const char*, size_t)>& write) {
  // If comp_size is below size the result is kShort; stored bytes beyond size end the copy as
  // kCut.
  uint64_t offset = data_offset, left = entry.comp_size, given = 0;
  uint32_t crc = 0;
  DataResult result;
  while (left > 0) {
    if (!ReadInput(fd, &offset, &left, &result)) return result;
    const DataOutcome outcome =
        GiveOut(input_.get(), stream_.avail_in, entry.size, &given, &crc, write);
    if (outcome != DataOutcome::kWhole) return {outcome, 0};
  }
  return {Ending(entry, given, crc), 0};
}

DataResult MemberData::Inflate(int fd, const CentralEntry& entry, uint64_t data_offset,
                               const std::function<bool(const char*, size_t)>& write) {
  if (!stream_ready_) {
    // Negative window bits select raw deflate, with no zlib header or trailer around the data.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return {DataOutcome::kReadFailed, ENOMEM};
    stream_ready_ = true;
  } else {
    inflateReset(&stream_);
  }
  // An empty input forces a first read; it also drops any input left in the reused stream.
  stream_.avail_in = 0;
  uint64_t offset = data_offset, left = entry.comp_size, given = 0;
  uint32_t crc = 0;
  DataResult result;
  for (;;) {
    if (stream_.avail_in == 0) {
      // The deflate stream must end within the compressed size the entry declares.
      if (left == 0) return {DataOutcome::kDamaged, 0};
      if (!ReadInput(fd, &offset, &left, &result)) return result;
    }
    stream_.next_out = reinterpret_cast<Bytef*>(output_.get());
    stream_.avail_out = static_cast<uInt>(kOutput);
    const int status = inflate(&stream_, Z_NO_FLUSH);
    // Z_BUF_ERROR only means no progress was possible. Running out of input is refilled on the
    // next pass, while leftover input is treated as damage below.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      return {status == Z_MEM_ERROR ? DataOutcome::kReadFailed : DataOutcome::kDamaged,
              status == Z_MEM_ERROR ? ENOMEM : 0};
    }
    const size_t produced = kOutput - stream_.avail_out;
    const DataOutcome outcome = GiveOut(output_.get(), produced, entry.size, &given, &crc, write);
    if (outcome != DataOutcome::kWhole) return {outcome, 0};
    // Compressed bytes left after the stream's end within comp_size are not read or checked.
    if (status == Z_STREAM_END) return {Ending(entry, given, crc), 0};
    if (status == Z_BUF_ERROR && stream_.avail_in != 0) return {DataOutcome::kDamaged, 0};
  }
}

DataResult MemberData::Copy(int fd, const CentralEntry& entry, uint64_t data_offset,
                            const std::function<bool(const char*, size_t)>& write) {
  return entry.method == zip_records::kMethodStored ? Store(fd, entry, data_offset, write)
                                                    : Inflate(fd, entry, data_offset, write);
}

}  // namespace outside
