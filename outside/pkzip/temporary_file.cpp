#include "temporary_file.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace outside {
namespace {

// Written before the handler can see it; the handler only reads it and calls unlink, which is
// safe in a signal handler.
char g_path[4096];
volatile sig_atomic_t g_held = 0;

void RemoveAndRaise(int signal_number) {
  if (g_held) unlink(g_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    std::signal(signal_number, RemoveAndRaise);
  }
}

}  // namespace

int CreateTemporaryFile(const std::string& directory, std::string* path) {
  InstallHandlers();
  *path = directory + "/PKUNZIP$.XXXXXX";
  if (path->size() >= sizeof g_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  g_held = 0;
  std::memcpy(g_path, path->c_str(), path->size() + 1);
  const int fd = mkstemp(g_path);
  if (fd < 0) return -1;
  *path = g_path;
  g_held = 1;
  return fd;
}

void ForgetTemporaryFile() {
  g_held = 0;
}

}  // namespace outside
