/*
 * Creates a temporary file with mkostemp and keeps its path where signal handlers can reach it, so
 * that SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE unlinks the held file before the signal is
 * raised again. CreateTemporaryFile installs the handlers once and marks the path held, and
 * ForgetTemporaryFile drops the mark. InterruptionsHeld blocks the same signals and later takes
 * any that are pending.
 */
#include "temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace outside {
namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Written before the handler can see it; the handler only reads it and calls unlink, which is
// safe in a signal handler.
char g_path[4096];
volatile sig_atomic_t g_held = 0;

// The default action is restored before raising, so the signal is not caught here again and ends
// the process as it normally would.
void RemoveAndRaise(int signal_number) {
  if (g_held) unlink(g_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : kInterruptions) std::signal(signal_number, RemoveAndRaise);
}

sigset_t Interruptions() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kInterruptions) sigaddset(&set, signal_number);
  return set;
}

}  // namespace

int CreateTemporaryFile(const std::string& directory, std::string_view prefix, std::string* path) {
  InstallHandlers();
  *path = directory + "/" + std::string(prefix) + ".XXXXXX";
  if (path->size() >= sizeof g_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Cleared before the buffer is overwritten, so a handler that runs meanwhile never unlinks a
  // half-copied path.
  g_held = 0;
  std::memcpy(g_path, path->c_str(), path->size() + 1);
  const int fd = mkostemp(g_path, O_CLOEXEC);
  if (fd < 0) return -1;
  *path = g_path;
  g_held = 1;
  return fd;
}

void ForgetTemporaryFile() {
  g_held = 0;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  // Six template characters plus the dot: with "PKZIP$" the name is 13 bytes long, such as
  // PKZIP$.a1B2c3.
  if (name.size() != prefix.size() + 7 || !name.starts_with(prefix) || name[prefix.size()] != '.') {
    return false;
  }
  for (char c : name.substr(prefix.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

InterruptionsHeld::InterruptionsHeld() {
  const sigset_t set = Interruptions();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

bool InterruptionsHeld::TakeArrived() {
  const sigset_t set = Interruptions();
  const timespec now{0, 0};
  bool arrived = false;
  while (sigtimedwait(&set, nullptr, &now) > 0) arrived = true;
  return arrived;
}

}  // namespace outside
