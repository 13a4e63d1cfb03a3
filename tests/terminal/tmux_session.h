// A private tmux server with one pane (80 x 25 unless asked otherwise) running /bin/sh, for
// driving programs in a real terminal. Waits poll the pane with a bounded timeout (generous: a
// loaded machine and a sanitizer build are slow, and a wait that holds returns at once); the
// server is killed when the session object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace terminal_testing {

struct ProgramResult {
  int status = -1;  // exit code, or 128 + signal
  std::string out;
};

// Runs a program (no shell) and collects its standard output.
ProgramResult RunProgram(const std::vector<std::string>& argv);

// Quotes a word for /bin/sh.
std::string ShellQuote(const std::string& word);

class TmuxSession {
 public:
  // How long a wait goes on before it fails.
  static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

  // `term` is the pane's TERM. The pane runs `command` (by default a shell with the prompt
  // "$ "), with no locale settings (LANG, LC_* unset), in a window of `cols` x `rows`.
  explicit TmuxSession(const std::string& term, const std::string& command = "", int cols = 80,
                       int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // A tmux command against this server; its standard output.
  std::string Tmux(std::vector<std::string> args);
  // Keys by tmux name (Up, F1, M-x, C-c ...), one send each.
  void SendKey(const std::string& key);
  // Text typed as it stands.
  void SendText(const std::string& text);
  // Text typed, then Enter.
  void TypeLine(const std::string& line) {
    SendText(line);
    SendKey("Enter");
  }
  // The pane's rows (element 0 is row 1), with escape sequences for attributes when asked;
  // `joined` joins a line the terminal wrapped into one.
  std::vector<std::string> Capture(bool escapes = false, bool joined = false);
  std::string Row(int row) { return Capture().at(row - 1); }
  // A tmux format evaluated for the pane, such as "#{alternate_on}".
  std::string Format(const std::string& format);
  void Resize(int cols, int rows);

  // What the pane's processes are doing, read from the system rather than guessed from the
  // screen: keys and commands are sent only once the one meant to read them waits for them.
  //
  // The process the pane started (its shell, unless another command was given).
  pid_t PanePid();
  // The terminal's foreground process group: the shell's own while it is at its prompt, a
  // program's while it runs. 0 when it cannot be read.
  pid_t ForegroundGroup();
  // The bytes typed that nobody has read yet (in line mode: whole lines only).
  int UnreadInput();
  // True when the shell waits for a command: it holds the terminal, is blocked reading it with no
  // line left unread, and the pane shows its prompt "$ " with the cursor after it (so the pane has
  // taken in all the shell wrote before). A command typed now is echoed after that prompt.
  bool ShellWaits();
  // Polls until ShellWaits(). A caller who has just typed a command must first see that the
  // command was taken (its program running, or its output shown): until then the shell may still
  // be waiting for the line on its way.
  bool WaitForShell();
  // Polls until a program started from the shell holds the terminal and has switched it to the
  // alternate screen, so that what the pane shows is that program's screen and no screen left
  // behind before it. Call it after WaitForShell() and the command, as StartFromShell() does.
  bool WaitForProgram();
  // Waits for the shell's prompt, types the command line and waits for its program's screen.
  bool StartFromShell(const std::string& line);
  // Polls until the program has read every key sent so far.
  bool WaitForInputTaken();
  // Polls until the program holding the terminal (its process group's leader) waits for a key:
  // a program that discards the keys typed before it asks (after a help screen or a timed box)
  // has done so by then, and the next key sent is its answer.
  bool WaitForKeyWait();

  // Polls until the condition holds on a capture; false after the timeout.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
               std::chrono::milliseconds timeout = kPatience, bool joined = false);
  // Polls until some line (wrapped lines joined) contains `text`.
  bool WaitForText(const std::string& text);
  // Polls until the pane's last row contains `text` and, with `cursor_there`, the cursor is shown
  // on that row. At 80 x 24 this is where the program's row 25 (a prompt, a line being read, the
  // help viewer's last line) must appear while it is in use.
  bool WaitForLastRow(const std::string& text, bool cursor_there = false);

 private:
  // Polls a condition on the processes (not the screen) until it holds.
  bool WaitUntil(const std::function<bool()>& condition);
  std::string pane_tty_;
  std::string socket_;
  bool started_ = false;
  pid_t pane_pid_ = 0;
};

}  // namespace terminal_testing
