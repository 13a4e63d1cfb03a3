#include "deletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "archive_rewrite.h"
#include "central_directory.h"
#include "host_paths.h"
#include "local_header.h"
#include "member_selection.h"
#include "member_table.h"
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
  struct stat info {};
};

// `shown` is the archive's host path, as messages name it.
ExitCode FindArchiveFile(const std::string& shown, ArchiveFile* file) {
  char real[PATH_MAX];
  if (!realpath(shown.c_str(), real) || stat(real, &file->info) != 0 ||
      !S_ISREG(file->info.st_mode)) {
    Warn(HostText{"ZIP file not found: " + shown});
    return ExitCode::kFileNotFound;
  }
  file->path = real;
  // Root may write anything; a file without write permission is read-only all the same.
  if ((file->info.st_mode & 0222) == 0 || access(real, W_OK) != 0) {
    Warn(HostText{"ZIP file is read-only, nothing deleted: " + shown});
    return ExitCode::kBadParameter;
  }
  if (access(DirectoryOf(file->path).c_str(), W_OK | X_OK) != 0) {
    Warn(HostText{"Cannot write beside the ZIP file, nothing deleted: " + shown});
    return ExitCode::kDiskFull;
  }
  return ExitCode::kOk;
}

// Holds back Ctrl-C, SIGTERM, SIGHUP and SIGQUIT while the archive is being rewritten: an
// interruption then takes effect when the rewrite has ended, one way or the other, instead of
// leaving the new archive's temporary file beside the old one.
class InterruptionsHeld {
 public:
  InterruptionsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~InterruptionsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  sigset_t previous_;
};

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

// Writes the new archive to a temporary file beside the old one, makes it durable with the old
// one's mode, and renames it into place. 0, or the errno of the failure (the old archive then
// stays as it was, with no temporary file beside it); *reading tells a failure to read the old
// archive.
int Replace(const MemberTable& table, const std::vector<bool>& deleted, const ArchiveFile& file,
            bool* reading) {
  std::string temporary = file.path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  RewriteResult result = WriteWithout(table, deleted, fd);
  if (result.error == 0 && !result.reading && fchmod(fd, file.info.st_mode & 07777) != 0) {
    result.error = errno;
  }
  if (result.error == 0 && !result.reading && fsync(fd) != 0) result.error = errno;
  if (close(fd) != 0 && result.error == 0 && !result.reading) result.error = errno;
  if (result.error == 0 && !result.reading && rename(temporary.c_str(), file.path.c_str()) != 0) {
    result.error = errno;
  }
  *reading = result.reading;
  if (result.error != 0 || result.reading) {
    unlink(temporary.c_str());
    return result.error != 0 ? result.error : EIO;
  }
  SyncDirectory(file.path);
  return 0;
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
  InterruptionsHeld held;
  bool reading = false;
  if (const int error = Replace(*table, deleted, file, &reading); error != 0) {
    Warn(HostText{"Cannot update " + shown + ": " + std::strerror(error) + " -- left unchanged"});
    // A failure to write the new archive beside the old one counts as a full disk.
    outcome.Note(reading ? ExitCode::kSevereZipError : ExitCode::kDiskFull);
  }
  return outcome.code();
}

}  // namespace outside
