// LIST in a real terminal (tmux, 80 x 25): it takes the screen, moves on real keys, and gives the
// terminal back on Esc with exit code 0, or with a message and code 1 when the file is cut short
// under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "numbered_pages.h"
#include "tmux_session.h"

namespace {

using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

// True once the pane's row (1-25) reads exactly `text`: a page is drawn from the top down, so its
// status line may show before its last rows do.
bool WaitForRow(TmuxSession& tmux, int row, const std::string& text) {
  return tmux.WaitFor([&](const std::vector<std::string>& rows) {
    return static_cast<int>(rows.size()) >= row && rows[row - 1] == text;
  });
}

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
  EXPECT_TRUE(WaitForRow(tmux, 2, "number 1        end")) << tmux.Row(2);
  tmux.SendKey("NPage");
  EXPECT_TRUE(tmux.WaitForText("Lines 25-48 of 100  Col 1"));
  EXPECT_TRUE(WaitForRow(tmux, 2, "number 25       end")) << tmux.Row(2);
  tmux.SendKey("Escape");
  // Typing on at once would make Esc and the next letter one Alt key: the shell's prompt first.
  EXPECT_TRUE(tmux.WaitForShell());
  tmux.TypeLine("echo LIST=$?");
  EXPECT_TRUE(tmux.WaitForText("LIST=0"));
  std::remove(file.c_str());
  std::remove(folder);
}

// At 80 x 24 a page is the status line and 23 lines: every line of the file comes into view,
// page by page, and none is skipped. Made 80 x 25, LIST lays its page out anew at once.
TEST(ListInTerminal, At80x24EveryLineComesIntoViewPageByPage) {
  char folder[] = "/tmp/standins-list-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/numbers.txt";
  {
    std::ofstream out(file);
    for (int i = 1; i <= 100; ++i) out << "line " << i << "\n";
  }
  TmuxSession tmux("xterm-256color", "", 80, 24);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.StartFromShell(ShellQuote(std::string(VORB_BIN_DIR) + "/list") + " " +
                                  ShellQuote(file)));
  EXPECT_EQ(terminal_testing::PageThroughNumberedLines(tmux, 100), "");
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    auto page = terminal_testing::PositionShown(rows);
    return rows.size() == 25 && page && page->first == 77 && page->last == 100 &&
           rows[24].starts_with("line 100");
  })) << testing::PrintToString(tmux.Capture());
  tmux.SendKey("Escape");
  EXPECT_TRUE(tmux.WaitForShell());
  std::remove(file.c_str());
  std::remove(folder);
}

// A file named in UTF-8 by its host path, cut short while it is shown: End reaches past its new
// end, and LIST gives the terminal back and says so instead of dying of the fault.
TEST(ListInTerminal, AFileCutShortEndsTheViewWithAMessage) {
  char folder[] = "/tmp/standins-list-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/z\xc3\xa4hlung.txt";  // "zählung.txt"
  {
    std::ofstream out(file);
    for (int i = 1; i <= 200000; ++i) out << "number " << i << "\n";
  }
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine(ShellQuote(std::string(VORB_BIN_DIR) + "/list") + " " + ShellQuote(file));
  EXPECT_TRUE(tmux.WaitForText("Lines 1-24 of ?  Col 1"));
  EXPECT_NE(tmux.Row(1).find("z\xc3\xa4hlung.txt"), std::string::npos) << tmux.Row(1);
  ASSERT_EQ(truncate(file.c_str(), 100000), 0);
  tmux.SendKey("End");
  EXPECT_TRUE(
      tmux.WaitForText("LIST: cannot read " + file + ": the file was cut short while shown"));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_TRUE(tmux.WaitForShell());
  tmux.TypeLine("echo LIST=$?");
  EXPECT_TRUE(tmux.WaitForText("LIST=1"));
  std::remove(file.c_str());
  std::remove(folder);
}

}  // namespace
