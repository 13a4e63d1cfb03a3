/*
 * Checks the console layer on a headless PC: first ParseInputLine as a table of lines and results,
 * then printing, colours, line ends, scrolling, wrapping at column 80, Cls and LineInput. Each
 * screen test is judged by the cells, attributes and cursor left behind. Keys for LineInput are
 * scripted with keys().Type before the call, which returns once it reaches a typed carriage
 * return.
 */
#include <gtest/gtest.h>

#include "headless_test.h"

namespace console {
namespace {

using testing_support::HeadlessTest;

TEST(ParseInputLine, OneValueRules) {
  struct Case {
    std::string line;
    std::optional<std::string> value;  // nullopt: "Redo from start"
  };
  // Outer blanks are trimmed unless quoted, a quoted value keeps its blanks and commas, and an
  // unclosed quote runs to the line end. A comma outside quotes, or anything after a closing
  // quote, refuses the line, while a quote inside an unquoted value is kept as a character.
  const Case cases[] = {
      {"", ""},
      {"    ", ""},
      {"  c:\\temp  ", "c:\\temp"},
      {"two words", "two words"},
      {"\"  quoted, with comma  \"", "  quoted, with comma  "},
      {"  \"quoted\"   ", "quoted"},
      {"\"unclosed", "unclosed"},
      {"a,b", std::nullopt},
      {",", std::nullopt},
      {"\"a\",b", std::nullopt},
      {"\"a\"b", std::nullopt},
      {"ab\"c", "ab\"c"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInputLine(c.line), c.value) << "line: " << c.line;
}

class BasicConsole : public HeadlessTest {};

TEST_F(BasicConsole, PrintWritesAtTheCursorInTheCurrentColours) {
  Color(14, 1);
  Locate(3, 5);
  Print("abc");
  EXPECT_EQ(Row(3, 5, 7), "abc");
  EXPECT_EQ(Attr(3, 5), MakeAttribute(14, 1));
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 8);
  PrintLine("d");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 1);
  Color(20, 2);  // 16-31 blink
  Print("e");
  // Foreground 20 is 4 plus blink: 20 - 16 = 4, and 0x80 is set on top of MakeAttribute(4, 2).
  EXPECT_EQ(Attr(4, 1), 0x80 | MakeAttribute(4, 2));
}

TEST_F(BasicConsole, ALineEndOnRow25ScrollsTheWholeScreenUp) {
  Color(7, 0);
  Locate(1, 1);
  PrintLine("top");
  Locate(25, 1);
  Color(2, 4);
  PrintLine("bottom");
  EXPECT_EQ(Row(24, 1, 6), "bottom");
  EXPECT_EQ(Row(1, 1, 3), "   ") << "row 1 scrolled away";
  EXPECT_EQ(Row(25), std::string(80, ' '));
  // The row brought in at the bottom is blanked in the colours current at the line end, 2 on 4.
  EXPECT_EQ(Attr(25, 1), MakeAttribute(2, 4));
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(BasicConsole, TextPastColumn80GoesOnAtTheNextRow) {
  Locate(10, 79);
  Print("abcd");
  EXPECT_EQ(Row(10, 79, 80), "ab");
  EXPECT_EQ(Row(11, 1, 2), "cd");
}

TEST_F(BasicConsole, ClsBlanksInTheCurrentColoursAndHomesTheCursor) {
  FastPrint("junk", 12, 12, 0x1F);
  Color(0, 3);
  Locate(9, 9);
  Cls();
  EXPECT_EQ(Row(12), std::string(80, ' '));
  EXPECT_TRUE(testing_support::AllAttr(video(), 1, 1, 25, 80, MakeAttribute(0, 3)));
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(BasicConsole, LineInputEchoesEditsAndKeepsTheCursorOnTheLine) {
  Color(0, 7);
  Locate(24, 2);
  keys().Type("c:\\tmx");
  keys().Type(platform::Key::Char(platform::ascii::kBackspace));
  keys().Type("p  \r");
  std::string value = LineInput("PATH: ");
  EXPECT_EQ(value, "c:\\tmp");
  // The two typed blanks are echoed but trimmed from the value, and the cursor stays after them at
  // column 16 (2 + 6 for the prompt + 8 typed) instead of going to a new line.
  EXPECT_EQ(Row(24, 2, 16), "PATH: c:\\tmp   ");
  EXPECT_EQ(Attr(24, 8), MakeAttribute(0, 7));
  EXPECT_EQ(CursorRow(), 24);
  EXPECT_EQ(CursorColumn(), 16);
}

TEST_F(BasicConsole, EmptyLineGivesEmptyValue) {
  Locate(5, 1);
  keys().Type("   \r");
  EXPECT_EQ(LineInput(""), "");
}

TEST_F(BasicConsole, ACommaOutsideQuotesIsRefusedAndTheLineReadAgain) {
  Locate(20, 1);
  keys().Type("a,b\r\"a,b\"\r");
  EXPECT_EQ(LineInput("? "), "a,b");
  EXPECT_EQ(Row(20, 1, 5), "? a,b");
  EXPECT_EQ(Row(21, 1, 16), "Redo from start ");
  EXPECT_EQ(Row(22, 1, 7), "? \"a,b\"");
}

TEST_F(BasicConsole, LineInputHonoursMaximumLengthAndMask) {
  Locate(24, 18);
  keys().Type("secret\r");
  EXPECT_EQ(LineInput("", {.max_length = 4, .masked = true}), "secr");
  EXPECT_EQ(Row(24, 18, 23), "****  ");
}

}  // namespace
}  // namespace console
