#define NCURSES_WIDECHAR 1

#include "terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/end_signal.h"
#include "platform/program_end.h"

namespace platform::terminal {
namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kCtrlC = 3;
// The terminal went away (hung up without a SIGHUP reaching us): the program ends as a hangup
// would end it, but through EndProgram, so that open files are closed properly.
constexpr int kHangupExitCode = 128 + 1;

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
    std::optional<Key> key = NextDecoded();
    if (!key) return std::nullopt;
    if (key->Is(kCtrlZ)) {
      screen_.Suspend();
      continue;
    }
    if (!screen_.too_small()) return key;
    // While the screen cannot be seen, keys would act blindly: they are dropped, except those
    // the notice offers for leaving.
    if (LeavesFromNotice(*key)) throw LeaveRequested{};
  }
}

Key TerminalKeyboard::WaitForKey() {
  bool hung_up = false;
  for (;;) {
    // A hangup or TERM unwinds the program before it takes another key.
    LeaveIfEndSignalled();
    if (std::optional<Key> key = PollForKey()) return *key;
    if (hung_up) EndProgram(kHangupExitCode);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
    // Interrupted by SIGWINCH (or a resume), the loop redraws through PollForKey() and waits
    // again.
    if (poll(fds, 2, -1) < 0 && errno != EINTR) EndProgram(kHangupExitCode);
    hung_up = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
}

// stdscr is in no-delay mode: wget_wch gives what ncurses has read, or ERR at once.
std::optional<Key> TerminalKeyboard::NextDecoded() {
  for (;;) {
    if (std::optional<Key> key = decoder_.Next()) return key;
    wint_t input = 0;
    const int status = wget_wch(stdscr, &input);
    const auto now = std::chrono::steady_clock::now();
    if (status == ERR) {
      decoder_.NothingWaiting();
      return decoder_.Next();
    }
    if (status == KEY_CODE_YES) {
      const char* name = keyname(static_cast<int>(input));
      decoder_.NamedKey(name != nullptr ? name : "", now);
    } else {
      decoder_.Character(static_cast<char32_t>(input), now);
    }
  }
}

}  // namespace platform::terminal
