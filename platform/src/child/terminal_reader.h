// Whether a child program waits for input from its terminal, as the system tells it (/proc): for a
// key script, which has no person at the keyboard to see that the child is ready for a key.
#pragma once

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

}  // namespace platform
