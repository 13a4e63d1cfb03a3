// PKUNZIP's overwrite question in a real terminal (tmux), as it appears in ZOBRIK's child screen:
// one key answers it, no Enter needed, and the terminal's line mode comes back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "child_process.h"
#include "host_files.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

TEST(PkunzipInTerminal, OneKeyAnswersTheOverwriteQuestion) {
  char folder[] = "/tmp/standins-question-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string make =
      "printf 'new a\\n' > a.txt && printf 'new b\\n' > b.txt && zip -q SET.ZIP a.txt b.txt && "
      "printf 'old a\\n' > a.txt && printf 'old b\\n' > b.txt";
  ASSERT_EQ(standins_test::RunChild({"sh", {"-c", make}, folder, "", -1}).exit_code, 0);

  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine("cd " + ShellQuote(folder) + " && " +
                ShellQuote(std::string(VORB_BIN_DIR) + "/pkunzip") + " SET.ZIP; echo CODE=$?");
  EXPECT_TRUE(tmux.WaitForText("a.txt already exists.  Overwrite (y/n)?"));
  tmux.SendText("y");
  EXPECT_TRUE(tmux.WaitForText("b.txt already exists.  Overwrite (y/n)?"));
  tmux.SendText("n");
  EXPECT_TRUE(tmux.WaitForText("CODE=0"));
  EXPECT_EQ(testing_support::ReadWholeFile(fs::path(folder) / "a.txt"), "new a\n");
  EXPECT_EQ(testing_support::ReadWholeFile(fs::path(folder) / "b.txt"), "old b\n");
  // Line mode is back: the shell reads a whole line again.
  tmux.TypeLine("echo LINE=ok");
  EXPECT_TRUE(tmux.WaitForText("LINE=ok"));
  fs::remove_all(folder);
}

}  // namespace
