#include "terminal_keys.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace outside {
namespace {

// Shared with the signal handlers, which only read them and call tcsetattr, sigaction, sigprocmask
// and raise: all safe in a handler.
int g_fd = -1;
termios g_own_mode;    // the terminal's mode before the wait
termios g_single_key;  // the mode of the wait
constexpr int kLeaving[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction g_previous[32];

void RestoreOwnMode() {
  tcsetattr(g_fd, TCSANOW, &g_own_mode);
}

// The signal ends the wait: the terminal's own mode first, then whatever the program did for the
// signal before (a temporary file removed, the default end).
void LeaveWait(int signal_number) {
  RestoreOwnMode();
  sigaction(signal_number, &g_previous[signal_number], nullptr);
  raise(signal_number);
}

// Ctrl-Z: the shell gets the terminal in its own mode; once continued, the wait goes on.
void SuspendWait(int signal_number) {
  RestoreOwnMode();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigaction(signal_number, &stop, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal_number);  // stops here until continued
  struct sigaction again {};
  again.sa_handler = SuspendWait;
  sigaction(signal_number, &again, nullptr);
  tcsetattr(g_fd, TCSANOW, &g_single_key);
}

// The terminal in single-key mode for the life of the object, with the handlers above.
class SingleKeyMode {
 public:
  explicit SingleKeyMode(int fd) {
    g_fd = fd;
    active_ = tcgetattr(fd, &g_own_mode) == 0;
    if (!active_) return;
    g_single_key = g_own_mode;
    g_single_key.c_lflag &= ~(ICANON | ECHO);
    g_single_key.c_cc[VMIN] = 1;
    g_single_key.c_cc[VTIME] = 0;
    struct sigaction leave {};
    leave.sa_handler = LeaveWait;
    for (int signal_number : kLeaving) sigaction(signal_number, &leave, &g_previous[signal_number]);
    struct sigaction suspend {};
    suspend.sa_handler = SuspendWait;
    sigaction(SIGTSTP, &suspend, &previous_suspend_);
    // Keys typed before the question was shown do not answer it.
    tcsetattr(fd, TCSAFLUSH, &g_single_key);
  }
  ~SingleKeyMode() {
    if (!active_) return;
    RestoreOwnMode();
    for (int signal_number : kLeaving)
      sigaction(signal_number, &g_previous[signal_number], nullptr);
    sigaction(SIGTSTP, &previous_suspend_, nullptr);
  }
  SingleKeyMode(const SingleKeyMode&) = delete;
  SingleKeyMode& operator=(const SingleKeyMode&) = delete;

 private:
  bool active_ = false;
  struct sigaction previous_suspend_ {};
};

}  // namespace

std::unique_ptr<TerminalKeys> TerminalKeys::Open() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (isatty(fd) != 1) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<TerminalKeys>(new TerminalKeys(fd));
}

TerminalKeys::~TerminalKeys() {
  close(fd_);
}

bool TerminalKeys::Write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

int TerminalKeys::Ask(std::string_view question, const std::function<bool(int)>& answers) {
  const SingleKeyMode mode(fd_);
  if (!Write(question)) return -1;
  for (;;) {
    unsigned char key;
    const ssize_t got = read(fd_, &key, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return -1;
    if (answers(key)) return key;
  }
}

}  // namespace outside
