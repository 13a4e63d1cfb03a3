#include "builtins.h"

#include <strings.h>

#include <array>

namespace outside::command {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  size_t from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) return {};
  size_t to = text.find_last_not_of(kBlanks);
  return text.substr(from, to - from + 1);
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// DOS drops the one character after ECHO (a blank, or the "." of "echo."), so "echo text > f"
// writes "text " with the blank before ">" and "ECHO  X" writes " X".
void Echo(Interpreter& interpreter, std::string_view tail, const Streams& streams) {
  if (Trim(tail).empty() && (tail.empty() || tail.front() != '.')) {
    streams.out.Write(interpreter.echo() ? "ECHO is on\r\n" : "ECHO is off\r\n");
    return;
  }
  std::string_view text = tail.substr(1);
  if (tail.front() != '.') {
    if (SameWord(Trim(text), "off")) return interpreter.SetEcho(false);
    if (SameWord(Trim(text), "on")) return interpreter.SetEcho(true);
  }
  streams.out.Write(std::string(text) + std::string(kCrLf));
}

// Clears the screen with the colour under the cursor, as DOS's CLS does.
void Cls(Interpreter&, std::string_view, const Streams& streams) {
  if (streams.out.kind() == Output::Kind::kConsole) streams.out.Write("\x1b[2J\x1b[H");
}

void Pause(Interpreter& interpreter, std::string_view, const Streams& streams) {
  streams.out.Write("Press any key to continue . . . ");
  interpreter.WaitKey(streams.in);
  streams.out.Write(kCrLf);
}

void Goto(Interpreter& interpreter, std::string_view tail, const Streams&) {
  std::string_view label = Trim(tail);
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  interpreter.Goto(SplitCommandWord(label).word);
}

// "if [not] errorlevel N command": the interpreter reads a line's tests in one pass (Execute),
// nested ones included.
void If(Interpreter& interpreter, std::string_view tail, const Streams& streams) {
  interpreter.Execute("if" + std::string(tail), streams);
}

void MakeDirectory(Interpreter& interpreter, std::string_view tail, const Streams&) {
  auto args = SplitArguments(tail);
  if (args.empty()) return interpreter.Message("Required parameter missing");
  std::string error = interpreter.files().MakeDirectory(args.front());
  if (!error.empty())
    interpreter.Message("Unable to create directory - " + args.front() + ": " + error);
}

void Remark(Interpreter&, std::string_view, const Streams&) {}

constexpr std::array kBuiltins = {
    Builtin{"cls", Cls},     Builtin{"echo", Echo},        Builtin{"goto", Goto},
    Builtin{"if", If},       Builtin{"md", MakeDirectory}, Builtin{"mkdir", MakeDirectory},
    Builtin{"pause", Pause}, Builtin{"rem", Remark},
};

}  // namespace

const Builtin* FindBuiltin(std::string_view name) {
  for (const Builtin& builtin : kBuiltins) {
    if (SameWord(builtin.name, name)) return &builtin;
  }
  return nullptr;
}

}  // namespace outside::command
