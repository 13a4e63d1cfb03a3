/*
 * Reads batch text as COMMAND.COM does, in pure functions of strings. SplitBatchLines cuts the
 * file into lines, and ParseLine sorts each line into empty, label or command and pulls out its
 * redirections. The command text is then split by SplitCommandWord, ReadTestChain and
 * SplitArguments. LabelIndex builds a sorted label table once for GOTO. SecretAt marks a password
 * word, which ParseRedirections keeps whole and HideSecrets masks.
 */
#include "batch_parser.h"

#include <algorithm>
#include <cctype>

namespace outside::command {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// DOS's separators between a command's name and its tail.
bool IsSeparator(char c) {
  return IsBlank(c) || c == ',' || c == ';' || c == '=';
}

// Characters that end a redirection's file name.
bool EndsName(char c) {
  return IsBlank(c) || c == '<' || c == '>' || c == '|';
}

// Characters a DOS path can hold: not the ones DOS forbids in names, no wildcards, no controls.
bool UsableInName(char c) {
  // The unsigned cast refuses controls below 0x20 but lets bytes from 0x80 up pass.
  static constexpr std::string_view kForbidden = "\"+,;=[]*?";
  return static_cast<unsigned char>(c) >= 0x20 && kForbidden.find(c) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// A password option of PKZIP and PKUNZIP, "-s" or "/s" and the password, begins at `pos`.
bool SecretAt(std::string_view line, size_t pos) {
  // Only at a word's start and with a non-blank third character: "a-sb", "-s" and "-s x" are no
  // secret.
  bool word_start = pos == 0 || IsBlank(line[pos - 1]);
  return word_start && pos + 2 < line.size() && (line[pos] == '-' || line[pos] == '/') &&
         (line[pos + 1] == 's' || line[pos + 1] == 'S') && !IsBlank(line[pos + 2]);
}

size_t WordEnd(std::string_view line, size_t pos) {
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  return pos;
}

// The redirection starting at `pos` (at "<", ">" or ">>"), if a usable name follows it: sets
// `end` past the name and returns the name.
std::optional<std::string> RedirectionName(std::string_view line, size_t name_from, size_t& end) {
  // Blanks may stand between operator and name ("> out.txt").
  size_t from = SkipBlanks(line, name_from);
  size_t to = from;
  while (to < line.size() && !EndsName(line[to])) ++to;
  std::string_view name = line.substr(from, to - from);
  // One unusable character, such as "?", makes the operator plain text; end is then left
  // untouched.
  if (name.empty() || !std::all_of(name.begin(), name.end(), UsableInName)) return std::nullopt;
  end = to;
  return std::string(name);
}

void ParseRedirections(std::string_view line, ParsedLine& parsed) {
  size_t pos = 0;
  while (pos < line.size()) {
    // ZOBRIK writes the password unquoted: a ">" in it must not truncate the file that the rest
    // of the password names, so the whole word is text.
    if (SecretAt(line, pos)) {
      // The word runs to the next blank, so a "<" or ">" inside it is copied as text.
      size_t end = WordEnd(line, pos);
      parsed.text.append(line.substr(pos, end - pos));
      pos = end;
      continue;
    }
    char c = line[pos];
    if (c != '<' && c != '>') {
      parsed.text += c;
      ++pos;
      continue;
    }
    // Only ">" pairs up: in "<<f" the first "<" finds no name and stays text, and the second takes
    // f.
    bool append = c == '>' && pos + 1 < line.size() && line[pos + 1] == '>';
    size_t end = 0;
    auto name = RedirectionName(line, pos + (append ? 2 : 1), end);
    if (!name) {  // not a redirection: the character is text
      parsed.text += c;
      ++pos;
      continue;
    }
    // A later redirection of the same kind replaces an earlier one.
    if (c == '<') {
      parsed.input = *name;
    } else {
      parsed.output = Redirection{*name, append};
    }
    // Resumes after the name, so the name never reaches the text.
    pos = end;
  }
}

struct WordView {
  std::string_view word;
  std::string_view tail;
};

// Leading separators are skipped, and the tail keeps the separator that ended the word: "  ,echo
// x" gives word "echo" and tail " x".
WordView SplitWord(std::string_view text) {
  size_t from = 0;
  while (from < text.size() && IsSeparator(text[from])) ++from;
  size_t to = from;
  while (to < text.size() && !IsSeparator(text[to])) ++to;
  return WordView{text.substr(from, to - from), text.substr(to)};
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// "[not] errorlevel N rest" of an "if": the test and the rest, blanks before it skipped.
struct TestView {
  ErrorlevelTest test;
  std::string_view rest;
};
std::optional<TestView> ReadTest(std::string_view tail) {
  TestView read;
  WordView word = SplitWord(tail);
  if (SameWord(word.word, "not")) {
    read.test.negate = true;
    word = SplitWord(word.tail);
  }
  if (!SameWord(word.word, "errorlevel")) return std::nullopt;
  word = SplitWord(word.tail);
  std::string_view number = word.word;
  // At most five digits, so the value stays below 100000 and fits an int; "010" reads as 10.
  if (number.empty() || number.size() > 5 ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  for (char digit : number) read.test.level = read.test.level * 10 + (digit - '0');
  // The rest loses its leading blanks; an empty rest leaves nothing to guard, so the test is
  // refused.
  read.rest = word.tail.substr(SkipBlanks(word.tail, 0));
  if (read.rest.empty()) return std::nullopt;
  return read;
}

}  // namespace

std::vector<std::string> SplitBatchLines(std::string_view file_bytes) {
  // Everything from the first Ctrl-Z is dropped; without one, npos keeps the whole text.
  file_bytes = file_bytes.substr(0, file_bytes.find('\x1a'));
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < file_bytes.size()) {
    size_t end = file_bytes.find('\n', pos);
    if (end == std::string_view::npos) end = file_bytes.size();
    std::string_view line = file_bytes.substr(pos, end - pos);
    // Only one CR before the LF is removed; a CR elsewhere stays in the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A final LF adds no empty line: pos then equals the size. "a\r\nb\n" gives "a" and "b".
    pos = end + 1;
  }
  return lines;
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  size_t pos = SkipBlanks(line, 0);
  // Only one "@" is taken, and the blanks after it are skipped.
  if (pos < line.size() && line[pos] == '@') {
    parsed.quiet = true;
    pos = SkipBlanks(line, pos + 1);
  }
  line = line.substr(pos);
  // A line of blanks, or "@" alone, stays kEmpty but keeps quiet.
  if (line.empty()) return parsed;
  if (line.front() == ':') {
    parsed.kind = ParsedLine::Kind::kLabel;
    // The label ends at the first blank or separator: ":end x" names "end".
    parsed.label = SplitCommandWord(line.substr(1)).word;
    return parsed;
  }
  ParseRedirections(line, parsed);
  parsed.kind = ParsedLine::Kind::kCommand;
  return parsed;
}

CommandWord SplitCommandWord(std::string_view text) {
  WordView split = SplitWord(text);
  return CommandWord{std::string(split.word), std::string(split.tail)};
}

size_t BuiltinNameLength(std::string_view word) {
  size_t end = word.find_first_of(".\\/");
  return end == std::string_view::npos ? word.size() : end;
}

std::optional<IfErrorlevel> ParseIfErrorlevel(std::string_view tail) {
  auto read = ReadTest(tail);
  if (!read) return std::nullopt;
  return IfErrorlevel{read->test.negate, read->test.level, std::string(read->rest)};
}

TestChain ReadTestChain(std::string_view text) {
  TestChain chain;
  chain.command = text;
  while (true) {
    WordView word = SplitWord(chain.command);
    size_t name_length = BuiltinNameLength(word.word);
    // Each pass consumes one test, so the loop ends at the first command that is not an "if".
    if (!SameWord(word.word.substr(0, name_length), "if")) return chain;
    // The tail of a built-in starts right after its name ("if.x" gives ".x").
    std::string_view tail = chain.command.substr(
        static_cast<size_t>(word.word.data() - chain.command.data()) + name_length);
    auto read = ReadTest(tail);
    // On a bad test the tests read so far stay, and command still starts at the refused "if".
    if (!read) {
      chain.malformed = true;
      return chain;
    }
    chain.tests.push_back(read->test);
    // rest views the caller's text, so that text must outlive the chain.
    chain.command = read->rest;
  }
}

LabelIndex::LabelIndex(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t pos = SkipBlanks(line, 0);
    // The same "@" skip as ParseLine, so "@:end" is a label too.
    if (pos < line.size() && line[pos] == '@') pos = SkipBlanks(line, pos + 1);
    if (pos >= line.size() || line[pos] != ':') continue;
    // Names are lower-cased here and in Find, so lookups ignore case.
    labels_.emplace_back(Lower(SplitWord(line.substr(pos + 1)).word), i);
  }
  // The first line of each label wins, as a search from the top finds it.
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::optional<size_t> LabelIndex::Find(std::string_view label) const {
  // With duplicate names, lower_bound lands on the first one, which the stable sort kept as the
  // earliest line.
  std::string wanted = Lower(label);
  auto it =
      std::lower_bound(labels_.begin(), labels_.end(), wanted,
                       [](const auto& entry, const std::string& key) { return entry.first < key; });
  // A bare ":" line gives an empty name, which Find("") matches.
  if (it == labels_.end() || it->first != wanted) return std::nullopt;
  return it->second;
}

std::vector<std::string> SplitArguments(std::string_view tail) {
  std::vector<std::string> args;
  // Only blanks and tabs split here, not DOS's separators: "a,b" stays one argument.
  size_t pos = SkipBlanks(tail, 0);
  while (pos < tail.size()) {
    size_t end = pos;
    while (end < tail.size() && !IsBlank(tail[end])) ++end;
    args.emplace_back(tail.substr(pos, end - pos));
    pos = SkipBlanks(tail, end);
  }
  return args;
}

std::string HideSecrets(std::string_view line) {
  std::string shown;
  size_t pos = 0;
  while (pos < line.size()) {
    if (!SecretAt(line, pos)) {
      shown += line[pos++];
      continue;
    }
    // Eight asterisks always, so the shown line hides the length: "-sabc" gives "-s********".
    shown.append(line.substr(pos, 2)).append("********");
    pos = WordEnd(line, pos);
  }
  return shown;
}

Device DeviceName(std::string_view target) {
  // Takes the part after the last "\" or ":": "C:\dir\nul.txt" gives "nul.txt".
  size_t last = target.find_last_of("\\:");
  std::string_view name = last == std::string_view::npos ? target : target.substr(last + 1);
  // Only for a trailing colon: "c:\dir\nul:" gives "nul".
  if (name.empty() && last != std::string_view::npos && target[last] == ':') {
    // "NUL:": the colon ends a device name.
    name = target.substr(0, last);
    size_t slash = name.find_last_of('\\');
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
  }
  // The extension is ignored: "nul.txt" and "NUL" are both kNul.
  std::string base = Lower(name.substr(0, name.find('.')));
  if (base == "nul") return Device::kNul;
  if (base == "con") return Device::kCon;
  return Device::kNone;
}

}  // namespace outside::command
