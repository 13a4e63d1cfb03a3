#include "mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace outside {
namespace {

// Read by the fault handler; written only while no guard is installed.
const char* volatile g_guarded_begin = nullptr;
const char* volatile g_guarded_end = nullptr;
uintptr_t g_page_size = 4096;
struct sigaction g_previous_bus {};
// The mapping whose end was found gone (its first byte), or nullptr.
const char* volatile g_shrunk_mapping = nullptr;

void OnBusError(int signal_number, siginfo_t* info, void*) {
  const char* at = static_cast<const char*>(info->si_addr);
  const char* begin = g_guarded_begin;
  const char* end = g_guarded_end;
  if (info->si_code > 0 && begin != nullptr && at >= begin && at < end) {
    // The file was cut short under the mapping. Zero pages in place of the rest let the read
    // that faulted, and every later one, go on; the reader sees shrank() and stops.
    const uintptr_t page = reinterpret_cast<uintptr_t>(at) & ~(g_page_size - 1);
    void* from = reinterpret_cast<void*>(page);
    const size_t length = reinterpret_cast<uintptr_t>(end) - page;
    if (mmap(from, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      g_shrunk_mapping = begin;
      return;
    }
  }
  // Not a read of the guarded mapping: whoever handled SIGBUS before takes it. A fault happens
  // again as soon as this handler returns; a signal sent by a process would not, so it is raised
  // again (blocked until this handler returns).
  sigaction(SIGBUS, &g_previous_bus, nullptr);
  if (info->si_code <= 0) raise(signal_number);
}

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::string& host_path, std::string* reason) {
  // Looked at before it is opened: opening a FIFO for reading waits for a writer, and opening a
  // device can do something of its own.
  struct stat entry {};
  if (stat(host_path.c_str(), &entry) != 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(entry.st_mode)) {
    *reason = "Not a regular file";
    return std::nullopt;
  }
  const int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  // The name may have been replaced between the two looks.
  if (fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
    close(fd);
    *reason = "Not a regular file";
    return std::nullopt;
  }
  if (entry.st_size == 0) {
    close(fd);
    return MappedFile(nullptr, 0);
  }
  const size_t size = static_cast<size_t>(entry.st_size);
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const int map_error = errno;
  close(fd);
  if (data == MAP_FAILED) {
    *reason = std::strerror(map_error);
    return std::nullopt;
  }
  return MappedFile(static_cast<const char*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile::~MappedFile() {
  if (data_ == nullptr) return;
  if (g_shrunk_mapping == data_) g_shrunk_mapping = nullptr;
  munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::shrank() const {
  return data_ != nullptr && g_shrunk_mapping == data_;
}

void MappedFile::Release(size_t begin, size_t end) const {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // A page partly still wanted stays.
  begin = (begin + page - 1) / page * page;
  end = end >= size_ ? size_ : end / page * page;
  if (data_ == nullptr || begin >= end) return;
  madvise(const_cast<char*>(data_) + begin, end - begin, MADV_DONTNEED);
}

ShrinkGuard::ShrinkGuard(const MappedFile& file) {
  g_page_size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  sigaction(SIGBUS, nullptr, &g_previous_bus);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGBUS, &action, nullptr);
  const std::string_view bytes = file.bytes();
  g_guarded_end = bytes.data() + bytes.size();
  g_guarded_begin = bytes.data();
}

ShrinkGuard::~ShrinkGuard() {
  g_guarded_begin = nullptr;
  g_guarded_end = nullptr;
  sigaction(SIGBUS, &g_previous_bus, nullptr);
}

}  // namespace outside
