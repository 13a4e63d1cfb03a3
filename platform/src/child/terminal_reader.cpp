#include "terminal_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {
namespace {

// The files read here are small; plain system calls keep a scan of /proc cheap (it may run every
// few tens of milliseconds while a child is busy).
class SmallFile {
 public:
  // Reads the file at `path`; on failure text() is empty and error() tells why.
  explicit SmallFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    ssize_t n = read(fd, buffer_, sizeof buffer_ - 1);
    if (n < 0) error_ = errno;
    length_ = n > 0 ? static_cast<size_t>(n) : 0;
    close(fd);
  }
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  std::string_view text() const { return {buffer_, length_}; }

 private:
  char buffer_[512];
  size_t length_ = 0;
  int error_ = 0;
};

// The file is gone with its process (or thread), rather than kept from us.
bool Gone(int error) {
  return error == ENOENT || error == ESRCH;
}

bool IsNumber(const char* name) {
  return *name != '\0' && std::strspn(name, "0123456789") == std::strlen(name);
}

template <typename T>
bool ParseNumber(std::string_view& text, T& value, int base = 10) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (base == 16 && text.starts_with("0x")) text.remove_prefix(2);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

// The process group of a process, or 0 when it is gone.
pid_t ProcessGroup(const std::string& process) {
  SmallFile stat(process + "/stat");
  std::string_view text = stat.text();
  size_t name_end = text.rfind(')');  // the name may hold blanks and parentheses
  if (name_end == std::string_view::npos || name_end + 3 > text.size()) return 0;
  text.remove_prefix(name_end + 3);  // ") " and the one-letter state
  pid_t parent = 0, group = 0;
  if (!ParseNumber(text, parent) || !ParseNumber(text, group)) return 0;
  return group;
}

bool WaitsForSeveral(long call) {
  switch (call) {
#ifdef SYS_poll
    case SYS_poll:
#endif
#ifdef SYS_select
    case SYS_select:
#endif
#ifdef SYS_epoll_wait
    case SYS_epoll_wait:
#endif
    case SYS_ppoll:
    case SYS_pselect6:
    case SYS_epoll_pwait: return true;
    default: return false;
  }
}

// Whether a process's descriptor `fd` is the terminal: by its own name, or as /dev/tty (a
// password prompt reads there), which for a process of the terminal's foreground group is it.
InputWait NamesTerminal(const std::string& process, unsigned long fd, std::string_view terminal) {
  char target[256];
  std::string link = process + "/fd/" + std::to_string(fd);
  ssize_t length = readlink(link.c_str(), target, sizeof target);
  if (length < 0) return Gone(errno) ? InputWait::kNotWaiting : InputWait::kUnknown;
  const std::string_view name(target, static_cast<size_t>(length));
  return name == terminal || name == "/dev/tty" ? InputWait::kWaiting : InputWait::kNotWaiting;
}

// /proc/.../syscall holds the system call a blocked thread is in and its arguments ("running" for
// one that is not blocked, -1 for one blocked outside any call).
InputWait ThreadWaits(const std::string& process, const std::string& thread,
                      std::string_view terminal) {
  SmallFile syscall_file(thread + "/syscall");
  if (!syscall_file.ok()) {
    return Gone(syscall_file.error()) ? InputWait::kNotWaiting : InputWait::kUnknown;
  }
  std::string_view text = syscall_file.text();
  long call = -1;
  unsigned long first = 0;
  if (!ParseNumber(text, call) || !ParseNumber(text, first, 16)) return InputWait::kNotWaiting;
  if (call == SYS_read || call == SYS_readv) return NamesTerminal(process, first, terminal);
  if (WaitsForSeveral(call)) return NamesTerminal(process, 0, terminal);
  return InputWait::kNotWaiting;
}

InputWait ProcessWaits(const std::string& process, std::string_view terminal) {
  DIR* tasks = opendir((process + "/task").c_str());
  if (tasks == nullptr) return Gone(errno) ? InputWait::kNotWaiting : InputWait::kUnknown;
  InputWait answer = InputWait::kNotWaiting;
  while (const dirent* entry = readdir(tasks)) {
    if (!IsNumber(entry->d_name)) continue;
    InputWait thread = ThreadWaits(process, process + "/task/" + entry->d_name, terminal);
    if (thread == InputWait::kWaiting || thread == InputWait::kUnknown) answer = thread;
    if (answer == InputWait::kWaiting) break;
  }
  closedir(tasks);
  return answer;
}

// Kernels built without it have no /proc/PID/syscall at all; a process may always read its own.
bool SystemTellsCalls() {
  static const bool tells = SmallFile("/proc/self/syscall").ok();
  return tells;
}

}  // namespace

InputWait ForegroundInputWait(int master) {
  if (!SystemTellsCalls()) return InputWait::kUnknown;
  const pid_t group = tcgetpgrp(master);
  if (group == 0) return InputWait::kNotWaiting;  // the child's session has ended
  char terminal[128];
  if (group < 0 || ptsname_r(master, terminal, sizeof terminal) != 0) return InputWait::kUnknown;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return InputWait::kUnknown;
  // The processes of the group are found by their /proc/PID/stat: without the children lists
  // (a kernel option) there is no cheaper way to find them, and most are descendants of the
  // child but not all need be.
  InputWait answer = InputWait::kNotWaiting;
  while (const dirent* entry = readdir(proc)) {
    if (!IsNumber(entry->d_name)) continue;
    const std::string process = std::string("/proc/") + entry->d_name;
    if (ProcessGroup(process) != group) continue;
    InputWait waits = ProcessWaits(process, terminal);
    if (waits == InputWait::kWaiting || waits == InputWait::kUnknown) answer = waits;
    if (answer == InputWait::kWaiting) break;
  }
  closedir(proc);
  return answer;
}

}  // namespace platform
