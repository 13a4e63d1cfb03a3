// The file LIST shows, mapped into memory read-only rather than read: the first screen needs only
// its first pages, and a file larger than memory is shown all the same.
//
// Only regular files are mapped. A FIFO, a device or a directory is refused before it is opened
// for reading, so a FIFO never blocks and a device never sees a read.
//
// A file that is cut short while it is mapped makes every read of a page past its new end fault
// (SIGBUS). While a ShrinkGuard lives, such a fault inside the mapping does not end the process:
// the pages from the faulting one to the end of the mapping read as zeros from then on, and
// shrank() turns true, so the reader can stop and say so. A file that is deleted while shown
// stays readable through the mapping.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace outside {

class MappedFile {
 public:
  // Maps the host file at `host_path`; nullopt with a short reason ("Not a regular file", the
  // system's error text) when it cannot.
  static std::optional<MappedFile> Open(const std::string& host_path, std::string* reason);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) = delete;
  MappedFile(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view bytes() const { return {data_, size_}; }
  // A read faulted past the file's end under a ShrinkGuard: the bytes from the faulting page on
  // are zeros, not the file's.
  bool shrank() const;
  // Tells the system the pages of [begin, end) will not be needed soon, so a walk through a large
  // file does not keep it all in this process's memory; a later read maps them in again.
  void Release(size_t begin, size_t end) const;

 private:
  MappedFile(const char* data, size_t size) : data_(data), size_(size) {}

  const char* data_ = nullptr;
  size_t size_ = 0;
};

// Catches the faults of reads past the end of one shrunk mapping while it lives (see above). Make
// it after anything else that handles SIGBUS (the terminal front end): a fault outside the mapping
// goes on to that handler. One guard at a time.
class ShrinkGuard {
 public:
  explicit ShrinkGuard(const MappedFile& file);
  ~ShrinkGuard();
  ShrinkGuard(const ShrinkGuard&) = delete;
  ShrinkGuard& operator=(const ShrinkGuard&) = delete;
};

}  // namespace outside
