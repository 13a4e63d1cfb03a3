// Whether a child program waits for input from its terminal, as the system tells it (/proc): for a
// key script, which has no person at the keyboard to see that the child is ready for a key.
#pragma once

#include <chrono>

namespace platform {

enum class InputWait {
  kWaiting,  // a process of the foreground group is blocked reading the terminal
  kNotWaiting,
  kUnknown,  // the system does not tell (no /proc/PID/syscall, or not for these processes)
};

// Whether a process (any of its threads) of the foreground group of the terminal whose
// controlling side is `master` is blocked waiting for input from that terminal: in read() on it,
// or in poll() or select() (or the like) with the terminal as its standard input. A process that
// is busy, sleeping or running does not count, even with its terminal out of line mode.
InputWait ForegroundInputWait(int master);

// A child quiet this long gets keys even when the system never shows it waiting for them (a wait
// of a kind not recognised here), so that no such child is kept waiting for ever.
constexpr std::chrono::milliseconds kNeverSeenWaiting{10000};

// ForegroundInputWait() for one terminal, asked only while the system tells: once it cannot (a
// kernel without /proc/PID/syscall, ptrace restrictions), the answer stays kUnknown and /proc is
// not scanned again.
class ForegroundReader {
 public:
  explicit ForegroundReader(int master) : master_(master) {}
  InputWait Ask() {
    if (system_tells_) {
      InputWait answer = ForegroundInputWait(master_);
      if (answer != InputWait::kUnknown) return answer;
      system_tells_ = false;
    }
    return InputWait::kUnknown;
  }

 private:
  int master_;
  bool system_tells_ = true;
};

}  // namespace platform
