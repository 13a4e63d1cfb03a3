// The command interpreter: runs one command line (COMSPEC /C line), and a batch file line by line
// when the line names one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_parser.h"
#include "file_services.h"

namespace outside::command {

// Where a command's standard output goes. Text for the console is converted from CP437 to the
// terminal's UTF-8; a file receives the CP437 bytes as they are.
class Output {
 public:
  enum class Kind { kConsole, kNul, kFile };
  static Output Console() { return Output(Kind::kConsole, 1); }
  static Output ErrorConsole() { return Output(Kind::kConsole, 2); }
  static Output Nul() { return Output(Kind::kNul, -1); }
  static Output File(int fd) { return Output(Kind::kFile, fd); }

  Kind kind() const { return kind_; }
  int fd() const { return fd_; }
  // Writes and reports whether every byte went out.
  bool Write(std::string_view cp437) const;
  // The errno of the first write to a file that failed; 0 while none has. (The handles are passed
  // to the commands as const: what they write, not where, is theirs to change.)
  int write_error() const { return write_error_; }

 private:
  Output(Kind kind, int fd) : kind_(kind), fd_(fd) {}
  Kind kind_;
  int fd_;
  mutable int write_error_ = 0;
};

// The standard handles of one command.
struct Streams {
  Output out = Output::Console();
  int in = 0;  // host descriptor of standard input
};

class Interpreter {
 public:
  explicit Interpreter(FileServices& files) : files_(files) {}

  // Runs a command line as COMSPEC /C does and returns the exit code: the errorlevel the last
  // outside program left, or 250 when a redirection's file could not be made or written (the
  // interpreter stops there, after a message).
  int RunCommandLine(std::string_view line);

  // --- For the built-in commands ---
  FileServices& files() { return files_; }
  bool echo() const { return echo_; }
  void SetEcho(bool on) { echo_ = on; }
  int errorlevel() const { return errorlevel_; }
  // Continues the running batch file after the label; a missing label ends the batch file.
  void Goto(std::string_view label);
  // Runs a command (redirections already taken off) with the given handles, its "if" tests
  // first.
  void Execute(std::string_view text, const Streams& streams);
  // A message of the interpreter's own, on the console's error output, one line.
  void Message(std::string_view text);
  // Waits for one key at the console.
  void WaitKey(int in);

 private:
  void RunLine(std::string_view line, bool from_batch);
  void EchoCommand(std::string_view line);
  void OutputLost(std::string_view message);
  bool OpenRedirections(const ParsedLine& parsed, Streams& streams, std::vector<int>& opened);
  void RunCommand(std::string_view text, const Streams& streams);
  void RunOutside(const std::string& word, const std::string& tail, const Streams& streams);
  void StartBatch(const std::string& host_path, std::string_view shown_name);
  void RunBatch();

  FileServices& files_;
  bool echo_ = true;
  int errorlevel_ = 0;
  std::vector<std::string> batch_;    // lines of the running batch file
  std::optional<LabelIndex> labels_;  // its labels
  size_t next_line_ = 0;
  bool in_batch_ = false;
  bool output_lost_ = false;
};

}  // namespace outside::command
