// The command-line reader against the cases of batch_parser_cases.txt.
#include "batch_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "builtins.h"

namespace outside::command {
namespace {

// One case from the cases file: the file line of its "line" entry (for the trace), the text to
// parse, and each later keyword's rest of line.
struct Case {
  int line_number = 0;
  std::string input;
  std::map<std::string, std::string> fields;  // keyword -> the rest of its line
};

// A "line" entry starts a case, and every other keyword attaches to the latest case, with a
// repeated keyword keeping its last value. Keywords before the first case are dropped. Blank and
// '#' lines are skipped but still counted, so line_number matches the file.
std::vector<Case> ReadCases() {
  std::ifstream file(VORB_SOURCE_DIR "/tests/interpreter/batch_parser_cases.txt");
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::string keyword = line.substr(0, line.find(' '));
    // A line with no space is all keyword: find gives npos, substr takes the whole line, and rest
    // stays empty.
    std::string rest = line.size() > keyword.size() ? line.substr(keyword.size() + 1) : "";
    if (keyword == "line") {
      // Drops the first and last character of rest, so "line [a > b]" gives the input "a > b".
      cases.push_back(Case{number, rest.substr(1, rest.size() - 2), {}});
    } else if (!cases.empty()) {
      cases.back().fields[keyword] = rest;
    }
  }
  return cases;
}

// "[abc]" -> "abc".
std::string Bracketed(const std::string& text) {
  // Without a '[' the result is empty, so a field with no brackets reads the same as an absent
  // one.
  size_t open = text.find('[');
  size_t close = text.rfind(']');
  return open == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// A missing key gives "", so a case with no "out" line expects no output target.
std::string Field(const Case& c, const std::string& key) {
  auto it = c.fields.find(key);
  return it == c.fields.end() ? "" : Bracketed(it->second);
}

TEST(BatchParser, Cases) {
  auto cases = ReadCases();
  // A cases file that fails to open reads as zero cases, and the loop would then check nothing.
  ASSERT_GT(cases.size(), 20u);
  for (const Case& c : cases) {
    SCOPED_TRACE("batch_parser_cases.txt:" + std::to_string(c.line_number) + " [" + c.input + "]");
    ParsedLine parsed = ParseLine(c.input);
    EXPECT_EQ(parsed.text, Field(c, "text"));
    EXPECT_EQ(parsed.output ? parsed.output->target : "", Field(c, "out"));
    // Only the presence of "append" counts, and it is expected only together with an output
    // target.
    EXPECT_EQ(parsed.output && parsed.output->append, c.fields.contains("append"));
    EXPECT_EQ(parsed.input.value_or(""), Field(c, "in"));
    EXPECT_EQ(parsed.label, Field(c, "label"));
    EXPECT_EQ(parsed.quiet, c.fields.contains("quiet"));
    EXPECT_EQ(parsed.kind == ParsedLine::Kind::kLabel, c.fields.contains("label"));

    // When the first BuiltinNameLength characters of the word name a builtin, the rest of the word
    // moves to the front of the tail. Otherwise the whole word is the name.
    CommandWord command = SplitCommandWord(parsed.text);
    size_t length = BuiltinNameLength(command.word);
    bool builtin = FindBuiltin(command.word.substr(0, length)) != nullptr;
    std::string name = builtin ? command.word.substr(0, length) : command.word;
    std::string tail = (builtin ? command.word.substr(length) : "") + command.tail;
    if (c.fields.contains("name")) {
      const std::string& spec = c.fields.at("name");
      // For "[x] tail [y]", split + 1 keeps "[x]", and split + 6 starts at " [y]", which brackets
      // to "y".
      size_t split = spec.find("] tail [");
      EXPECT_EQ(name, Bracketed(split == std::string::npos ? spec : spec.substr(0, split + 1)));
      if (split != std::string::npos) {
        EXPECT_EQ(tail, Bracketed(spec.substr(split + 6)));
      }
    }
    if (c.fields.contains("if")) {
      auto test = ParseIfErrorlevel(tail);
      ASSERT_TRUE(test.has_value());
      const std::string& spec = c.fields.at("if");
      // "not 6 [echo]": negate is set, stoi reads 6 and stops at the blank, and the command is
      // "echo".
      bool negate = spec.starts_with("not ");
      EXPECT_EQ(test->negate, negate);
      EXPECT_EQ(test->level, std::stoi(spec.substr(negate ? 4 : 0)));
      EXPECT_EQ(test->command, Bracketed(spec));
    }
    if (c.fields.contains("shown")) {
      EXPECT_EQ(HideSecrets(c.input), Field(c, "shown"));
    }
  }
}

TEST(BatchParser, SplitsLinesAtCrLfAndStopsAtCtrlZ) {
  // A final terminator adds no empty line, while an empty line between two others is kept.
  EXPECT_EQ(SplitBatchLines("echo off\r\ncls\r\n"), (std::vector<std::string>{"echo off", "cls"}));
  EXPECT_EQ(SplitBatchLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitBatchLines("a\r\n\x1a"
                            "junk\r\n"),
            (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitBatchLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(BatchParser, RefusesErrorlevelTestsDosRefuses) {
  for (std::string_view tail :
       {" errorlevel", " errorlevel x goto a", " errorlevel 2", " exist a"}) {
    SCOPED_TRACE(tail);
    EXPECT_FALSE(ParseIfErrorlevel(tail).has_value());
  }
}

// A line's errorlevel tests, nested ones included, and the command they guard.
TEST(BatchParser, ReadsTheChainOfTestsInFrontOfACommand) {
  struct Case {
    std::string_view text;
    std::vector<std::pair<bool, int>> tests;  // negate, level
    std::string_view command;
    bool malformed;
  };
  // The chain stops at the first test that is not an errorlevel test. "ifx" is no test at all and
  // is not malformed, while "if." and a test with no command are.
  const Case cases[] = {
      {"echo x", {}, "echo x", false},
      {"if errorlevel 2 goto err2", {{false, 2}}, "goto err2", false},
      {"IF NOT ERRORLEVEL 6 if errorlevel 5  echo five",
       {{true, 6}, {false, 5}},
       "echo five",
       false},
      {"if errorlevel 1 if exist x echo y", {{false, 1}}, "if exist x echo y", true},
      {"if errorlevel 1", {}, "if errorlevel 1", true},
      {"ifx errorlevel 1 echo", {}, "ifx errorlevel 1 echo", false},
      {"if.errorlevel 1 echo", {}, "if.errorlevel 1 echo", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestChain chain = ReadTestChain(c.text);
    std::vector<std::pair<bool, int>> tests;
    for (const ErrorlevelTest& test : chain.tests) tests.emplace_back(test.negate, test.level);
    EXPECT_EQ(tests, c.tests);
    EXPECT_EQ(chain.command, c.command);
    EXPECT_EQ(chain.malformed, c.malformed);
  }
  // A megabyte of tests is read in one pass, each test once.
  std::string deep;
  // 70000 tests of 16 characters each make 1,120,000 bytes.
  for (int i = 0; i < 70000; ++i) deep += "if errorlevel 0 ";
  deep += "echo deep";
  TestChain chain = ReadTestChain(deep);
  EXPECT_EQ(chain.tests.size(), 70000u);
  EXPECT_EQ(chain.command, "echo deep");
}

TEST(BatchParser, LabelsAreFoundByTheirFirstLineIgnoringCase) {
  // At indexes 1 and 3 the same label differs only in case, so Find returns the first one, 1. "@"
  // and leading blanks come before the colon, and the words after the label are ignored.
  LabelIndex labels(
      std::vector<std::string>{"echo off", ":OK", "  @:err2 rest", ":ok", "goto ok", ":", ":EXIT"});
  EXPECT_EQ(labels.Find("ok"), 1u);
  EXPECT_EQ(labels.Find("ERR2"), 2u);
  EXPECT_EQ(labels.Find("exit"), 6u);
  EXPECT_EQ(labels.Find("err"), std::nullopt);
  EXPECT_EQ(labels.Find("goto"), std::nullopt);
}

TEST(BatchParser, KnowsTheDeviceNames) {
  EXPECT_EQ(DeviceName("nul"), Device::kNul);
  // An extension, a folder path or a trailing colon still name the device, but a longer name such
  // as "NULL" does not.
  EXPECT_EQ(DeviceName("NUL.TXT"), Device::kNul);
  EXPECT_EQ(DeviceName("C:\\TMP\\NUL"), Device::kNul);
  EXPECT_EQ(DeviceName("NUL:"), Device::kNul);
  EXPECT_EQ(DeviceName("con"), Device::kCon);
  EXPECT_EQ(DeviceName("NULL"), Device::kNone);
  EXPECT_EQ(DeviceName("$qrt$.err"), Device::kNone);
}

}  // namespace
}  // namespace outside::command
