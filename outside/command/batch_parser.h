// The command interpreter's reading of one command line, as DOS's COMMAND.COM reads it: pure
// functions of the text, so that every rule is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outside::command {

// A batch file's lines, without their CR LF (or LF) ends. A Ctrl-Z ends the file, as on DOS.
std::vector<std::string> SplitBatchLines(std::string_view file_bytes);

struct Redirection {
  std::string target;   // a DOS path or a device name (NUL, CON), as written
  bool append = false;  // ">>"
};

// One line of a batch file (or the command line given with /C).
struct ParsedLine {
  enum class Kind { kEmpty, kLabel, kCommand };
  Kind kind = Kind::kEmpty;
  std::string label;   // kLabel: the label's name without the colon
  bool quiet = false;  // "@" in front: the line is never echoed
  // kCommand: the line with its redirections cut out and everything else kept, blanks included
  // ("echo Error in ZIP File > $qrt$.err" keeps "echo Error in ZIP File ").
  std::string text;
  std::optional<Redirection> output;
  std::optional<std::string> input;
};

// Splits off the redirections. An operator is one only when a usable DOS file name follows it
// (after blanks): "<?>" and a ">" with no name behind it stay in the text, where DOS would have
// taken "?" as an input file and dropped the line's output. A password word ("-s" or "/s" at the
// start of a word) is text to its end, whatever it holds.
ParsedLine ParseLine(std::string_view line);

// The first word of a command and what follows it. The word ends at a blank or one of DOS's
// separators (, ; =); the tail keeps its first character ("echo text" gives tail " text").
struct CommandWord {
  std::string word;
  std::string tail;
};
CommandWord SplitCommandWord(std::string_view text);

// For built-in commands DOS also ends the name at "." "\" "/" ("MD\X", "echo."): the length of
// the word's part before the first of them.
size_t BuiltinNameLength(std::string_view word);

// "if [not] errorlevel N command".
struct IfErrorlevel {
  bool negate = false;
  int level = 0;
  std::string command;  // the rest of the line, to run when the test holds
};
// The tail of an "if" command; nullopt when it is not an errorlevel test DOS would accept.
std::optional<IfErrorlevel> ParseIfErrorlevel(std::string_view tail);

// The limits of one line: a longer line, or one with more nested tests, is not run.
constexpr size_t kMaxLineLength = 8192;
constexpr size_t kMaxNestedTests = 32;

// The errorlevel tests in front of a command, read in one pass over the text, without copying
// it: "if errorlevel 1 if not errorlevel 5 echo x" gives the two tests and "echo x".
struct ErrorlevelTest {
  bool negate = false;
  int level = 0;
};
struct TestChain {
  std::vector<ErrorlevelTest> tests;  // in the order they are made
  std::string_view command;           // what the tests guard; the whole text without a test
  bool malformed = false;  // after the tests comes an "if" DOS would refuse ("Syntax error")
};
TestChain ReadTestChain(std::string_view text);

// The labels of a batch file, indexed once: a GOTO finds the first line of a label (ignoring
// case) without reading the file again.
class LabelIndex {
 public:
  explicit LabelIndex(const std::vector<std::string>& lines);
  // The index of the line holding the label, or nullopt.
  std::optional<size_t> Find(std::string_view label) const;

 private:
  std::vector<std::pair<std::string, size_t>> labels_;  // lower-case label, line; sorted
};

// A command tail split on blanks and tabs into the arguments of an outside program.
std::vector<std::string> SplitArguments(std::string_view tail);

// A command line as it may be shown (an echoed command): the password of a "-s<password>" (or
// "/s<password>") argument is replaced by asterisks, whatever its length.
std::string HideSecrets(std::string_view line);

// Whether a redirection target names a DOS device rather than a file ("NUL", "nul.txt", "CON").
enum class Device { kNone, kNul, kCon };
Device DeviceName(std::string_view target);

}  // namespace outside::command
