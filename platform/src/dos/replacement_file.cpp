// Files replaced whole: a hidden temporary beside the target, flushed, then renamed over it.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_host.h"
#include "platform/dos_file_system.h"
#include "platform/replace_file.h"

namespace platform {
namespace {

std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the path a write must replace, so that a link stays a link. The final
// target need not exist (a dangling link gets its target made). Gives up after as many links as
// the host follows itself.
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

// The rename is durable only once the directory is; a failure here is not reported, as the file
// is complete under its name either way.
void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

DosError WriteAndCommit(DosResult<ReplacementFile> replacement, std::string_view bytes) {
  if (!replacement.ok()) return replacement.error;
  if (DosError error = replacement.value.Write(bytes); error != DosError::kNone) return error;
  return replacement.value.Commit();
}

}  // namespace

DosResult<ReplacementFile> ReplacementFile::ForHostPath(const std::string& host_path) {
  using Result = DosResult<ReplacementFile>;
  DosResult<std::string> target = FinalTarget(host_path);
  if (!target.ok()) return Result::Fail(target.error);
  // An existing target keeps its permission bits; a new file is made as open() would make it.
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat info;
  if (::stat(target.value.c_str(), &info) == 0) {
    // Read-only is the owner's write permission, as the DOS attributes show it; DOS refuses to
    // replace such a file, and so do we, root or not.
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0)
      return Result::Fail(DosError::kAccessDenied);
    mode = info.st_mode & 07777;
  }
  // A dot name keeps the temporary out of every DOS listing while it exists.
  std::string temporary = DirectoryOf(target.value) + "/.vorb-new-XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    return Result::Fail(errno == ENOENT ? DosError::kPathNotFound
                                        : ErrorFromErrno(errno, DosError::kCannotMake));
  }
  ::fchmod(fd, mode);
  return {ReplacementFile(DosFile(fd), std::move(temporary), std::move(target.value))};
}

ReplacementFile::~ReplacementFile() {
  Drop();
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)) {
  other.temporary_.clear();
  other.target_.clear();
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    Drop();
    file_ = std::move(other.file_);
    temporary_ = std::move(other.temporary_);
    target_ = std::move(other.target_);
    other.temporary_.clear();
    other.target_.clear();
  }
  return *this;
}

void ReplacementFile::Drop() {
  file_ = DosFile();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

DosError ReplacementFile::Commit() {
  if (!file_.is_open()) return DosError::kInvalidHandle;
  // On the disk before it takes the target's name, so a crash leaves the old file or the new one.
  if (!temporary_.empty() && ::fsync(file_.fd()) != 0) {
    DosError error = ErrorFromErrno(errno, DosError::kWriteFault);
    Drop();
    return error;
  }
  DosError closed = file_.Close();
  if (closed != DosError::kNone || temporary_.empty()) {
    Drop();
    return closed;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    DosError error = ErrorFromErrno(errno, DosError::kAccessDenied);
    Drop();
    return error;
  }
  temporary_.clear();
  SyncDirectory(DirectoryOf(target_));
  return DosError::kNone;
}

DosError ReplaceHostFile(const std::string& host_path, std::string_view bytes) {
  return WriteAndCommit(ReplacementFile::ForHostPath(host_path), bytes);
}

DosError ReplaceFile(DosFileSystem& dos, std::string_view dos_path, std::string_view bytes) {
  return WriteAndCommit(dos.CreateReplacement(dos_path), bytes);
}

}  // namespace platform
