// Attributes, deletion, directories and opening files by DOS path.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_host.h"
#include "platform/dos_file_system.h"

namespace platform {
namespace {

std::string_view LastComponent(std::string_view host) {
  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path comes back.
  return host.substr(host.rfind('/') + 1);
}

bool IsReadOnly(const struct stat& info) {
  return (info.st_mode & S_IWUSR) == 0;
}

// Read and write for the owner alone; the folder mode adds search.
constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

// A private file in the place of whatever stood under the name: unlinked first (a link itself, not
// what it points to), then made exclusively. Between the two another user could only make the name
// again, and then O_EXCL fails rather than write into their file.
int CreatePrivateFile(const std::string& host) {
  // Only a missing name is fine; any other unlink failure returns -1 with errno left for the
  // caller to map.
  if (::unlink(host.c_str()) != 0 && errno != ENOENT) return -1;
  int fd =
      ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
  // The umask may take bits away, never add them; this puts back the owner's read and write.
  if (fd >= 0) ::fchmod(fd, kOwnerOnlyFile);
  return fd;
}

}  // namespace

DosResult<uint8_t> DosFileSystem::GetAttributes(std::string_view dos_path) {
  using Result = DosResult<uint8_t>;
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return Result::Fail(resolved.error);
  // A device resolves but reports no attributes, as if absent.
  if (!resolved.value.exists || resolved.value.is_device) {
    return Result::Fail(DosError::kFileNotFound);
  }
  struct stat info;
  if (::stat(resolved.value.host.c_str(), &info) != 0) {
    return Result::Fail(ErrorFromErrno(errno, DosError::kFileNotFound));
  }
  // stat follows links, so a link gets its target's attributes but is hidden by its own name.
  return {AttributesOf(LastComponent(resolved.value.host), info)};
}

DosError DosFileSystem::SetAttributes(std::string_view dos_path, uint8_t attributes) {
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  if (!resolved.value.exists || resolved.value.is_device) return DosError::kFileNotFound;
  const std::string& host = resolved.value.host;
  struct stat info;
  if (::stat(host.c_str(), &info) != 0) return ErrorFromErrno(errno, DosError::kFileNotFound);
  mode_t mode = info.st_mode & 07777;
  // Setting read-only clears every write bit; clearing it restores only the owner's. Example: 0664
  // becomes 0444, then 0644.
  mode = (attributes & kAttrReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  // chmod runs only when the mode changes, so asking for the attributes a file already has cannot
  // fail here.
  if (mode != (info.st_mode & 07777) && ::chmod(host.c_str(), mode) != 0) {
    return ErrorFromErrno(errno, DosError::kAccessDenied);
  }
  return DosError::kNone;
}

DosError DosFileSystem::Delete(std::string_view dos_path) {
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  if (!resolved.value.exists) return DosError::kFileNotFound;
  if (resolved.value.is_device || resolved.value.is_directory) return DosError::kAccessDenied;
  struct stat info;
  // When stat fails, the unlink below still runs and its own error is reported.
  if (::stat(resolved.value.host.c_str(), &info) == 0 && IsReadOnly(info)) {
    return DosError::kAccessDenied;  // DOS refuses to delete a read-only file
  }
  if (::unlink(resolved.value.host.c_str()) != 0) {
    return ErrorFromErrno(errno, DosError::kAccessDenied);
  }
  return DosError::kNone;
}

DosError DosFileSystem::MakeDirectory(std::string_view dos_path, Sharing sharing) {
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  // An existing name of any kind refuses the new directory.
  if (resolved.value.exists || resolved.value.is_device) return DosError::kAccessDenied;
  // 0777 is cut down by the umask; kOwnerOnly gives 0700.
  const mode_t mode = sharing == Sharing::kOwnerOnly ? kOwnerOnlyFolder : 0777;
  if (::mkdir(resolved.value.host.c_str(), mode) != 0) {
    DosError error = ErrorFromErrno(errno, DosError::kCannotMake);
    // A file-not-found result, as from a missing parent, is reported as a missing path.
    return error == DosError::kFileNotFound ? DosError::kPathNotFound : error;
  }
  return DosError::kNone;
}

DosError DosFileSystem::RemoveDirectory(std::string_view dos_path) {
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  if (!resolved.value.exists || !resolved.value.is_directory) return DosError::kPathNotFound;
  // rmdir refuses a directory that still holds entries; its errno is mapped, with access denied as
  // the fallback.
  if (::rmdir(resolved.value.host.c_str()) != 0) {
    return ErrorFromErrno(errno, DosError::kAccessDenied);
  }
  return DosError::kNone;
}

DosResult<DosFile> DosFileSystem::Open(std::string_view dos_path, OpenMode mode, Sharing sharing) {
  using Result = DosResult<DosFile>;
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return Result::Fail(resolved.error);
  const ResolvedPath& path = resolved.value;
  // Directories cannot be opened as files in any mode, even for reading.
  if (path.is_directory) return Result::Fail(DosError::kAccessDenied);
  int flags = O_CLOEXEC;
  if (mode == OpenMode::kRead) {
    if (!path.exists) return Result::Fail(DosError::kFileNotFound);
    flags |= O_RDONLY;
  } else {
    struct stat info;
    // A read-only file is refused for writing as DOS refuses it (root could write it anyway).
    if (path.exists && !path.is_device && ::stat(path.host.c_str(), &info) == 0 &&
        IsReadOnly(info)) {
      return Result::Fail(DosError::kAccessDenied);
    }
    // kWrite truncates and any other writing mode appends; either creates a missing file.
    flags |= O_WRONLY | O_CREAT | (mode == OpenMode::kWrite ? O_TRUNC : O_APPEND);
  }
  const bool owner_only = sharing == Sharing::kOwnerOnly && !path.is_device;
  // An owner-only write replaces the old file with a new one, so other hard links to it keep their
  // old content; an owner-only append keeps the file, and its 0600 mode applies only if open
  // creates it. Devices are never made owner-only.
  int fd = owner_only && mode == OpenMode::kWrite
               ? CreatePrivateFile(path.host)
               : ::open(path.host.c_str(), flags, owner_only ? kOwnerOnlyFile : 0666);
  if (fd < 0) return Result::Fail(ErrorFromErrno(errno, DosError::kAccessDenied));
  return {DosFile(fd)};
}

DosResult<ReplacementFile> DosFileSystem::CreateReplacement(std::string_view dos_path) {
  using Result = DosResult<ReplacementFile>;
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return Result::Fail(resolved.error);
  const ResolvedPath& path = resolved.value;
  if (path.is_directory) return Result::Fail(DosError::kAccessDenied);
  // A device is opened for writing as it is, with an empty second argument; every other path goes
  // to ReplacementFile::ForHostPath.
  if (path.is_device) {
    int fd = ::open(path.host.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Result::Fail(ErrorFromErrno(errno, DosError::kAccessDenied));
    return {ReplacementFile(DosFile(fd), std::string(), path.host)};
  }
  return ReplacementFile::ForHostPath(path.host);
}

}  // namespace platform
