/*
 * Owns a host file descriptor for the DOS file services, with -1 marking a closed or moved-from
 * handle; every operation checks it first and reports kInvalidHandle. Reads and writes retry when
 * a signal interrupts them, and Close and the destructor release the descriptor.
 */
#include <errno.h>
#include <unistd.h>

#include "dos_host.h"
#include "platform/dos_file_system.h"

namespace platform {

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held before the move is closed so it does not leak, and the source is left at
    // -1 so its destructor closes nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DosResult<size_t> DosFile::Read(char* data, size_t size) {
  if (fd_ < 0) return DosResult<size_t>::Fail(DosError::kInvalidHandle);
  for (;;) {
    // A single read: a short count, or 0 at end of file, goes back to the caller as it is.
    ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return {static_cast<size_t>(n)};
    if (errno != EINTR) return DosResult<size_t>::Fail(DosError::kReadFault);
  }
}

DosError DosFile::Write(std::string_view bytes) {
  if (fd_ < 0) return DosError::kInvalidHandle;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno, DosError::kWriteFault);
    }
    // A partial write moves past the bytes taken and loops for the rest; with 10 bytes and 4
    // written, 6 remain for the next call.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return DosError::kNone;
}

DosError DosFile::Close() {
  if (fd_ < 0) return DosError::kInvalidHandle;
  int result = ::close(fd_);
  fd_ = -1;
  // The descriptor is gone whatever close reports (Linux never reuses a failed close's fd state).
  return result == 0 ? DosError::kNone : ErrorFromErrno(errno, DosError::kWriteFault);
}

}  // namespace platform
