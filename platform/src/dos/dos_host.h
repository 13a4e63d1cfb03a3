// Private helpers of the DOS file services: host errors in DOS terms, host paths and the raw
// names of a directory.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file_system.h"

namespace platform {

// The DOS error for a host errno; `otherwise` for errors DOS has no better word for.
DosError ErrorFromErrno(int error_number, DosError otherwise);

// ASCII letters compared without regard to case, every other byte exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// "dir" + "/" + name, without doubling the root's slash.
std::string JoinHostPath(std::string_view directory, std::string_view name);
// The process's current directory, empty when the host cannot tell (a removed directory).
std::string HostCurrentDirectory();

// One directory entry before any stat: its names and the type readdir gave.
struct NameEntry {
  std::string name;       // DOS name
  std::string host_name;  // host name
  unsigned char type;     // DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN ...
};

// Every entry of a host directory except "." and "..", in ascending host name order, with DOS
// names assigned (AssignDosNames).
DosResult<std::vector<NameEntry>> ListNames(const std::string& directory);
// Whether the entry is a directory, following a symbolic link.
bool IsDirectoryEntry(const std::string& directory, const NameEntry& entry);
// The full DOS entry: attributes, size and time from the host (following symbolic links).
// nullopt when the entry cannot be examined (a dangling link, a vanished file) or is neither a
// regular file nor a directory.
std::optional<DosEntry> Examine(int directory_fd, const NameEntry& entry);

// A host directory opened for examining its entries (fd -1 when it cannot be opened; every
// examination then fails).
class DirectoryHandle {
 public:
  explicit DirectoryHandle(const std::string& directory);
  ~DirectoryHandle();
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};
// DOS attributes of a host file from its name and status.
uint8_t AttributesOf(std::string_view host_name, const struct stat& info);

}  // namespace platform
