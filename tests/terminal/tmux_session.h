// A private tmux server with one pane (80 x 25 unless asked otherwise) running /bin/sh, for
// driving programs in a real terminal. Waits poll the pane with a bounded timeout; the server is
// killed when the session object goes.
#pragma once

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

  // Polls until the condition holds on a capture; false after the timeout.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(15), bool joined = false);
  // Polls until some line (wrapped lines joined) contains `text`.
  bool WaitForText(const std::string& text);
  // Polls until the pane's last row contains `text` and, with `cursor_there`, the cursor is shown
  // on that row. At 80 x 24 this is where the program's row 25 (a prompt, a line being read, the
  // help viewer's last line) must appear while it is in use.
  bool WaitForLastRow(const std::string& text, bool cursor_there = false);

 private:
  std::string socket_;
  bool started_ = false;
};

}  // namespace terminal_testing
