#include "interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "archiver_password.h"
#include "builtins.h"
#include "platform/cp437_unicode.h"
#include "program_search.h"

extern char** environ;

namespace outside::command {
namespace {

// Exit codes of the interpreter's own failures, so that a batch file's errorlevel ladder reports
// a program that could not be started instead of taking it for success.
constexpr int kNotFoundLevel = 127;
constexpr int kCannotRunLevel = 126;
// The exit code when a redirected write failed (see OutputLost).
constexpr int kOutputLostCode = 250;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string WriteErrorText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "Disk full";
    case EFBIG: return "File too large";
    default: return std::strerror(error);
  }
}

// The console shows CP437 glyphs; the controls that DOS's console acts on (bell, backspace, tab,
// line feed, carriage return, and Esc for the screen sequences) stay controls.
std::string ConsoleText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    auto byte = static_cast<uint8_t>(c);
    bool control = byte == 7 || byte == 8 || byte == 9 || byte == 10 || byte == 13 || byte == 27;
    if (control || (byte >= 0x20 && byte < 0x80)) {
      out += c;
    } else {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::optional<std::string> ReadWholeFile(const std::string& host_path) {
  std::ifstream file(host_path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The signals a console key raises go to the child; the interpreter waits on, as a shell does.
class IgnoreConsoleSignals {
 public:
  IgnoreConsoleSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreConsoleSignals() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }

 private:
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kCannotRunLevel;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return std::min(255, 128 + WTERMSIG(status));
  return kCannotRunLevel;
}

}  // namespace

bool Output::Write(std::string_view cp437) const {
  switch (kind_) {
    case Kind::kNul: return true;
    case Kind::kConsole: return WriteAll(fd_, ConsoleText(cp437));
    case Kind::kFile:
      if (WriteAll(fd_, cp437)) return true;
      if (write_error_ == 0) write_error_ = errno != 0 ? errno : EIO;
      return false;
  }
  return false;
}

int Interpreter::RunCommandLine(std::string_view line) {
  RunLine(line, false);
  RunBatch();
  return output_lost_ ? kOutputLostCode : errorlevel_;
}

void Interpreter::RunBatch() {
  while (in_batch_ && next_line_ < batch_.size()) {
    std::string line = batch_[next_line_++];
    RunLine(line, true);
  }
  in_batch_ = false;
}

void Interpreter::RunLine(std::string_view line, bool from_batch) {
  if (line.size() > kMaxLineLength) {
    return Message("Line too long (over " + std::to_string(kMaxLineLength) +
                   " characters): not run");
  }
  ParsedLine parsed = ParseLine(line);
  if (parsed.kind != ParsedLine::Kind::kCommand) return;
  if (ReadTestChain(parsed.text).tests.size() > kMaxNestedTests) {
    return Message("Too many nested IF tests (over " + std::to_string(kMaxNestedTests) +
                   "): not run");
  }
  if (from_batch && echo_ && !parsed.quiet) EchoCommand(line);
  Streams streams;
  std::vector<int> opened;
  if (OpenRedirections(parsed, streams, opened)) Execute(parsed.text, streams);
  int close_error = 0;
  for (int fd : opened) {
    if (close(fd) != 0 && fd == streams.out.fd()) close_error = errno;
  }
  if (streams.out.kind() != Output::Kind::kFile) return;
  int error = streams.out.write_error() != 0 ? streams.out.write_error() : close_error;
  if (error != 0)
    OutputLost("Write failure on " + parsed.output->target + ": " + WriteErrorText(error));
}

// What the redirection was to hold (an error report, a listing) is lost: the interpreter ends
// with a code of its own, so the caller never takes the run for a success.
void Interpreter::OutputLost(std::string_view message) {
  Message(message);
  output_lost_ = true;
  in_batch_ = false;
}

void Interpreter::EchoCommand(std::string_view line) {
  std::string shown = "\r\n" + files_.CurrentDirectory() + ">" + HideSecrets(line) + "\r\n";
  Output::Console().Write(shown);
}

bool Interpreter::OpenRedirections(const ParsedLine& parsed, Streams& streams,
                                   std::vector<int>& opened) {
  if (parsed.input && DeviceName(*parsed.input) != Device::kCon) {
    auto file = files_.Open(*parsed.input, false, false);
    if (file.fd < 0) {
      Message("File not found - " + *parsed.input + ": " + file.error);
      return false;
    }
    opened.push_back(file.fd);
    streams.in = file.fd;
  }
  if (!parsed.output) return true;
  switch (DeviceName(parsed.output->target)) {
    case Device::kNul: streams.out = Output::Nul(); return true;
    case Device::kCon: return true;
    case Device::kNone: break;
  }
  auto file = files_.Open(parsed.output->target, true, parsed.output->append);
  if (file.fd < 0) {
    OutputLost("File creation error - " + parsed.output->target + ": " + file.error);
    return false;
  }
  opened.push_back(file.fd);
  streams.out = Output::File(file.fd);
  return true;
}

// The line's tests are made in order; the first that fails ends the line.
void Interpreter::Execute(std::string_view text, const Streams& streams) {
  TestChain chain = ReadTestChain(text);
  for (const ErrorlevelTest& test : chain.tests) {
    // DOS tests errorlevel as greater or equal.
    if ((errorlevel_ >= test.level) == test.negate) return;
  }
  if (chain.malformed) return Message("Syntax error");
  RunCommand(chain.command, streams);
}

void Interpreter::RunCommand(std::string_view text, const Streams& streams) {
  CommandWord command = SplitCommandWord(text);
  if (command.word.empty()) return;
  size_t name_length = BuiltinNameLength(command.word);
  if (const Builtin* builtin = FindBuiltin(std::string_view(command.word).substr(0, name_length))) {
    builtin->run(*this, command.word.substr(name_length) + command.tail, streams);
    return;
  }
  RunOutside(command.word, command.tail, streams);
}

void Interpreter::RunOutside(const std::string& word, const std::string& tail,
                             const Streams& streams) {
  const char* programs_folder = std::getenv("VORB_PROGRAMS");
  const char* path_list = std::getenv("PATH");
  auto found =
      FindProgram(files_, word, programs_folder ? programs_folder : "", path_list ? path_list : "");
  if (!found) {
    Message("Bad command or file name - " + word);
    errorlevel_ = kNotFoundLevel;
    return;
  }
  if (found->batch) return StartBatch(found->host_path, word);

  std::vector<std::string> args = SplitArguments(tail);
  std::optional<std::string> password;
  if (IsArchiver(std::filesystem::path(found->host_path).filename().string())) {
    password = TakePasswordWords(args);
  }
  std::vector<char*> argv{found->host_path.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = EnvironmentWithPassword(environ, password);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streams.out.kind() == Output::Kind::kFile) {
    posix_spawn_file_actions_adddup2(&actions, streams.out.fd(), 1);
  } else if (streams.out.kind() == Output::Kind::kNul) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (streams.in != 0) posix_spawn_file_actions_adddup2(&actions, streams.in, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  IgnoreConsoleSignals ignore;
  pid_t pid = 0;
  int error =
      posix_spawn(&pid, found->host_path.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    Message("Cannot run " + word + ": " + std::strerror(error));
    errorlevel_ = kCannotRunLevel;
    return;
  }
  errorlevel_ = WaitForExit(pid);
}

// A batch file named as a command takes the place of the running one, as on DOS without CALL.
void Interpreter::StartBatch(const std::string& host_path, std::string_view shown_name) {
  auto bytes = ReadWholeFile(host_path);
  if (!bytes) {
    Message("Batch file missing - " + std::string(shown_name));
    in_batch_ = false;
    return;
  }
  batch_ = SplitBatchLines(*bytes);
  labels_.emplace(batch_);
  next_line_ = 0;
  in_batch_ = true;
}

void Interpreter::Goto(std::string_view label) {
  if (!in_batch_) return;
  if (auto line = labels_->Find(label)) {
    next_line_ = *line + 1;
    return;
  }
  Message("Label not found - " + std::string(label));
  in_batch_ = false;
}

void Interpreter::Message(std::string_view text) {
  Output::ErrorConsole().Write(std::string(text) + "\r\n");
}

// One key: in raw mode, so that neither Enter is needed nor the key echoed. A key's whole
// sequence (an arrow's "Esc [ A") is read at once, so nothing of it reaches the next program.
void Interpreter::WaitKey(int in) {
  char bytes[64];
  termios saved{};
  if (tcgetattr(in, &saved) != 0) {
    while (read(in, bytes, 1) < 0 && errno == EINTR) {
    }
    return;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in, TCSANOW, &raw);
  while (read(in, bytes, sizeof bytes) < 0 && errno == EINTR) {
  }
  tcsetattr(in, TCSANOW, &saved);
}

}  // namespace outside::command
