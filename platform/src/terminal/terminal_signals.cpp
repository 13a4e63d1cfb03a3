#include "terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/end_signal.h"

namespace platform::terminal {
namespace {

// Signals from outside that ask the program to end: it ends in order (see end_signal.h).
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kEndCount = sizeof(kEndSignals) / sizeof(kEndSignals[0]);
// Crashes: nothing can be trusted any more, so the terminal is restored and the program ends.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kCrashCount = sizeof(kCrashSignals) / sizeof(kCrashSignals[0]);

struct sigaction previous_end[kEndCount];
struct sigaction previous_crash[kCrashCount];
struct sigaction previous_winch;
struct sigaction previous_cont;
bool installed = false;

// Read by the handlers: written only while the restore is disarmed.
char restore_bytes[512];
size_t restore_length = 0;
termios restore_mode;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t resized = 0;

void RestoreNow() {
  if (!armed) return;
  armed = 0;
  size_t done = 0;
  while (done < restore_length) {
    ssize_t written = write(STDOUT_FILENO, restore_bytes + done, restore_length - done);
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  tcsetattr(STDOUT_FILENO, TCSANOW, &restore_mode);
}

void OnFatalSignal(int signal_number) {
  int saved_errno = errno;
  RestoreNow();
  // The handler was installed with SA_RESETHAND, so the default action is back: the signal,
  // blocked while this handler runs, ends the program as soon as the handler returns.
  raise(signal_number);
  errno = saved_errno;
}

void OnEndSignal(int signal_number) {
  int saved_errno = errno;
  if (!platform::RecordEndSignal(signal_number)) {
    // Asked again while the program ends in order: it ends at once, as after a crash.
    signal(signal_number, SIG_DFL);
    OnFatalSignal(signal_number);
  }
  errno = saved_errno;
}

void OnResize(int) {
  resized = 1;
}

void OnExit() {
  RestoreNow();
}

}  // namespace

void InstallSignalHandlers() {
  if (installed) return;
  static bool exit_hook = false;
  if (!exit_hook) {
    std::atexit(OnExit);
    exit_hook = true;
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &action, &previous_crash[i]);
  platform::PrepareEndSignals();
  // SA_RESTART as for a resize: the waits notice the signal through its descriptor.
  action.sa_handler = OnEndSignal;
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kEndCount; ++i) sigaction(kEndSignals[i], &action, &previous_end[i]);
  // SA_RESTART, so that a resize does not make a read or waitpid elsewhere fail with EINTR;
  // poll(), where a wait for a key blocks, returns EINTR all the same, and the screen is redrawn.
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previous_winch);
  // Continued after a stop that did not come through Ctrl-Z (kill -STOP): the terminal may show
  // anything by now, so it is painted again as after a resize.
  sigaction(SIGCONT, &action, &previous_cont);
  installed = true;
}

void RemoveSignalHandlers() {
  if (!installed) return;
  for (int i = 0; i < kEndCount; ++i) sigaction(kEndSignals[i], &previous_end[i], nullptr);
  for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &previous_crash[i], nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
  sigaction(SIGCONT, &previous_cont, nullptr);
  installed = false;
}

void ArmRestore(std::string_view restore, const termios& mode) {
  armed = 0;
  restore_length = std::min(restore.size(), sizeof(restore_bytes));
  std::copy_n(restore.data(), restore_length, restore_bytes);
  restore_mode = mode;
  armed = 1;
}

void DisarmRestore() {
  armed = 0;
}

void EndBySignalRecorded() {
  const int signal_number = platform::EndSignal();
  if (signal_number == 0) return;
  signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
}

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

void NoteResize() {
  resized = 1;
}

}  // namespace platform::terminal
