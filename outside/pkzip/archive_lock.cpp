#include "archive_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "temporary_file.h"

namespace outside {
namespace {

std::string LockPath(const std::string& folder) {
  return folder + "/" + kLockFileName;
}

// flock, again after an interruption that did not end the run.
int Flock(int fd, int operation) {
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Read-only is enough for flock, so a lock file another user made serves too; never through a
// link (a planted link cannot make the lock file elsewhere), and never anything but a regular
// file (a FIFO would wait for a writer).
int OpenLockFile(const std::string& folder, int create) {
  const int fd =
      open(LockPath(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | create, 0644);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<ArchiveLock> ArchiveLock::Take(const std::string& folder, void (*waiting)()) {
  const int fd = OpenLockFile(folder, O_CREAT);
  if (fd < 0) return nullptr;
  if (Flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK && waiting) waiting();
    if (errno != EWOULDBLOCK || Flock(fd, LOCK_EX) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return nullptr;
    }
  }
  return std::unique_ptr<ArchiveLock>(new ArchiveLock(fd));
}

ArchiveLock::~ArchiveLock() {
  close(fd_);
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, kDeletionPrefix)) continue;
    struct stat info;
    if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      unlinkat(dirfd(listing), entry->d_name, 0);
    }
  }
  closedir(listing);
}

void TidyBesideArchive(const std::string& archive_path) {
  char real[PATH_MAX];
  if (!realpath(archive_path.c_str(), real)) return;
  const char* slash = std::strrchr(real, '/');
  const std::string folder = slash == real ? "/" : std::string(real, slash - real);
  const int fd = OpenLockFile(folder, 0);
  if (fd < 0) return;
  if (Flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveStaleTemporaries(folder);
  close(fd);
}

}  // namespace outside
