// The keyboard in a terminal: keys read through ncurses (terminfo key sequences) and turned into
// DOS keys. Waiting blocks in poll() on standard input, never spins; a resize while waiting
// redraws the screen, Ctrl-Z suspends the program. While the terminal is too small, keys are
// dropped, and Esc, q and Ctrl-C throw LeaveRequested.
#pragma once

#include <deque>

#include "platform/keyboard.h"
#include "terminal_screen.h"

namespace platform::terminal {

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalScreen& screen) : screen_(screen) {}

  int ReadableFd() const override;

 private:
  Key WaitForKey() override;
  std::optional<Key> PollForKey() override;
  // One key from what ncurses read (`status` and `input` as wget_wch gives them); nothing for
  // input that makes no DOS key.
  std::optional<Key> Decode(int status, unsigned input);
  std::optional<Key> AfterEscape();
  std::optional<Key> AfterSingleShift();
  void DiscardControlSequence();

  TerminalScreen& screen_;
  std::deque<Key> pending_;  // keys read ahead while telling Esc from Alt+key
};

}  // namespace platform::terminal
