/*
 * Runs tmux as a child process to host one private server per session, and asks the operating
 * system whether the pane's processes are waiting for input. RunProgram spawns a program with its
 * standard output on a pipe and collects that output. Tmux puts the session's socket in front of
 * every command, so all calls reach the same server and its session "vorb". The constructor starts
 * the server and, for the default shell, waits for its prompt; the destructor kills the server.
 * Waits poll every 20 ms until a deadline, and the pane's pid and tty path are looked up once and
 * cached.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "processes.h"

// Passed to posix_spawnp so the child inherits this process's environment.
extern char** environ;

namespace terminal_testing {

// Status stays -1 when the pipe or the spawn fails; output is whatever the pipe delivered.
ProgramResult RunProgram(const std::vector<std::string>& argv) {
  ProgramResult result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end, and both original descriptors are
  // closed so only standard output keeps the pipe open.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read below would never see end of file.
  close(pipe_fds[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, got);
  close(pipe_fds[0]);
  // A failed spawn leaves no child to reap; the pipe already read empty because no writer
  // remained.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // For example, exit code 2 gives 2, and death by signal 15 gives 143.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Each embedded quote becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TmuxSession::TmuxSession(const std::string& term, const std::string& command, int cols, int rows) {
  static std::atomic<int> counter{0};
  // The pid and a per-process counter keep concurrent test processes and sessions off each other's
  // servers.
  socket_ = "vorb-terminal-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // Only TERM is quoted; a given command is appended as it stands and is read as shell words.
  std::string pane =
      "env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u TMUX TERM=" + ShellQuote(term) +
      " PS1='$ ' " + (command.empty() ? "/bin/sh" : command);
  // -f /dev/null loads no configuration, and -d starts the session without attaching to it.
  ProgramResult started =
      RunProgram({"tmux", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
                  std::to_string(cols), "-y", std::to_string(rows), "-s", "vorb", pane});
  // A custom command counts as started once tmux succeeds; the default shell must also reach its
  // prompt.
  started_ = started.status == 0 && (!command.empty() || WaitForShell());
}

TmuxSession::~TmuxSession() {
  RunProgram({"tmux", "-L", socket_, "kill-server"});
}

std::string TmuxSession::Tmux(std::vector<std::string> args) {
  // args is a copy, so the caller's vector is left unchanged.
  args.insert(args.begin(), {"tmux", "-L", socket_});
  return RunProgram(args).out;
}

void TmuxSession::SendKey(const std::string& key) {
  Tmux({"send-keys", "-t", "vorb", key});
}

void TmuxSession::SendText(const std::string& text) {
  // -l sends the text literally, so a word such as Enter is typed, not pressed.
  Tmux({"send-keys", "-t", "vorb", "-l", text});
}

std::vector<std::string> TmuxSession::Capture(bool escapes, bool joined) {
  std::vector<std::string> args = {"capture-pane", "-t", "vorb", "-p"};
  if (escapes) args.push_back("-e");
  if (joined) args.push_back("-J");
  std::istringstream text(Tmux(args));
  std::vector<std::string> rows;
  for (std::string line; std::getline(text, line);) rows.push_back(line);
  return rows;
}

std::string TmuxSession::Format(const std::string& format) {
  std::string value = Tmux({"display-message", "-t", "vorb", "-p", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "vorb", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

bool TmuxSession::WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                          std::chrono::milliseconds timeout, bool joined) {
  // The condition is checked before the deadline, so even a zero timeout tries once.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition(Capture(false, joined))) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // A real terminal and a real process: polling is the only way to see them change.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

using testing_support::ProcessStat;
using testing_support::ReadsStandardInput;

pid_t TmuxSession::PanePid() {
  // atoi gives 0 for an empty or failed reply, which leaves the cache unset, so the next call asks
  // again.
  if (pane_pid_ == 0) pane_pid_ = static_cast<pid_t>(std::atoi(Format("#{pane_pid}").c_str()));
  return pane_pid_;
}

pid_t TmuxSession::ForegroundGroup() {
  std::vector<std::string> fields = ProcessStat(PanePid());
  // Returns 0 when fewer than six fields come back.
  return fields.size() > 5 ? static_cast<pid_t>(std::atoi(fields[5].c_str())) : 0;
}

int TmuxSession::UnreadInput() {
  if (pane_tty_.empty()) pane_tty_ = Format("#{pane_tty}");
  // O_NONBLOCK keeps the open from blocking, and O_NOCTTY keeps the pane's tty from becoming this
  // process's controlling terminal.
  int fd = open(pane_tty_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int unread = -1;
  // -1 signals failure; a valid count comes only from FIONREAD.
  if (ioctl(fd, FIONREAD, &unread) != 0) unread = -1;
  close(fd);
  return unread;
}

bool TmuxSession::ShellWaits() {
  pid_t shell = PanePid();
  // The process checks run first; the screen is captured only once they all hold.
  if (ForegroundGroup() != shell || !ReadsStandardInput(shell) || UnreadInput() != 0) return false;
  std::istringstream cursor(Format("#{cursor_x} #{cursor_y}"));
  int x = -1, y = -1;
  cursor >> x >> y;
  std::vector<std::string> rows = Capture();
  // The capture omits the prompt's trailing blank, so the row reads "$", and the cursor at column
  // 2 (counted from 0) sits right after "$ ".
  return x == 2 && y >= 0 && y < static_cast<int>(rows.size()) && rows[y] == "$";
}

bool TmuxSession::WaitUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitForShell() {
  return WaitUntil([this] { return ShellWaits(); });
}

bool TmuxSession::WaitForProgram() {
  return WaitUntil([this] {
    pid_t group = ForegroundGroup();
    // A foreground group other than the shell's pid means the typed command's program took the
    // terminal.
    return group != 0 && group != PanePid() && Format("#{alternate_on}") == "1";
  });
}

bool TmuxSession::StartFromShell(const std::string& line) {
  if (!WaitForShell()) return false;
  TypeLine(line);
  return WaitForProgram();
}

bool TmuxSession::WaitForInputTaken() {
  return WaitUntil([this] { return UnreadInput() == 0; });
}

bool TmuxSession::WaitForKeyWait() {
  return WaitUntil([this] {
    pid_t group = ForegroundGroup();
    return group != 0 && testing_support::WaitsForStandardInput(group);
  });
}

bool TmuxSession::WaitForText(const std::string& text) {
  return WaitFor(
      [&text](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      kPatience, true);
}

bool TmuxSession::WaitForLastRow(const std::string& text, bool cursor_there) {
  return WaitFor([&](const std::vector<std::string>& rows) {
    // The height is read on every poll, so a Resize during the wait is followed; at 24 rows,
    // rows[23] is checked and the cursor must be on y 23.
    int last = std::stoi(Format("#{pane_height}"));
    if (static_cast<int>(rows.size()) < last ||
        rows[static_cast<size_t>(last - 1)].find(text) == std::string::npos) {
      return false;
    }
    return !cursor_there || Format("#{cursor_flag} #{cursor_y}") == "1 " + std::to_string(last - 1);
  });
}

}  // namespace terminal_testing
