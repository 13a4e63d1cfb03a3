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
  size_t from = SkipBlanks(line, name_from);
  size_t to = from;
  while (to < line.size() && !EndsName(line[to])) ++to;
  std::string_view name = line.substr(from, to - from);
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
    bool append = c == '>' && pos + 1 < line.size() && line[pos + 1] == '>';
    size_t end = 0;
    auto name = RedirectionName(line, pos + (append ? 2 : 1), end);
    if (!name) {  // not a redirection: the character is text
      parsed.text += c;
      ++pos;
      continue;
    }
    if (c == '<') {
      parsed.input = *name;
    } else {
      parsed.output = Redirection{*name, append};
    }
    pos = end;
  }
}

}  // namespace

std::vector<std::string> SplitBatchLines(std::string_view file_bytes) {
  file_bytes = file_bytes.substr(0, file_bytes.find('\x1a'));
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < file_bytes.size()) {
    size_t end = file_bytes.find('\n', pos);
    if (end == std::string_view::npos) end = file_bytes.size();
    std::string_view line = file_bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    pos = end + 1;
  }
  return lines;
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  size_t pos = SkipBlanks(line, 0);
  if (pos < line.size() && line[pos] == '@') {
    parsed.quiet = true;
    pos = SkipBlanks(line, pos + 1);
  }
  line = line.substr(pos);
  if (line.empty()) return parsed;
  if (line.front() == ':') {
    parsed.kind = ParsedLine::Kind::kLabel;
    parsed.label = SplitCommandWord(line.substr(1)).word;
    return parsed;
  }
  ParseRedirections(line, parsed);
  parsed.kind = ParsedLine::Kind::kCommand;
  return parsed;
}

CommandWord SplitCommandWord(std::string_view text) {
  size_t from = 0;
  while (from < text.size() && IsSeparator(text[from])) ++from;
  size_t to = from;
  while (to < text.size() && !IsSeparator(text[to])) ++to;
  return CommandWord{std::string(text.substr(from, to - from)), std::string(text.substr(to))};
}

size_t BuiltinNameLength(std::string_view word) {
  size_t end = word.find_first_of(".\\/");
  return end == std::string_view::npos ? word.size() : end;
}

std::optional<IfErrorlevel> ParseIfErrorlevel(std::string_view tail) {
  IfErrorlevel test;
  CommandWord word = SplitCommandWord(tail);
  if (Lower(word.word) == "not") {
    test.negate = true;
    word = SplitCommandWord(word.tail);
  }
  if (Lower(word.word) != "errorlevel") return std::nullopt;
  word = SplitCommandWord(word.tail);
  const std::string& number = word.word;
  if (number.empty() || number.size() > 5 ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  test.level = std::stoi(number);
  std::string_view rest = word.tail;
  rest.remove_prefix(std::min(rest.size(), SkipBlanks(rest, 0)));
  if (rest.empty()) return std::nullopt;
  test.command = std::string(rest);
  return test;
}

std::vector<std::string> SplitArguments(std::string_view tail) {
  std::vector<std::string> args;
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
    shown.append(line.substr(pos, 2)).append("********");
    pos = WordEnd(line, pos);
  }
  return shown;
}

Device DeviceName(std::string_view target) {
  size_t last = target.find_last_of("\\:");
  std::string_view name = last == std::string_view::npos ? target : target.substr(last + 1);
  if (name.empty() && last != std::string_view::npos && target[last] == ':') {
    // "NUL:": the colon ends a device name.
    name = target.substr(0, last);
    size_t slash = name.find_last_of('\\');
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
  }
  std::string base = Lower(name.substr(0, name.find('.')));
  if (base == "nul") return Device::kNul;
  if (base == "con") return Device::kCon;
  return Device::kNone;
}

}  // namespace outside::command
