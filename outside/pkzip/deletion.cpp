#include "deletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "archive_check.h"
#include "archive_lock.h"
#include "archive_rewrite.h"
#include "central_directory.h"
#include "host_paths.h"
#include "local_header.h"
#include "member_selection.h"
#include "member_table.h"
#include "temporary_file.h"
#include "text_output.h"

namespace outside {
namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncDirectory(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The archive file itself: a symbolic link is followed to the file it names, so the link stays.
struct ArchiveFile {
  std::string path;
  std::string folder;
  struct stat info {};
};

// The archive is missing only when no file is there; a file that cannot be reached or is no
// regular file is told as such.
ExitCode FileFailure(const std::string& shown, int error, const struct stat* info) {
  if (info && S_ISDIR(info->st_mode)) error = ENOENT;
  if (info && !S_ISDIR(info->st_mode)) {
    Warn(HostText{"Not a ZIP file: " + shown});
    return ExitCode::kZipError;
  }
  if (error == ENOENT || error == ENOTDIR) {
    Warn(HostText{"ZIP file not found: " + shown});
    return ExitCode::kFileNotFound;
  }
  Warn(HostText{"Cannot read " + shown + ": " + std::strerror(error)});
  return ExitCode::kSevereZipError;
}

// `shown` is the archive's host path, as messages name it.
ExitCode FindArchiveFile(const std::string& shown, ArchiveFile* file) {
  char real[PATH_MAX];
  if (!realpath(shown.c_str(), real) || stat(real, &file->info) != 0) {
    return FileFailure(shown, errno, nullptr);
  }
  if (!S_ISREG(file->info.st_mode)) return FileFailure(shown, 0, &file->info);
  file->path = real;
  file->folder = DirectoryOf(file->path);
  // Root may write anything; a file without write permission is read-only all the same.
  if ((file->info.st_mode & 0222) == 0 || access(real, W_OK) != 0) {
    Warn(HostText{"ZIP file is read-only, nothing deleted: " + shown});
    return ExitCode::kBadParameter;
  }
  if (access(file->folder.c_str(), W_OK | X_OK) != 0) {
    Warn(HostText{"Cannot write beside the ZIP file, nothing deleted: " + shown});
    return ExitCode::kBadParameter;
  }
  return ExitCode::kOk;
}

void ShowWaiting() {
  Out().Line("Waiting for another update of a ZIP file in this folder ...");
  Out().Flush();
}

// Each deleted member's entry and local header, checked before anything is written; its data
// must end before the next member begins.
bool CheckDeleted(const MemberTable& table, const std::vector<size_t>& members) {
  CentralEntry entry;
  std::string name;
  uint64_t data_offset = 0;
  for (size_t i : members) {
    if (!table.Entry(i, &entry, &name)) return false;
    const size_t position = table.RangePosition(entry.local_offset);
    if (!CheckLocalHeader(table.directory().fd(), entry, table.RangeEnd(position), &data_offset)) {
      return false;
    }
  }
  return true;
}

// How a replacement went: the code it adds to the run, and whether an interruption arrived while
// the new archive was being renamed into place.
struct Replacement {
  ExitCode code = ExitCode::kOk;
  bool interrupted = false;
};

ExitCode CannotUpdate(const std::string& shown, int error, bool reading) {
  Warn(HostText{"Cannot update " + shown + ": " + std::strerror(error) + " -- left unchanged"});
  return reading ? ExitCode::kSevereZipError : WriteFailureCode(error);
}

// Writes the new archive to a temporary file beside the old one, checks that it reads back as the
// members kept, makes it durable with the old one's mode, and renames it into place. Until the
// rename an interruption removes the temporary file and leaves the old archive; from the rename
// on, it is held until the new archive is in place. On any failure the old archive stays as it
// was, with no temporary file beside it.
Replacement Replace(const MemberTable& table, const std::vector<bool>& deleted,
                    const ArchiveFile& file, const std::string& shown) {
  std::string temporary;
  const int fd = CreateTemporaryFile(file.folder, kDeletionPrefix, &temporary);
  if (fd < 0) return {CannotUpdate(shown, errno, false)};
  std::vector<KeptMember> kept;
  kept.reserve(table.count());
  RewriteResult result = WriteWithout(table, deleted, fd, &kept);
  bool reads_back = true;
  if (result.error == 0 && !result.reading) reads_back = NewArchiveReadsBack(fd, table, kept);
  const bool written = result.error == 0 && !result.reading && reads_back;
  if (written && fchmod(fd, file.info.st_mode & 07777) != 0) result.error = errno;
  if (written && result.error == 0 && fsync(fd) != 0) result.error = errno;
  if (close(fd) != 0 && written && result.error == 0) result.error = errno;
  Replacement replacement;
  if (written && result.error == 0) {
    InterruptionsHeld held;
    if (rename(temporary.c_str(), file.path.c_str()) == 0) {
      ForgetTemporaryFile();
      SyncDirectory(file.path);
      replacement.interrupted = held.TakeArrived();
      return replacement;
    }
    result.error = errno;
  }
  unlink(temporary.c_str());
  ForgetTemporaryFile();
  if (!reads_back) {
    Warn(HostText{"The new ZIP file does not read back as the members kept -- " + shown +
                  " left unchanged"});
    replacement.code = ExitCode::kZipError;
  } else {
    replacement.code = CannotUpdate(shown, result.error != 0 ? result.error : EIO, result.reading);
  }
  return replacement;
}

}  // namespace

ExitCode Delete(const ZipCommand& command) {
  const std::string shown = HostPath(command.archive);
  ArchiveFile file;
  if (const ExitCode code = FindArchiveFile(shown, &file); code != ExitCode::kOk) {
    return code;
  }
  const Patterns patterns = ReadPatterns(command.selection);
  if (patterns.failure.code != ExitCode::kOk) {
    Warn(HostText{patterns.failure.message});
    return patterns.failure.code;
  }
  // Held to the end of the run: another delete of an archive in this folder waits for it, then
  // reads what this one left.
  const auto lock = ArchiveLock::Take(file.folder, ShowWaiting);
  if (!lock) {
    const int error = errno;
    Warn(HostText{"Cannot lock " + file.folder + "/" + kLockFileName + ": " + std::strerror(error) +
                  " -- nothing deleted"});
    return WriteFailureCode(error);
  }
  RemoveStaleTemporaries(file.folder);
  // The archive may have been replaced while this run waited.
  if (stat(file.path.c_str(), &file.info) != 0) return FileFailure(shown, errno, nullptr);
  OpenFailure failure;
  auto directory = CentralDirectory::Open(file.path, shown, &failure);
  auto table = directory ? MemberTable::Read(*directory, &failure) : nullptr;
  if (!table) {
    Warn(HostText{failure.message});
    return failure.code;
  }
  const MemberNames names = table->Names();
  const Matches matches = MatchMembers(patterns.names, names, Reach::kExact);
  Outcome outcome;
  if (auto nothing = ReportMatches(matches, "delete", shown, outcome)) return *nothing;
  if (table->Overlap()) {
    Warn(HostText{"Members overlap in " + shown + " -- nothing deleted"});
    return ExitCode::kZipError;
  }
  if (!CheckDeleted(*table, matches.members)) {
    Warn(HostText{directory->Damaged().message});
    return ExitCode::kZipError;
  }
  Out().Line(HostText{"Updating ZIP: " + command.archive});
  std::vector<bool> deleted(table->count(), false);
  for (size_t i : matches.members) {
    Out().Line("  Deleting: " + names.ListingName(i));
    deleted[i] = true;
  }
  Out().Flush();
  const Replacement replacement = Replace(*table, deleted, file, shown);
  outcome.Note(replacement.code);
  if (replacement.interrupted) {
    Warn(HostText{"Interrupted after " + shown + " was replaced: the delete is complete"});
  }
  return outcome.code();
}

}  // namespace outside
