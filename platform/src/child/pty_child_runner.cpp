#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "child_screen.h"
#include "key_handoff.h"
#include "platform/child_runner.h"
#include "platform/dos_file_system.h"
#include "platform/end_signal.h"
#include "platform/pc.h"
#include "terminal_reader.h"

extern char** environ;

namespace platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A scripted key goes to a child that reads keys one by one (its terminal out of line mode), has
// written nothing for this long and, where the system tells it, waits for input from its terminal.
constexpr milliseconds kQuiet{40};
// A script with no key left is reported as run out (Wait() ends the session) only once such a
// child has waited this long: a child that took the last key often keeps reading keys one by one
// a while longer as it finishes, the longer the busier the machine.
constexpr milliseconds kScriptRanOut{10000};
// Without a descriptor for the child's end (no pidfd), how often to look for it.
constexpr int kExitCheckMs = 20;
// A child asked to end (the session ending early) has this long before it is killed.
constexpr int kEndingMs = 1000;
// After the child ends, output still on its way is read until the terminal closes or this long.
constexpr int kDrainMs = 50;
constexpr int kCannotStart = 127;

// The environment the interpreter gets: ours, with the PC's drive map, the programs folder and an
// xterm terminal.
std::vector<std::string> ChildEnvironment(const Pc& pc, const std::string& programs_folder) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    bool replaced = text.starts_with("TERM=") || text.starts_with("COLUMNS=") ||
                    text.starts_with("LINES=") || text.starts_with("VORB_PROGRAMS=") ||
                    (pc.dos && text.starts_with("VORB_DRIVES="));
    if (!replaced) env.emplace_back(text);
  }
  env.emplace_back("TERM=xterm");
  if (!programs_folder.empty()) env.push_back("VORB_PROGRAMS=" + programs_folder);
  if (pc.dos) {
    std::string drives = "VORB_DRIVES=";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      if (!pc.dos->drives().IsMapped(letter)) continue;
      if (drives.back() != '=') drives += ';';
      drives += std::string(1, letter) + "=" + pc.dos->drives().Root(letter);
    }
    env.push_back(drives);
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kCannotStart;
}

// The size the child's terminal reports: the rows the user sees of its 80 x 25 screen.
winsize ChildTerminalSize(const Pc& pc) {
  winsize size{};
  size.ws_row =
      static_cast<unsigned short>(pc.display ? pc.display->RowsShown() : VideoMemory::kRows);
  size.ws_col = VideoMemory::kCols;
  return size;
}

// One run of the interpreter: its process, its terminal and the loop that serves them. A child
// still running when the session ends early (a test's key script ran out, the user left the
// program) is asked to end with its whole process group, as a closing terminal would, then
// killed if it has not ended soon, and reaped, so nothing is left behind.
class ChildSession {
 public:
  ChildSession(Pc& pc, ChildScreen& screen, pid_t pid, int master, int slave)
      : pc_(pc),
        screen_(screen),
        pid_(pid),
        master_(master),
        slave_(slave),
        reader_(master),
        keys_(
            master, slave, [&screen](Key key) { return screen.KeyBytes(key); }, reader_) {
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    rows_told_ = ChildTerminalSize(pc_).ws_row;
  }
  ~ChildSession() {
    if (!reaped_) EndChild();
    if (pidfd_ >= 0) close(pidfd_);
    CloseSlave();
    close(master_);
  }
  ChildSession(const ChildSession&) = delete;
  ChildSession& operator=(const ChildSession&) = delete;

  int Serve();

 private:
  void ReadOutput();
  void FollowRowsShown();
  void HoldKeysWaiting();
  void GiveBackUntakenKeys();
  bool ReadsKeysOneByOne() const;
  bool AsksForAKey(steady_clock::duration quiet);
  std::optional<int> Ended();
  void EndChild();
  void CloseSlave();
  void Drain();

  Pc& pc_;
  ChildScreen& screen_;
  pid_t pid_;
  int master_;
  int slave_;  // the child's side, held to look at its input queue until the child ends
  ForegroundReader reader_;
  KeyHandoff keys_;
  int pidfd_ = -1;
  bool terminal_open_ = true;
  bool reaped_ = false;
  unsigned short rows_told_ = 0;  // the rows the child's terminal reports
  steady_clock::time_point last_output_ = steady_clock::now();
};

int ChildSession::Serve() {
  const int key_fd = pc_.keyboard->ReadableFd();
  const bool scripted = key_fd < 0;
  if (!scripted) HoldKeysWaiting();  // typed ahead: on DOS the child finds them in the buffer
  for (;;) {
    // A hangup or TERM: the session ends early, and the child with it (the destructor).
    LeaveIfEndSignalled();
    pollfd fds[4];
    nfds_t count = 0;
    if (terminal_open_) fds[count++] = {master_, POLLIN, 0};
    if (pidfd_ >= 0) fds[count++] = {pidfd_, POLLIN, 0};
    if (!scripted) fds[count++] = {key_fd, POLLIN, 0};
    fds[count] = {EndSignalFd(), POLLIN, 0};  // not looked at: the loop's next turn sees it
    int timeout = pidfd_ >= 0 ? -1 : kExitCheckMs;
    if (scripted && terminal_open_) timeout = static_cast<int>(kQuiet.count());
    if (auto look = keys_.Serve(steady_clock::now(), last_output_)) {
      int look_ms = static_cast<int>(look->count());
      timeout = timeout < 0 ? look_ms : std::min(timeout, look_ms);
    }
    if (poll(fds, count + 1, timeout) < 0) {
      if (errno != EINTR) return kCannotStart;
      pc_.Present();  // a signal: the terminal may have been resized
    }

    FollowRowsShown();
    if (terminal_open_ && fds[0].revents != 0) ReadOutput();
    if (!scripted && fds[count - 1].revents != 0) HoldKeysWaiting();
    if (auto code = Ended()) {
      GiveBackUntakenKeys();
      Drain();
      return *code;
    }
    const auto quiet = steady_clock::now() - last_output_;
    const bool due = pc_.keyboard->ScriptRanOut() ? quiet >= kScriptRanOut : quiet >= kQuiet;
    if (scripted && terminal_open_ && keys_.idle() && due && ReadsKeysOneByOne() &&
        AsksForAKey(quiet)) {
      auto key = pc_.keyboard->Poll();
      keys_.Hold(key ? *key : pc_.keyboard->Wait());
      last_output_ = steady_clock::now();
    }
  }
}

void ChildSession::ReadOutput() {
  char buffer[65536];
  bool fed = false;
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      screen_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      fed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EIO (or end of file): every holder of the child's terminal has closed it.
    if (n == 0 || errno != EAGAIN) terminal_open_ = false;
    break;
  }
  if (fed) {
    last_output_ = steady_clock::now();
    pc_.Present();
  }
}

// The user's terminal was resized across 24 and 25 rows: the child's terminal reports the new
// size, and the system tells the child (SIGWINCH).
void ChildSession::FollowRowsShown() {
  const winsize size = ChildTerminalSize(pc_);
  if (size.ws_row == rows_told_) return;
  if (ioctl(master_, TIOCSWINSZ, &size) == 0) rows_told_ = size.ws_row;
}

// A real keyboard may hold keys beyond what its descriptor shows: take them until none is left.
void ChildSession::HoldKeysWaiting() {
  while (auto key = pc_.keyboard->Poll()) keys_.Hold(*key);
}

void ChildSession::GiveBackUntakenKeys() {
  std::vector<Key> untaken = keys_.Untaken();
  if (!untaken.empty()) pc_.keyboard->PushBack(untaken);
}

// A program reading keys one by one (PAUSE, a viewer) takes its terminal out of line mode; a
// program that is merely busy leaves it alone, so a test's next key is not given to it.
bool ChildSession::ReadsKeysOneByOne() const {
  termios modes{};
  return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
}

// Only for a key script: a person at the keyboard types when the child shows it is ready, and
// those keys go to the child as they come. A script would hand its next key the moment the
// child looks ready, and a child that has taken a key and is busy, its terminal still out of line
// mode and silent, may discard what was typed meanwhile (a question flushes its input before it
// asks): so the key waits until the system shows the child blocked reading its terminal. Where
// the system does not tell (no /proc/PID/syscall, or ptrace restrictions), the child's quiet
// alone decides.
bool ChildSession::AsksForAKey(steady_clock::duration quiet) {
  return reader_.Ask() != InputWait::kNotWaiting || quiet >= kNeverSeenWaiting;
}

std::optional<int> ChildSession::Ended() {
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    reaped_ = true;
    return ExitCode(status);
  }
  if (done < 0 && errno != EINTR) {
    reaped_ = true;
    return kCannotStart;
  }
  return std::nullopt;
}

void ChildSession::EndChild() {
  kill(-pid_, SIGHUP);
  kill(-pid_, SIGTERM);
  kill(pid_, SIGTERM);
  bool ended = false;
  for (int waited = 0; !ended && waited < kEndingMs; waited += kExitCheckMs) {
    ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!ended) usleep(kExitCheckMs * 1000);
  }
  if (ended) return;
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void ChildSession::CloseSlave() {
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

// What the child wrote just before it ended; a grandchild still holding the terminal does not
// keep the run waiting.
void ChildSession::Drain() {
  CloseSlave();  // so that the terminal reads as closed once the child's side is
  while (terminal_open_) {
    ReadOutput();
    if (!terminal_open_) break;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, kDrainMs) <= 0) break;
  }
  pc_.Present();
}

}  // namespace

std::string DefaultComspec() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') return comspec;
  return (std::filesystem::path(DefaultProgramsFolder()) / "vorbcmd").string();
}

std::string DefaultProgramsFolder() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().string();
}

int PtyChildRunner::Run(std::string_view command_line) {
  Pc& pc = CurrentPc();
  ChildScreen screen(*pc.video);
  const bool cursor_was_visible = pc.video->cursor_visible();
  pc.video->ShowCursor(true);

  // Everything the child needs is made before the fork: after it only exec and write.
  std::vector<std::string> args = {comspec_, "/C", std::string(command_line)};
  std::vector<std::string> env = ChildEnvironment(pc, programs_folder_);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  std::string failure = "Cannot start the command interpreter " + comspec_ + "\r\n";

  winsize size = ChildTerminalSize(pc);
  // The runner keeps the child's side of the terminal open too, to see what the child has read.
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) == 0) pid = fork();
  if (pid < 0) {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    screen.Feed(failure);
    pc.video->ShowCursor(cursor_was_visible);
    return kCannotStart;
  }
  if (pid == 0) {
    close(master);
    if (login_tty(slave) != 0) _exit(kCannotStart);
    execve(comspec_.c_str(), argv.data(), envp.data());
    ssize_t ignored = write(STDOUT_FILENO, failure.data(), failure.size());
    (void)ignored;
    _exit(kCannotStart);
  }
  int code = kCannotStart;
  {
    ChildSession session(pc, screen, pid, master, slave);
    code = session.Serve();
  }
  pc.video->ShowCursor(cursor_was_visible);
  pc.Present();
  return code;
}

}  // namespace platform
