// The command interpreter on a batch file: every line through the line reader, then the whole file
// run by the interpreter, with file services under which no program is ever found (nothing is
// started) and every redirection goes to /dev/null.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "batch_parser.h"
#include "file_services.h"
#include "fuzz_check.h"
#include "interpreter.h"
#include "private_folder.h"

namespace {

using namespace outside::command;

std::string batch_folder;  // a private folder holding the batch file of the run

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t n = 0;
    while (n < word.size() && Lower(text[i + n]) == Lower(word[n])) ++n;
    if (n == word.size()) return true;
  }
  return false;
}

// An echoed command shows every password word ("-s" or "/s" and more, at a word's start) as
// asterisks only.
void CheckSecretsHidden(std::string_view shown) {
  size_t pos = 0;
  while (pos < shown.size()) {
    while (pos < shown.size() && IsBlank(shown[pos])) ++pos;
    size_t end = pos;
    while (end < shown.size() && !IsBlank(shown[end])) ++end;
    std::string_view word = shown.substr(pos, end - pos);
    if (word.size() > 2 && (word[0] == '-' || word[0] == '/') && (word[1] | 0x20) == 's') {
      fuzz::Check(word.substr(2) == "********", "a shown password is asterisks only");
    }
    pos = end;
  }
}

void CheckTarget(std::string_view target) {
  fuzz::Check(!target.empty(), "a redirection names a file");
  for (char c : target) {
    fuzz::Check(!IsBlank(c) && c != '<' && c != '>' && c != '|', "a redirection's name is whole");
  }
}

void ReadLine(const std::string& line) {
  CheckSecretsHidden(HideSecrets(line));
  ParsedLine parsed = ParseLine(line);
  if (parsed.output) CheckTarget(parsed.output->target);
  if (parsed.input) CheckTarget(*parsed.input);
  DeviceName(parsed.output ? parsed.output->target : parsed.text);
  CommandWord command = SplitCommandWord(parsed.text);
  BuiltinNameLength(command.word);
  if (auto test = ParseIfErrorlevel(command.tail)) {
    fuzz::Check(test->level >= 0 && test->level <= 99999, "an errorlevel has at most 5 digits");
    fuzz::Check(!test->command.empty() && !IsBlank(test->command[0]), "an if runs a command");
  }
  std::string_view text = parsed.text;
  TestChain chain = ReadTestChain(text);
  fuzz::Check(chain.command.empty() ||
                  (chain.command.data() >= text.data() &&
                   chain.command.data() + chain.command.size() <= text.data() + text.size()),
              "the command behind the tests is a part of the line");
  for (const ErrorlevelTest& test : chain.tests) {
    fuzz::Check(test.level >= 0 && test.level <= 99999, "an errorlevel has at most 5 digits");
  }
  for (const std::string& argument : SplitArguments(command.tail)) {
    fuzz::Check(!argument.empty(), "no empty argument");
  }
}

// A GOTO finds the first line of its label, ignoring case.
void CheckLabels(const std::vector<std::string>& lines) {
  LabelIndex labels(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    ParsedLine line = ParseLine(lines[i]);
    if (line.kind != ParsedLine::Kind::kLabel) continue;
    std::optional<size_t> found = labels.Find(line.label);
    fuzz::Check(found && *found <= i, "a label is found at its first line");
    ParsedLine first = ParseLine(lines[*found]);
    fuzz::Check(first.kind == ParsedLine::Kind::kLabel && first.label.size() == line.label.size() &&
                    ContainsIgnoringCase(first.label, line.label),
                "a label is found as itself");
  }
}

// A batch file may loop for ever through a GOTO back, as on DOS: such a file is read but not run.
// It surely ends when no line that could jump (one holding "goto") holds the name of a label at or
// above it, taking every line with a ":" for a label and names as DOS compares them (8 characters).
bool SurelyEnds(const std::vector<std::string>& lines) {
  std::vector<std::string> labels;
  for (const std::string& line : lines) {
    if (ContainsIgnoringCase(line, "goto")) {
      for (const std::string& label : labels) {
        if (ContainsIgnoringCase(line, label)) return false;
      }
    }
    // A line is a label or a command, never both: its own name cannot be its jump's target.
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      labels.push_back(SplitCommandWord(line.substr(colon + 1)).word.substr(0, 8));
    }
  }
  return true;
}

// The batch file is the one program there is, found once (naming it again from inside would
// start it over); redirections open /dev/null, or fail for a name that begins with "!" (which ends
// the interpreter, as a full disk does).
class FuzzFiles : public FileServices {
 public:
  std::optional<std::string> HostPath(std::string_view dos_path) override {
    if (dos_path == ".") return batch_folder;
    return std::nullopt;
  }
  std::string MakeDirectory(std::string_view dos_path) override {
    return dos_path.size() % 2 == 0 ? std::string() : "Access denied";
  }
  Opened Open(std::string_view dos_path, bool output, bool) override {
    if (dos_path.starts_with('!')) return Opened{-1, "Access denied"};
    return Opened{open("/dev/null", output ? O_WRONLY : O_RDONLY), {}};
  }
  std::string CurrentDirectory() override { return "C:\\FUZZ"; }
  std::vector<Match> MatchEntries(const std::string& host_dir,
                                  const std::vector<std::string>& names) override {
    for (size_t i = 0; i < names.size() && !batch_found_; ++i) {
      if (names[i] != "FUZZ.BAT") continue;
      batch_found_ = true;
      return {Match{i, host_dir + "/FUZZ.BAT"}};
    }
    return {};
  }

 private:
  bool batch_found_ = false;
};

void RunBatch(const uint8_t* data, size_t size) {
  std::string path = batch_folder + "/FUZZ.BAT";
  FILE* file = std::fopen(path.c_str(), "wb");
  fuzz::Check(file != nullptr, "the batch file can be written");
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  FuzzFiles files;
  Interpreter interpreter(files);
  interpreter.RunCommandLine("FUZZ.BAT");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No program is looked for on the host, and PAUSE reads the end of an empty input at once.
  setenv("PATH", "", 1);
  unsetenv("VORB_PROGRAMS");
  int null_input = open("/dev/null", O_RDONLY);
  dup2(null_input, STDIN_FILENO);
  close(null_input);
  batch_folder = fuzz::MakePrivateFolder("batch_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = SplitBatchLines(bytes);
  for (const std::string& line : lines) ReadLine(line);
  CheckLabels(lines);
  if (SurelyEnds(lines)) RunBatch(data, size);
  return 0;
}
