// LIST in a real terminal (tmux, 80 x 25): it takes the screen, moves on real keys, and gives the
// terminal back on Esc with exit code 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tmux_session.h"

namespace {

using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

TEST(ListInTerminal, ShowsPagesAndLeavesOnEsc) {
  char folder[] = "/tmp/standins-list-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/numbers.txt";
  {
    std::ofstream out(file);
    for (int i = 1; i <= 100; ++i) out << "number " << i << "\tend\n";
  }
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine(ShellQuote(std::string(VORB_BIN_DIR) + "/list") + " " + ShellQuote(file));
  EXPECT_TRUE(tmux.WaitForText("Lines 1-24 of 100  Col 1"));
  EXPECT_EQ(tmux.Row(2), "number 1        end");
  tmux.SendKey("NPage");
  EXPECT_TRUE(tmux.WaitForText("Lines 25-48 of 100  Col 1"));
  EXPECT_EQ(tmux.Row(2), "number 25       end");
  tmux.SendKey("Escape");
  // Typing on at once would make Esc and the next letter one Alt key.
  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      if (row.find("Lines 25-48") != std::string::npos) return false;
    }
    return true;
  }));
  tmux.TypeLine("echo LIST=$?");
  EXPECT_TRUE(tmux.WaitForText("LIST=0"));
  std::remove(file.c_str());
  std::remove(folder);
}

}  // namespace
