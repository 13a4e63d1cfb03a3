#include "platform/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "../dos/dos_host.h"

namespace platform {
namespace {

std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the path a write must replace. The final target need not exist (a
// dangling link is created at its target). Gives up after as many links as the host allows.
DosResult<std::string> FinalTarget(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {path};
    char target[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0)
      return DosResult<std::string>::Fail(ErrorFromErrno(errno, DosError::kAccessDenied));
    std::string next(target, static_cast<size_t>(length));
    path = next.starts_with('/') ? next : DirectoryOf(path) + "/" + next;
  }
  return DosResult<std::string>::Fail(DosError::kPathNotFound);
}

// A new file in the target's directory, named after it so that a leftover from a kill is easy to
// place; O_EXCL with a fresh suffix each try, so it never opens somebody else's file.
int CreateTemporary(const std::string& target, std::string& temporary) {
  auto slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string directory = DirectoryOf(target);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = directory + "/." + base + "." + std::to_string(::getpid()) + "." +
                std::to_string(++counter) + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

DosError WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno, DosError::kWriteFault);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return DosError::kNone;
}

// Fills the temporary and brings it to the disk; the old file's permissions carry over.
DosError FillTemporary(int fd, std::string_view bytes, const struct stat* old) {
  if (old != nullptr && ::fchmod(fd, old->st_mode & 07777) != 0)
    return ErrorFromErrno(errno, DosError::kAccessDenied);
  if (DosError error = WriteAll(fd, bytes); error != DosError::kNone) return error;
  if (::fsync(fd) != 0) return ErrorFromErrno(errno, DosError::kWriteFault);
  return DosError::kNone;
}

// After the rename, the directory entry itself is made durable; a failure here is not reported
// (the file is complete under its name either way).
void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DosError ReplaceHostFile(const std::string& host_path, std::string_view bytes) {
  auto target = FinalTarget(host_path);
  if (!target.ok()) return target.error;
  struct stat old;
  bool exists = ::stat(target.value.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return DosError::kAccessDenied;
  // Read-only is the owner's write permission, as the DOS attributes show it.
  if (exists && (old.st_mode & S_IWUSR) == 0) return DosError::kAccessDenied;
  std::string temporary;
  int fd = CreateTemporary(target.value, temporary);
  if (fd < 0)
    return errno == ENOENT ? DosError::kPathNotFound : ErrorFromErrno(errno, DosError::kCannotMake);
  DosError error = FillTemporary(fd, bytes, exists ? &old : nullptr);
  if (::close(fd) != 0 && error == DosError::kNone)
    error = ErrorFromErrno(errno, DosError::kWriteFault);
  if (error == DosError::kNone && ::rename(temporary.c_str(), target.value.c_str()) != 0)
    error = ErrorFromErrno(errno, DosError::kAccessDenied);
  if (error != DosError::kNone) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncDirectory(DirectoryOf(target.value));
  return DosError::kNone;
}

DosError ReplaceFile(DosFileSystem& dos, std::string_view dos_path, std::string_view bytes) {
  auto resolved = dos.Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  if (resolved.value.is_device) return DosError::kAccessDenied;
  return ReplaceHostFile(resolved.value.host, bytes);
}

}  // namespace platform
