// Deletes take turns on the archives of one folder: each holds an exclusive lock (flock) on the
// lock file PKZIP$.LCK beside the archive for its whole run, from before it reads the archive to
// after the new one has replaced it, so a second delete waits and then reads the replaced archive.
// The lock file is made by the first delete in the folder and stays (empty); a folder that cannot
// be written has none, and a delete there is refused before it asks for the lock.
//
// A delete's new archive is written beside the old one as PKZIP$.XXXXXX. Such a file is stale
// (left by a delete that was killed) whenever nobody holds the lock: the next delete removes it
// once it holds the lock, and a listing or extraction of an archive in that folder removes it
// when it can take the lock at once.
#pragma once

#include <memory>
#include <string>

namespace outside {

inline constexpr char kLockFileName[] = "PKZIP$.LCK";

class ArchiveLock {
 public:
  // Waits for the lock of `folder` (making the lock file when missing); `waiting` is called
  // once when another run holds it. nullptr with errno set when it cannot be had.
  static std::unique_ptr<ArchiveLock> Take(const std::string& folder, void (*waiting)());
  ~ArchiveLock();
  ArchiveLock(const ArchiveLock&) = delete;
  ArchiveLock& operator=(const ArchiveLock&) = delete;

 private:
  explicit ArchiveLock(int fd) : fd_(fd) {}
  int fd_;
};

// Removes the stale new archives of deletes in `folder`; only while holding its lock.
void RemoveStaleTemporaries(const std::string& folder);

// For a run that only reads the archive at `archive_path`: removes the stale new archives beside
// it when its folder has a lock file that nobody holds, without waiting and without making
// anything.
void TidyBesideArchive(const std::string& archive_path);

}  // namespace outside
