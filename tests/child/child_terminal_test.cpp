// The child runner inside the real terminal front end, in tmux at 80 x 25: the action batch file
// with an archiver stand-in that prints a line and ends with exit code 1 shows the child's line
// and the warning, waits in the pause for a key typed at the terminal, then returns the code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

bool HasRow(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.starts_with(text)) return true;
  }
  return false;
}

TEST(ChildInTerminal, TheWarningPausesForAKeyTypedAtTheTerminal) {
  fs::path folder = fs::temp_directory_path() / ("child-terminal-" + std::to_string(getpid()));
  fs::create_directories(folder);
  {
    std::ofstream batch(folder / "ZBTEMP$.BAT", std::ios::binary);
    for (const char* line :
         {"echo off", "cls", "exitwith 1 archiver output line", "if errorlevel 2 goto err2",
          "if errorlevel 1 goto err1", "GOTO OK", ":err2", "echo Error in ZIP File > $qrt$.err",
          "GOTO EXIT", ":err1", "echo --* POSSIBLE ERROR:  WARNING CONDITION ALERT *--",
          "echo --*   Press any key to attempt to continue   *--", "pause > nul", "GOTO EXIT",
          ":OK", ":EXIT"}) {
      batch << line << "\r\n";
    }
  }
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine("cd " + ShellQuote(folder.string()) + " && COMSPEC=" VORB_BIN_DIR "/vorbcmd PATH=" +
                ShellQuote(std::string(VORB_FIXTURE_DIR) + ":/usr/bin:/bin") + " " +
                ShellQuote(RUN_CHILD) + " 'ZBTEMP$.BAT'");

  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return rows.size() >= 3 && rows[0].starts_with("archiver output line") &&
           rows[1].starts_with("--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--") &&
           rows[2].starts_with("--*   Press any key to attempt to continue   *--");
  })) << "no warning on the screen";
  // Still in the pause: no exit code yet.
  EXPECT_FALSE(HasRow(tmux.Capture(), "EXIT "));

  tmux.SendKey("Space");
  EXPECT_TRUE(tmux.WaitForText("EXIT 1")) << "the pause did not take the key";
  EXPECT_TRUE(tmux.Row(1).starts_with("archiver output line"));
  EXPECT_FALSE(fs::exists(folder / "$qrt$.err"));

  tmux.SendKey("Enter");
  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      if (!row->empty()) return *row == "$";
    }
    return false;
  })) << "the program did not end";
  fs::remove_all(folder);
}

// Keys typed in one burst while a child runs: the child that reads one key gets one, and the
// rest wait for the program that ran it. LIST ends with the first of two Esc keys, within the
// wait it gives the rest of a key sequence, and the second is still there afterwards.
TEST(ChildInTerminal, KeysTheChildLeavesStayForTheProgram) {
  fs::path folder = fs::temp_directory_path() / ("child-keys-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "TEXT.TXT") << "a line of text\n";
  struct Case {
    const char* command;
    const char* ready;  // on the screen once the child waits for keys
    std::vector<std::string> keys;
    const char* shown;  // what the child showed of the keys it read ("" for nothing)
    const char* left;
  };
  const Case cases[] = {
      {"showkey", "corner", {"a", "b", "Up"}, "Key: 61", "LEFT 98/0 0/72"},
      {"showkey", "corner", {"Escape", "Escape"}, "Key: 1b", "LEFT 27/0"},
      {"list TEXT.TXT", "a line of text", {"Escape", "Escape"}, "", "LEFT 27/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TmuxSession tmux("xterm-256color");
    ASSERT_TRUE(tmux.started());
    tmux.TypeLine("cd " + ShellQuote(folder.string()) +
                  " && COMSPEC=" VORB_BIN_DIR "/vorbcmd PATH=" +
                  ShellQuote(std::string(VORB_FIXTURE_DIR) + ":" VORB_BIN_DIR ":/usr/bin:/bin") +
                  " " + ShellQuote(RUN_CHILD) + " " + c.command);
    ASSERT_TRUE(tmux.WaitForText(c.ready));
    std::vector<std::string> send = {"send-keys", "-t", "vorb"};
    send.insert(send.end(), c.keys.begin(), c.keys.end());
    tmux.Tmux(send);  // one burst
    EXPECT_TRUE(tmux.WaitForText("EXIT 0"));
    EXPECT_TRUE(tmux.WaitFor([&c](const std::vector<std::string>& rows) {
      return rows.size() >= 24 && rows[23].starts_with(c.left);
    })) << tmux.Row(24);
    EXPECT_EQ(tmux.Row(24), c.left);
    if (*c.shown != '\0') {
      EXPECT_TRUE(HasRow(tmux.Capture(), c.shown));
    }
  }
  fs::remove_all(folder);
}

// Leaving from the terminal's "too small" notice while a child waits for a key ends the child
// too, and the program ends normally with the terminal restored.
TEST(ChildInTerminal, LeavingFromTheNoticeEndsTheChildAndTheProgram) {
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine("PATH=" + ShellQuote(std::string(VORB_FIXTURE_DIR) + ":/usr/bin:/bin") +
                " COMSPEC=" VORB_BIN_DIR "/vorbcmd " + ShellQuote(RUN_CHILD) +
                " showkey; echo status=$?");
  ASSERT_TRUE(tmux.WaitForText("corner"));
  tmux.Resize(60, 20);
  ASSERT_TRUE(tmux.WaitForText("press Esc or Ctrl-C to leave."));
  tmux.SendKey("Escape");
  EXPECT_TRUE(tmux.WaitForText("status=0"));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
}

}  // namespace
