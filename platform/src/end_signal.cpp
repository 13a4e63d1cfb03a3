#include "platform/end_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_end.h"

namespace platform {
namespace {

volatile sig_atomic_t recorded_signal = 0;
bool taken = false;
int wake_read = -1;
int wake_write = -1;

}  // namespace

void PrepareEndSignals() {
  if (wake_read >= 0) return;
  int ends[2];
  // Close-on-exec, so that no child holds it; non-blocking, so that the handler never waits.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wake_read = ends[0];
  wake_write = ends[1];
}

bool RecordEndSignal(int signal_number) {
  if (recorded_signal != 0) return false;
  recorded_signal = signal_number;
  if (wake_write >= 0) {
    const int saved_errno = errno;
    // Never read: the descriptor stays readable, so every later wait returns at once too.
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(wake_write, &byte, 1);
    errno = saved_errno;
  }
  return true;
}

int EndSignal() {
  return recorded_signal;
}

int EndSignalFd() {
  return wake_read;
}

void LeaveIfEndSignalled() {
  if (recorded_signal == 0) return;
  taken = true;
  throw LeaveRequested{};
}

bool EndSignalTaken() {
  return recorded_signal != 0 && taken;
}

}  // namespace platform
