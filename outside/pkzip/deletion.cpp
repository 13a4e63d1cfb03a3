#include "deletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host_paths.h"
#include "member_selection.h"
#include "text_output.h"
#include "zip_archive.h"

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

// Makes the replaced archive as durable as the old one was and gives it the old mode back.
void SettleReplacement(const std::string& path, mode_t mode) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    fchmod(fd, mode & 07777);
    fsync(fd);
    close(fd);
  }
  SyncDirectory(path);
}

// An archive without members is its end record alone. Written to a temporary beside the archive
// and renamed into place; libzip would remove the file instead.
int WriteEmptyArchive(const std::string& path, mode_t mode) {
  static constexpr char kEndRecord[22] = {'P', 'K', 5, 6};
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = 0;
  if (write(fd, kEndRecord, sizeof kEndRecord) != sizeof kEndRecord) error = errno ? errno : ENOSPC;
  if (error == 0 && fchmod(fd, mode & 07777) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  SyncDirectory(path);
  return 0;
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
// leaving libzip's temporary file beside the archive.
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

ExitCode CloseUpdated(zip_t* zip, const ArchiveFile& file, const std::string& shown) {
  InterruptionsHeld held;
  if (zip_close(zip) == 0) {
    SettleReplacement(file.path, file.info.st_mode);
    return ExitCode::kOk;
  }
  zip_error_t* error = zip_get_error(zip);
  const ExitCode code = CodeForZipError(zip_error_code_zip(error), zip_error_code_system(error));
  Warn(
      HostText{"Cannot update " + shown + ": " + zip_error_strerror(error) + " -- left unchanged"});
  zip_discard(zip);
  return code;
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
  auto archive = ZipArchive::Open(file.path, true, shown, &failure);
  if (!archive) {
    Warn(HostText{failure.message});
    return failure.code;
  }
  const MemberNames names = NamesOf(*archive);
  const Matches matches = MatchMembers(patterns.names, names, Reach::kExact);
  Outcome outcome;
  if (auto nothing = ReportMatches(matches, "delete", shown, outcome)) return *nothing;
  Out().Line(HostText{"Updating ZIP: " + command.archive});
  for (size_t i : matches.members) {
    Out().Line("  Deleting: " + names.ListingName(i));
    zip_delete(archive->get(), i);
  }
  if (matches.members.size() == archive->count()) {
    InterruptionsHeld held;
    if (const int error = WriteEmptyArchive(file.path, file.info.st_mode); error != 0) {
      Warn(HostText{"Cannot update " + shown + ": " + std::strerror(error) + " -- left unchanged"});
      outcome.Note(ExitCode::kDiskFull);
    }
    return outcome.code();
  }
  outcome.Note(CloseUpdated(archive->Release(), file, shown));
  return outcome.code();
}

}  // namespace outside
