// LPT1 on the host: a file or device appended to, or a command fed through a pipe.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "dos_host.h"
#include "platform/printer.h"

extern char** environ;

namespace platform {
namespace {

std::string_view CommandOf(std::string_view target) {
  target.remove_prefix(1);  // the '|'
  size_t start = target.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : target.substr(start);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether a port file could be opened for appending, without creating it: an existing file is
// opened (non-blocking, so a pipe without a reader answers at once) and closed; a missing one
// needs a writable directory.
bool CanAppendTo(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != ENOENT) return false;
  size_t slash = path.rfind('/');
  std::string directory = ".";
  if (slash == 0) directory = "/";
  if (slash != std::string::npos && slash > 0) directory.assign(path, 0, slash);
  return IsDirectory(directory) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// A write to a command that has ended must come back as EPIPE, not end this program by SIGPIPE.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~SigpipeIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ = {};
};

}  // namespace

PortPrinter::PortPrinter(std::string target) : target_(std::move(target)) {
  // A relative port file is taken from where the program started, not from whatever directory
  // is current when a job begins.
  if (!target_.empty() && !IsCommand() && target_[0] != '/') {
    target_ = JoinHostPath(HostCurrentDirectory(), target_);
  }
}

PortPrinter PortPrinter::FromEnvironment() {
  const char* value = std::getenv("VORB_LPT1");
  return PortPrinter(value ? value : "");
}

PortPrinter::~PortPrinter() {
  EndJob();
}

PortPrinter::PortPrinter(PortPrinter&& other) noexcept
    : target_(std::move(other.target_)), fd_(other.fd_), child_(other.child_) {
  other.fd_ = -1;
  other.child_ = -1;
}

int PortPrinter::Status() {
  if (target_.empty()) return kPrinterNotAttached;
  if (fd_ >= 0) return kPrinterReady;
  if (IsCommand()) return CommandOf(target_).empty() ? kPrinterNotAttached : kPrinterReady;
  return CanAppendTo(target_) ? kPrinterReady : kPrinterIoError;
}

int PortPrinter::Initialize() {
  EndJob();
  return Status();
}

DosError PortPrinter::Open() {
  if (Status() != kPrinterReady) return DosError::kWriteFault;
  if (!IsCommand()) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    return fd_ >= 0 ? DosError::kNone : ErrorFromErrno(errno, DosError::kWriteFault);
  }
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return DosError::kWriteFault;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
  // The command's own messages ("request id is ...") must not disturb the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string command(CommandOf(target_));
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  pid_t pid = -1;
  int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[0]);
  if (spawned != 0) {
    ::close(pipe_ends[1]);
    return DosError::kWriteFault;
  }
  fd_ = pipe_ends[1];
  child_ = pid;
  return DosError::kNone;
}

DosError PortPrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    DosError opened = Open();
    if (opened != DosError::kNone) return opened;
  }
  SigpipeIgnored sigpipe_ignored;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno, DosError::kWriteFault) == DosError::kDiskFull
                 ? DosError::kDiskFull
                 : DosError::kWriteFault;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return DosError::kNone;
}

DosError PortPrinter::EndJob() {
  DosError result = DosError::kNone;
  if (fd_ >= 0 && ::close(fd_) != 0) result = DosError::kWriteFault;
  fd_ = -1;
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result = DosError::kWriteFault;
    child_ = -1;
  }
  return result;
}

}  // namespace platform
