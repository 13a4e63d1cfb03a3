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

}  // namespace
