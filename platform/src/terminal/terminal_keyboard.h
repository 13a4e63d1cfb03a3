// The keyboard in a terminal: what ncurses reads (terminfo key sequences, UTF-8 characters) goes
// to the key decoder, which makes DOS keys of it; this is the thin shell of reads and waits around
// it. Waiting blocks in poll() on standard input, never spins; a resize while waiting redraws the
// screen, Ctrl-Z suspends the program. While the terminal is too small, keys are dropped, and
// Esc, q and Ctrl-C throw LeaveRequested.
#pragma once

#include "key_decoder.h"
#include "platform/keyboard.h"
#include "terminal_screen.h"

namespace platform::terminal {

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalScreen& screen)
      : screen_(screen), decoder_(TerminalScreen::kEscapeDelay) {}

  int ReadableFd() const override;

 private:
  Key WaitForKey() override;
  std::optional<Key> PollForKey() override;
  // The next key decoded, reading what ncurses has until there is one or nothing is waiting.
  std::optional<Key> NextDecoded();

  TerminalScreen& screen_;
  KeyDecoder decoder_;
};

}  // namespace platform::terminal
