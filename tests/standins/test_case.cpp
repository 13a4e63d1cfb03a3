/*
 * Reads a case file into a TestCase, one line at a time. SplitWords turns each line that is not a
 * comment into words, and the first word picks the directive. Setup and expectation directives are
 * kept in file order with their line numbers, and run directives fill the TestCase's own fields.
 * Problems found in the text are recorded in error and reading goes on, so the last one found is
 * reported.
 */
#include "test_case.h"

#include <fstream>
#include <set>

namespace standins_test {
namespace {

const std::set<std::string> kSetup = {
    "file",          "mkdir",           "lines",        "repeat",     "run",
    "rename-member", "damage-data",     "declare-size", "python-zip", "tag",
    "standin",       "standin-warning", "python"};
const std::set<std::string> kExpectations = {
    "return",     "stdout",     "stdout-has", "stdout-lacks",  "stderr-has",    "stderr-lacks",
    "file-after", "no-file",    "unchanged",  "mode-after",    "symlink-after", "members-after",
    "unzip-test", "tree-after", "killed-by",  "no-temporaries"};

char Unescape(const std::string& line, size_t* i) {
  const char c = line[++*i];
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'x': {
      const std::string hex = line.substr(*i + 1, 2);
      *i += 2;
      return static_cast<char>(std::stoi(hex, nullptr, 16));
    }
    default: return c;
  }
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      // A quoted word runs to the next quote and may hold blanks. A quote inside an unquoted word
      // is a plain character, and the character after a closing quote starts a new word, so "a"b
      // gives a and b.
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        word += line[i] == '\\' && i + 1 < line.size() ? Unescape(line, &i) : line[i];
      }
      if (i >= line.size()) *error = "unclosed quote";
      ++i;
    } else {
      for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) word += line[i];
    }
    words.push_back(word);
  }
  return words;
}

TestCase ReadTestCase(const std::string& path) {
  TestCase test;
  test.file = path;
  std::ifstream in(path);
  if (!in) test.error = "cannot read " + path;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // number counts every line, comments and blank lines included, so messages point at the file's
    // own lines.
    if (line.empty() || line[0] == '#') continue;
    std::string error;
    std::vector<std::string> words = SplitWords(line, &error);
    if (words.empty()) continue;
    Directive directive{words[0], {words.begin() + 1, words.end()}, number};
    if (!error.empty()) {
      test.error = "line " + std::to_string(number) + ": " + error;
    } else if (kSetup.count(directive.name)) {
      test.setup.push_back(directive);
    } else if (kExpectations.count(directive.name)) {
      test.expectations.push_back(directive);
    } else if (directive.name == "program" && directive.args.size() == 1) {
      test.program = directive.args[0];
    } else if (directive.name == "args") {
      test.args = directive.args;
    } else if (directive.name == "stdin" && directive.args.size() == 1) {
      test.input = directive.args[0];
    } else if (directive.name == "stdout-pipe" && directive.args.empty()) {
      test.output_to_pipe = true;
    } else if (directive.name == "stdout-closed" && directive.args.empty()) {
      test.output_closed = true;
    } else if (directive.name == "file-size-limit" && directive.args.size() == 1) {
      test.file_size_limit = std::stoll(directive.args[0]);
    } else if (directive.name != "description") {
      test.error = "line " + std::to_string(number) + ": unknown directive " + directive.name;
    }
  }
  if (test.program.empty() && test.error.empty()) test.error = "no program";
  return test;
}

}  // namespace standins_test
