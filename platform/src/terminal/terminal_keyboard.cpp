#define NCURSES_WIDECHAR 1

#include "terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "key_names.h"
#include "platform/program_end.h"

namespace platform::terminal {
namespace {

constexpr unsigned kCtrlZ = 26;
constexpr uint8_t kCtrlC = 3;
// The terminal went away (hung up without a SIGHUP reaching us): the program ends as a hangup
// would end it, but through EndProgram, so that open files are closed properly.
constexpr int kHangupExitCode = 128 + 1;

// The next thing ncurses has read, without waiting (stdscr is in no-delay mode).
int ReadInput(unsigned& input) {
  wint_t wide = 0;
  int status = wget_wch(stdscr, &wide);
  input = static_cast<unsigned>(wide);
  return status;
}

// The keys the "too small" notice names for leaving the program: Esc and Ctrl-C, and q.
bool LeavesFromNotice(Key key) {
  return key.Is(ascii::kEsc) || key.Is(kCtrlC) || key.Is('q') || key.Is('Q');
}

}  // namespace

int TerminalKeyboard::ReadableFd() const {
  return STDIN_FILENO;
}

std::optional<Key> TerminalKeyboard::PollForKey() {
  for (;;) {
    screen_.ServiceResize();
    std::optional<Key> key;
    if (!pending_.empty()) {
      key = pending_.front();
      pending_.pop_front();
    } else {
      unsigned input = 0;
      int status = ReadInput(input);
      if (status == ERR) return std::nullopt;
      key = Decode(status, input);
    }
    if (!key) continue;
    if (!screen_.too_small()) return key;
    // While the screen cannot be seen, keys would act blindly: they are dropped, except those
    // the notice offers for leaving.
    if (LeavesFromNotice(*key)) throw LeaveRequested{};
  }
}

Key TerminalKeyboard::WaitForKey() {
  bool hung_up = false;
  for (;;) {
    if (std::optional<Key> key = PollForKey()) return *key;
    if (hung_up) EndProgram(kHangupExitCode);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // Interrupted by SIGWINCH (or a resume), the loop redraws through PollForKey() and waits
    // again.
    if (poll(&input, 1, -1) < 0 && errno != EINTR) EndProgram(kHangupExitCode);
    hung_up = (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
}

std::optional<Key> TerminalKeyboard::Decode(int status, unsigned input) {
  if (status == KEY_CODE_YES) {
    if (input == KEY_RESIZE) return std::nullopt;
    const char* name = keyname(static_cast<int>(input));
    return name != nullptr ? KeyFromKeyName(name) : std::nullopt;
  }
  if (input == kCtrlZ) {
    screen_.Suspend();
    return std::nullopt;
  }
  if (input == ascii::kEsc) return AfterEscape();
  return KeyFromCharacter(static_cast<char32_t>(input));
}

// ncurses gives Esc alone once no known key sequence follows within the escape delay. What it
// read after the Esc is still waiting: a letter there means the terminal sent Alt+letter; the
// start of a control sequence ncurses does not know (ESC [ ...) is dropped whole rather than
// typed as characters; anything else is a key of its own after Esc.
std::optional<Key> TerminalKeyboard::AfterEscape() {
  unsigned next = 0;
  int status = ReadInput(next);
  if (status == ERR) return Key::Char(ascii::kEsc);
  if (status == OK) {
    if (next == 'O') return AfterSingleShift();
    if (std::optional<Key> alt = AltKeyFromCharacter(static_cast<char32_t>(next))) return alt;
    if (next == '[') {
      DiscardControlSequence();
      return std::nullopt;
    }
    if (next == ascii::kEsc) {
      pending_.push_back(Key::Char(ascii::kEsc));
      return Key::Char(ascii::kEsc);
    }
  }
  if (std::optional<Key> key = Decode(status, next)) pending_.push_back(*key);
  return Key::Char(ascii::kEsc);
}

// Esc O alone is Alt-O. Followed at once by a final byte it is a key sequence ncurses does not
// know: in tmux and screen the numeric keypad (application mode, as keypad mode sets it) sends ESC
// O p for 0 and so on, which must type the key's own character, not Alt-O and a letter.
std::optional<Key> TerminalKeyboard::AfterSingleShift() {
  unsigned final_byte = 0;
  int status = ReadInput(final_byte);
  if (status == ERR) return AltKeyFromCharacter(U'O');
  if (status == OK) {
    if (std::optional<Key> key = KeypadKeyFromFinal(static_cast<char32_t>(final_byte))) return key;
  }
  return std::nullopt;  // another key sequence nobody named: dropped whole
}

// ECMA-48: parameter and intermediate bytes, then one final byte 0x40-0x7E.
void TerminalKeyboard::DiscardControlSequence() {
  for (int bytes = 0; bytes < 64; ++bytes) {
    unsigned input = 0;
    int status = ReadInput(input);
    if (status != OK || (input >= 0x40 && input <= 0x7E)) return;
  }
}

}  // namespace platform::terminal
