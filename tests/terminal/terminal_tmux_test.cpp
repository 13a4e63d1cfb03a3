// The terminal front end in a real terminal: the demonstration program driven in tmux at 80 x 25.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "captured_cells.h"
#include "tmux_session.h"

namespace terminal_testing {
namespace {

const std::string kDemo = TERMINAL_DEMO;

class TerminalDemoTest : public ::testing::Test {
 protected:
  void Start(const std::string& term = "tmux-256color", const std::string& command = "",
             int cols = 80, int rows = 25) {
    tmux_ = std::make_unique<TmuxSession>(term, command, cols, rows);
    ASSERT_TRUE(tmux_->started()) << "tmux did not start";
  }

  // Runs the demonstration from the shell prompt and waits until its screen is up; returns its
  // process id.
  pid_t RunDemo(const std::string& environment = "") {
    EXPECT_TRUE(tmux_->StartFromShell(environment + ShellQuote(kDemo))) << Screen();
    return ShownDemoPid();
  }

  // The process id the demonstration shows on row 22, once that row is whole: the number names
  // a running demonstration (a row drawn in part would name another process).
  pid_t ShownDemoPid() {
    pid_t shown = 0;
    bool whole = tmux_->WaitFor([&shown](const std::vector<std::string>& rows) {
      size_t at = rows.size() >= 22 ? rows[21].find("PID ") : std::string::npos;
      if (at == std::string::npos) return false;
      shown = std::atoi(rows[21].c_str() + at + 4);
      std::string name;
      std::ifstream("/proc/" + std::to_string(shown) + "/comm") >> name;
      return shown > 0 && name == "terminal_demo";
    });
    EXPECT_TRUE(whole) << Screen();
    return whole ? shown : 0;
  }

  // Waits until the program has ended and the shell prompts again, then returns the exit status
  // the shell reports for it, and leaves the shell waiting at its prompt. The caller has seen the
  // program run (or its output), so a prompt now is the one after it.
  std::string StatusAfterEnd() {
    if (!tmux_->WaitForShell()) return "no prompt; screen:\n" + Screen();
    std::string label = "status" + std::to_string(++status_checks_) + "=";
    tmux_->TypeLine("echo " + label + "$?");
    std::string status;
    bool shown = tmux_->WaitFor([&](const std::vector<std::string>& rows) {
      for (const std::string& row : rows) {
        if (row.starts_with(label)) status = row.substr(label.size());
      }
      return !status.empty();
    });
    if (!shown) return "no status; screen:\n" + Screen();
    EXPECT_TRUE(tmux_->WaitForShell()) << Screen();
    return status;
  }

  // Sends one key and returns the DOS key the demonstration read for it ("ch scan"), waiting
  // until its key counter reaches `count`.
  std::string KeyRead(const std::string& tmux_key, int count, bool literal = false,
                      const std::string& how = "KEY") {
    if (!tmux_key.empty()) literal ? tmux_->SendText(tmux_key) : tmux_->SendKey(tmux_key);
    std::string prefix = how + " #" + std::to_string(count) + " ";
    bool arrived = tmux_->WaitFor([&prefix](const std::vector<std::string>& rows) {
      return rows.size() >= 25 && rows[24].starts_with(prefix);
    });
    if (!arrived) return "nothing; screen:\n" + Screen();
    std::string code = tmux_->Row(25).substr(prefix.size());
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
  }

  std::string Screen() {
    std::string text;
    for (const std::string& row : tmux_->Capture()) text += row + "\n";
    return text;
  }

  // The pane is a normal shell again: the normal screen, the cursor shown, keypad mode off, and
  // a command typed at the prompt is echoed as typed, runs on Enter and prints in plain colours.
  void ExpectShellIsBack() {
    ASSERT_TRUE(tmux_->WaitForShell()) << Screen();
    EXPECT_EQ(tmux_->Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}"),
              "0 1 0 0");
    int check = ++shell_checks_;  // each check its own output, never one left from before
    std::string command = "echo back-$((" + std::to_string(check) + "*1000))";
    std::string output = "back-" + std::to_string(check * 1000);
    tmux_->TypeLine(command);
    ASSERT_TRUE(tmux_->WaitForText(output)) << Screen();
    bool echoed = false, plain = false;
    for (const std::string& row : tmux_->Capture(true)) {
      echoed = echoed || row == "$ " + command;
      plain = plain || row == output;
    }
    EXPECT_TRUE(echoed) << Screen();
    EXPECT_TRUE(plain) << "the output line carries attributes";
  }

  // The kept screen shows the box in its colours: its text bright white on blue, the row's
  // start before the box plain.
  void ExpectKeptInColour() {
    std::vector<std::string> rows = tmux_->Capture();
    auto row = std::find_if(rows.begin(), rows.end(), [](const std::string& text) {
      return text.find("Double box") != std::string::npos;
    });
    ASSERT_NE(row, rows.end());
    std::vector<CapturedCell> cells = ParseCapturedRows(tmux_->Capture(true))[row - rows.begin()];
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[4].text, "D");
    EXPECT_EQ(cells[4].fg, 15);
    EXPECT_EQ(cells[4].bg, 4);
    EXPECT_EQ(cells[0].bg, 0);
  }

  std::unique_ptr<TmuxSession> tmux_;
  int shell_checks_ = 0;
  int status_checks_ = 0;
};

struct ExpectedCell {
  int row, col;
  const char* text;
  int fg, bg;  // terminal colours
  bool bold = false;
  bool blink = false;
};

void ExpectCells(TmuxSession& tmux, const std::vector<ExpectedCell>& cells) {
  std::vector<std::vector<CapturedCell>> rows = ParseCapturedRows(tmux.Capture(true));
  ASSERT_EQ(rows.size(), 25u);
  for (const ExpectedCell& expected : cells) {
    SCOPED_TRACE(testing::Message() << "row " << expected.row << " col " << expected.col);
    const std::vector<CapturedCell>& row = rows[expected.row - 1];
    ASSERT_GE(row.size(), static_cast<size_t>(expected.col));
    const CapturedCell& cell = row[expected.col - 1];
    EXPECT_EQ(cell.text, expected.text);
    EXPECT_EQ(cell.fg, expected.fg);
    EXPECT_EQ(cell.bg, expected.bg);
    EXPECT_EQ(cell.bold, expected.bold);
    EXPECT_EQ(cell.blink, expected.blink);
  }
}

// The demonstration draws (in DOS attributes): a double box 0x1F at rows 2-8, columns 3-30 with
// its shadow 0x08; a single box 0x4E at rows 2-8, columns 36-50; "BLINK" 0x8F at row 10;
// "HIGHLIGHT" 0x70 at row 11; the 256 characters from row 13, column 3, 32 a row, in 0x07, 0x0A,
// 0x0B, 0x0C, 0x0D, 0x0E, 0x1F, 0x2F, each row closed by a bar at column 35.
TEST_F(TerminalDemoTest, SixteenColorTerminalShowsBoxesCharactersAndColors) {
  Start("tmux-256color");
  RunDemo();
  // clang-format off
  ExpectCells(*tmux_, {
      {2, 3, "╔", 15, 4}, {2, 4, "═", 15, 4}, {2, 30, "╗", 15, 4}, {3, 3, "║", 15, 4},
      {8, 3, "╚", 15, 4}, {8, 30, "╝", 15, 4}, {4, 5, "D", 15, 4},
      {3, 31, " ", 8, 0}, {9, 32, " ", 8, 0}, {9, 5, " ", 8, 0},  // the shadow
      {2, 36, "┌", 11, 1}, {2, 50, "┐", 11, 1}, {8, 36, "└", 11, 1}, {5, 50, "│", 11, 1},
      {10, 3, "B", 15, 0, false, true}, {11, 3, "H", 0, 7},
      {13, 4, "☺", 7, 0}, {13, 16, "♪", 7, 0}, {13, 19, "►", 7, 0}, {13, 27, "↑", 7, 0},
      {14, 3, " ", 10, 0}, {15, 4, "A", 14, 0}, {16, 34, "⌂", 9, 0}, {17, 3, "Ç", 13, 0},
      {18, 17, "«", 11, 0}, {18, 19, "░", 11, 0}, {18, 22, "│", 11, 0},
      {19, 12, "╔", 15, 4}, {19, 30, "█", 15, 4}, {20, 7, "Σ", 15, 2}, {20, 33, "■", 15, 2},
      {13, 35, "|", 7, 0}, {18, 35, "|", 7, 0}, {19, 35, "|", 7, 0}, {20, 35, "|", 7, 0},
  });
  // clang-format on
}

TEST_F(TerminalDemoTest, EightColorTerminalShowsBrightAsBold) {
  Start("screen");
  RunDemo();
  // clang-format off
  ExpectCells(*tmux_, {
      {2, 3, "╔", 7, 4, true}, {4, 5, "D", 7, 4, true}, {3, 31, " ", 0, 0, true},
      {2, 36, "┌", 3, 1, true}, {10, 3, "B", 7, 0, true, true}, {11, 3, "H", 0, 7},
      {13, 4, "☺", 7, 0}, {15, 4, "A", 6, 0, true}, {20, 7, "Σ", 7, 2, true},
      {20, 35, "|", 7, 0},
  });
  // clang-format on
}

TEST_F(TerminalDemoTest, KeysArriveAsDosCodes) {
  Start();
  RunDemo();
  struct Case {
    const char* tmux_key;
    const char* dos;  // character, then scan code
    bool literal = false;
  };
  // clang-format off
  const Case cases[] = {
      {"Up", "0 72"},     {"Down", "0 80"},   {"PPage", "0 73"},  {"NPage", "0 81"},
      {"Home", "0 71"},   {"End", "0 79"},    {"Left", "0 75"},   {"Right", "0 77"},
      {"IC", "0 82"},     {"DC", "0 83"},     {"F1", "0 59"},     {"F10", "0 68"},
      {"F11", "0 133"},   {"F12", "0 134"},   {"BTab", "0 15"},   {"Escape", "27 0"},
      {"Enter", "13 0"},  {"BSpace", "8 0"},  {"Tab", "9 0"},     {"M-x", "0 45"},
      {"M-q", "0 16"},    {"C-c", "3 0"},     {"C-Up", "0 141"},  {"C-Right", "0 116"},
      {"a", "97 0"},      {"é", "130 0", true},
      // The numeric keypad in application mode (ESC O and a letter, which this terminal type
      // does not list): the key's own character, never Alt-O and a letter.
      {"KPEnter", "13 0"}, {"KP5", "53 0"},   {"KP0", "48 0"},   {"KP+", "43 0"},
      {"M-O", "0 24"},
  };
  // clang-format on
  int count = 0;
  for (const Case& c : cases)
    EXPECT_EQ(KeyRead(c.tmux_key, ++count, c.literal), c.dos) << c.tmux_key;
  // A character CP437 lacks is not a key: the next key is the next one read.
  tmux_->SendText("€");
  EXPECT_EQ(KeyRead("z", ++count, true), "122 0");
}

// Inside tmux or screen a pane gets the VT220 editing keys (Home ESC [ 1 ~, End ESC [ 4 ~) whatever
// its TERM says; a pane that claims to be an xterm must not lose them.
TEST_F(TerminalDemoTest, EditingKeysArriveUnderAnXtermTerminalType) {
  Start("xterm-256color");
  RunDemo();
  struct Case {
    const char* tmux_key;
    const char* dos;
  };
  const Case cases[] = {
      {"Home", "0 71"}, {"End", "0 79"},  {"PPage", "0 73"}, {"NPage", "0 81"},
      {"IC", "0 82"},   {"DC", "0 83"},   {"F1", "0 59"},    {"F12", "0 134"},
      {"Up", "0 72"},   {"BTab", "0 15"}, {"M-x", "0 45"},   {"KPEnter", "13 0"},
  };
  int count = 0;
  for (const Case& c : cases) EXPECT_EQ(KeyRead(c.tmux_key, ++count), c.dos) << c.tmux_key;
}

TEST_F(TerminalDemoTest, CursorShowsOnlyWhereAndWhenTheProgramShowsIt) {
  Start();
  RunDemo();
  EXPECT_EQ(tmux_->Format("#{cursor_flag}"), "0");
  EXPECT_EQ(KeyRead("C", 1), "67 0");  // shows the cursor at row 24, column 10
  EXPECT_EQ(tmux_->Format("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 23 9");
}

// What the child-program runner does: wait on the descriptor, then take every key Poll() has.
TEST_F(TerminalDemoTest, KeysArriveThroughTheDescriptorAndPoll) {
  Start();
  RunDemo();
  EXPECT_EQ(KeyRead("P", 1), "80 0");
  EXPECT_EQ(KeyRead("Up", 2, false, "POLL"), "0 72");
  EXPECT_EQ(KeyRead("M-x", 3, false, "POLL"), "0 45");
  EXPECT_EQ(KeyRead("Escape", 4, false, "POLL"), "27 0");
  EXPECT_EQ(KeyRead("C-c", 5, false, "POLL"), "3 0");
  // Several keys in one burst: ncurses reads ahead of the descriptor, Poll() still gives each.
  tmux_->Tmux({"send-keys", "-t", "vorb", "Down", "F1", "é", "M-m"});
  EXPECT_EQ(KeyRead("", 9, false, "POLL"), "0 50");
  EXPECT_TRUE(tmux_->Row(23).find("3/0 0/80 0/59 130/0 0/50") != std::string::npos)
      << tmux_->Row(23);
  EXPECT_EQ(KeyRead("p", 10, true, "POLL"), "112 0");
  EXPECT_EQ(KeyRead("Up", 11), "0 72");  // back to waiting for keys
}

// Something else wrote over the screen (here: the test, straight to the pane's terminal); a
// resize, or a continue after a stop, paints it all again. The demonstration is the pane's own
// program here: a job-control shell would take the terminal back while it is stopped.
TEST_F(TerminalDemoTest, ResizeAndContinueRepaintTheWholeScreen) {
  Start("tmux-256color", ShellQuote(kDemo));
  pid_t demo = ShownDemoPid();
  ASSERT_GT(demo, 0);
  std::string pane_tty = tmux_->Format("#{pane_tty}");
  auto scribble = [&pane_tty] {
    FILE* tty = std::fopen(pane_tty.c_str(), "w");
    ASSERT_NE(tty, nullptr);
    std::fputs("\x1b[2;3HSCRIBBLE", tty);
    std::fclose(tty);
  };
  auto scribbled = [](const std::vector<std::string>& rows) {
    return rows.size() > 1 && rows[1].find("SCRIBBLE") != std::string::npos;
  };
  auto repainted = [](const std::vector<std::string>& rows) {
    return rows.size() > 1 && rows[1].starts_with("  ╔══════════") &&
           rows[1].find("SCRIBBLE") == std::string::npos;
  };
  for (int signal_number : {SIGWINCH, SIGSTOP}) {
    SCOPED_TRACE(sigabbrev_np(signal_number));
    scribble();
    ASSERT_TRUE(tmux_->WaitFor(scribbled)) << Screen();
    kill(demo, signal_number);
    if (signal_number == SIGSTOP) kill(demo, SIGCONT);  // (tmux continues a stopped pane too)
    EXPECT_TRUE(tmux_->WaitFor(repainted)) << Screen();
  }
  EXPECT_EQ(KeyRead("Up", 1), "0 72");
}

class TerminalSignalTest : public TerminalDemoTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignalTest, SignalRestoresTheTerminalAndStillEndsTheProgram) {
  Start();
  tmux_->TypeLine("ulimit -c 0");  // SIGQUIT would leave a core file
  pid_t demo = RunDemo();
  ASSERT_GT(demo, 0);
  KeyRead("Up", 1);  // keypad mode is on
  ASSERT_EQ(kill(demo, GetParam()), 0);
  EXPECT_EQ(StatusAfterEnd(), std::to_string(128 + GetParam()));
  ExpectShellIsBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGABRT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(TerminalDemoTest, EndingAndFailingRestoreTheTerminal) {
  Start();
  RunDemo();
  tmux_->SendKey("Q");  // EndProgram(3)
  EXPECT_EQ(StatusAfterEnd(), "3");
  ExpectShellIsBack();
  tmux_->TypeLine("clear");
  RunDemo();
  tmux_->SendKey("E");  // an exception escapes the program
  EXPECT_EQ(StatusAfterEnd(), "70");
  EXPECT_TRUE(tmux_->WaitForText("terminal_demo: the demonstration failed on purpose")) << Screen();
  ExpectShellIsBack();
}

// As on the DOS console, the screen a program ended on stays readable once the shell is back,
// whether its body returned or it called EndProgram; an error leaves only its message.
TEST_F(TerminalDemoTest, TheLastScreenStaysAfterAnEndButNotAfterAnError) {
  Start();
  struct Case {
    const char* key;
    const char* status;
    const char* last_key;
  };
  for (const Case& c : {Case{"R", "0", "KEY #1 82 0"}, Case{"Q", "3", "KEY #1 81 0"}}) {
    SCOPED_TRACE(c.key);
    tmux_->TypeLine("clear");
    RunDemo();
    tmux_->SendKey(c.key);
    EXPECT_EQ(StatusAfterEnd(), c.status);
    EXPECT_TRUE(tmux_->WaitForText("Double box")) << Screen();
    EXPECT_TRUE(tmux_->WaitForText(c.last_key)) << Screen();
    ExpectKeptInColour();
    ExpectShellIsBack();
  }
  tmux_->TypeLine("clear");
  RunDemo();
  tmux_->SendKey("E");
  EXPECT_EQ(StatusAfterEnd(), "70");
  EXPECT_FALSE(tmux_->WaitFor(
      [](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row.find("Double box") != std::string::npos) return true;
        }
        return false;
      },
      std::chrono::milliseconds(0)))
      << Screen();
}

TEST_F(TerminalDemoTest, CtrlZSuspendsAndTheResumeRedraws) {
  Start();
  RunDemo();
  tmux_->SendKey("C-z");
  EXPECT_EQ(StatusAfterEnd(), std::to_string(128 + SIGTSTP));
  EXPECT_TRUE(tmux_->WaitForText("Stopped")) << Screen();
  ExpectShellIsBack();
  ASSERT_TRUE(tmux_->StartFromShell("clear; fg")) << Screen();
  EXPECT_TRUE(tmux_->WaitForText("╔══")) << Screen();
  EXPECT_EQ(tmux_->Format("#{alternate_on} #{keypad_cursor_flag}"), "1 1");
  EXPECT_EQ(KeyRead("Up", 1), "0 72");
  tmux_->SendKey("Q");
  EXPECT_EQ(StatusAfterEnd(), "3");
  ExpectShellIsBack();
}

TEST_F(TerminalDemoTest, SmallTerminalShowsANoticeUntilResized) {
  Start();
  RunDemo();
  tmux_->Resize(70, 20);
  EXPECT_TRUE(tmux_->WaitForText("This terminal has 70 columns and 20 rows;")) << Screen();
  EXPECT_FALSE(tmux_->WaitFor(
      [](const std::vector<std::string>& rows) { return rows[1].find("╔") != std::string::npos; },
      std::chrono::milliseconds(0)));
  tmux_->SendText("a");  // typed blind: dropped
  // Read while the notice shows, not after the resize below.
  ASSERT_TRUE(tmux_->WaitForInputTaken());
  tmux_->Resize(80, 24);  // large enough
  EXPECT_TRUE(tmux_->WaitForText("╔══")) << Screen();
  tmux_->Resize(80, 25);
  EXPECT_EQ(KeyRead("b", 1, true), "98 0");
}

// The notice says what size is needed and how to leave, broken between words; each of its
// leaving keys ends the program normally (its last screen kept) with the terminal restored.
TEST_F(TerminalDemoTest, EscCtrlCAndQLeaveFromTheNotice) {
  for (const char* key : {"Escape", "C-c", "q"}) {
    SCOPED_TRACE(key);
    Start("tmux-256color", "", 60, 20);
    ASSERT_TRUE(tmux_->StartFromShell(ShellQuote(kDemo))) << Screen();
    EXPECT_TRUE(tmux_->WaitFor([](const std::vector<std::string>& rows) {
      return rows.size() >= 3 &&
             rows[0] == "This terminal has 60 columns and 20 rows; the program needs" &&
             rows[1] == "at least 80 columns and 24 rows. Please make the window" &&
             rows[2] == "larger, or press Esc or Ctrl-C to leave.";
    })) << Screen();
    tmux_->SendKey("a");  // any other key does nothing
    tmux_->SendKey(key);
    EXPECT_EQ(StatusAfterEnd(), "0");
    EXPECT_TRUE(tmux_->WaitForText("HIGHLIGHT")) << Screen();
    ExpectShellIsBack();
  }
}

// At 80 x 24 the view shows rows 1-24, and rows 2-25 while row 25 is in use: here the
// demonstration writes each key it reads there, over an empty row 1.
TEST_F(TerminalDemoTest, At80x24Row25ComesIntoViewWhileItIsInUse) {
  Start("tmux-256color", "", 80, 24);
  RunDemo();
  EXPECT_TRUE(tmux_->Row(2).starts_with("  ╔═══")) << Screen();
  tmux_->SendKey("a");
  EXPECT_TRUE(tmux_->WaitForLastRow("KEY #1 97 0")) << Screen();
  EXPECT_TRUE(tmux_->Row(1).starts_with("  ╔═══")) << Screen();
  tmux_->SendKey("C");  // the cursor shown at row 24, column 10: terminal row 23
  EXPECT_TRUE(tmux_->WaitForLastRow("KEY #2 67 0")) << Screen();
  EXPECT_EQ(tmux_->Format("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 22 9");
}

TEST_F(TerminalDemoTest, UnknownTerminalTypeIsRefusedWithoutTouchingTheTerminal) {
  Start();
  ASSERT_TRUE(tmux_->WaitForShell()) << Screen();
  tmux_->TypeLine("TERM=vorb-no-such-terminal " + ShellQuote(kDemo));
  // The refusal shown is what tells that the command was taken and has run.
  EXPECT_TRUE(
      tmux_->WaitForText("terminal_demo: cannot start: the terminal type "
                         "TERM=vorb-no-such-terminal is not known here."))
      << Screen();
  EXPECT_EQ(StatusAfterEnd(), "1");
  ExpectShellIsBack();
}

TEST(TerminalRefusal, WithoutATerminalOneLineAndNothingWritten) {
  ProgramResult result =
      RunProgram({"sh", "-c", ShellQuote(kDemo) + " </dev/null 2>&1 >/dev/null; echo status=$?"});
  EXPECT_EQ(result.out,
            "terminal_demo: cannot start: standard input and output must be a terminal.\n"
            "status=1\n");
  ProgramResult quiet = RunProgram({"sh", "-c", ShellQuote(kDemo) + " </dev/null 2>/dev/null"});
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.out, "");
}

}  // namespace
}  // namespace terminal_testing
