// The data of a stored or deflated member that is not encrypted, read from the archive and
// inflated with zlib: checked against its declared size and CRC-32, and never given out beyond
// its declared size, however far a hostile member would inflate.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "central_directory.h"

namespace outside {

enum class DataOutcome {
  kWhole,       // every byte, CRC right
  kCut,         // more data than declared: given out up to the declared size only
  kShort,       // less data than declared
  kCrcError,    // the data's CRC-32 is not the declared one
  kDamaged,     // the compressed data is no valid deflate stream, or ends early
  kReadFailed,  // the archive could not be read (errno in `error`; 0 for a file cut short)
  kStopped,     // the writer refused a piece
};

struct DataResult {
  DataOutcome outcome = DataOutcome::kWhole;
  int error = 0;
};

// True for the members MemberData reads (the others go through libzip).
bool IsPlainData(const CentralEntry& entry);

class MemberData {
 public:
  MemberData();
  ~MemberData();
  MemberData(const MemberData&) = delete;
  MemberData& operator=(const MemberData&) = delete;

  // Reads the member whose data begins at `data_offset` of the archive open as `fd` and gives it
  // to `write` in pieces, which returns false to stop.
  DataResult Copy(int fd, const CentralEntry& entry, uint64_t data_offset,
                  const std::function<bool(const char*, size_t)>& write);

 private:
  bool ReadInput(int fd, uint64_t* offset, uint64_t* left, DataResult* result);
  DataResult Inflate(int fd, const CentralEntry& entry, uint64_t data_offset,
                     const std::function<bool(const char*, size_t)>& write);
  DataResult Store(int fd, const CentralEntry& entry, uint64_t data_offset,
                   const std::function<bool(const char*, size_t)>& write);

  // Allocated without being filled: a buffer takes memory only as far as members use it.
  std::unique_ptr<char[]> input_;
  std::unique_ptr<char[]> output_;
  z_stream stream_{};
  bool stream_ready_ = false;
};

}  // namespace outside
