// PKUNZIP's overwrite question in a real terminal (tmux), as it appears in ZOBRIK's child screen:
// asked on the terminal also when the output is redirected, one key answers it (y, n, A for all,
// N for none), and the terminal's line mode comes back afterwards, also after Ctrl-C.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr const char* kQuestion = " already exists.  Overwrite (y/n, A = all, N = none)?";

// A folder holding SET.ZIP with a.txt ... d.txt ("new a" ...) beside older files of those names
// ("old a" ...).
class QuestionFolder {
 public:
  QuestionFolder() {
    char folder[] = "/tmp/standins-question-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    path_ = folder;
    const std::string make =
        "for f in a b c d; do printf \"new $f\\n\" > $f.txt; done && zip -q SET.ZIP a.txt b.txt "
        "c.txt d.txt && for f in a b c d; do printf \"old $f\\n\" > $f.txt; done";
    made_ = standins_test::RunChild({"sh", {"-c", make}, path_, "", -1}).exit_code == 0;
  }
  ~QuestionFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  bool made() const { return made_; }
  std::string File(const std::string& name) const {
    return testing_support::ReadWholeFile(fs::path(path_) / name);
  }
  // The shell line that runs PKUNZIP on SET.ZIP here, with `tail` after the archive's name.
  std::string Command(const std::string& tail) const {
    return "cd " + ShellQuote(path_) + " && " + ShellQuote(std::string(VORB_BIN_DIR) + "/pkunzip") +
           " SET.ZIP" + tail + "; echo CODE=$?";
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(path_), {}));
  }

 private:
  std::string path_;
  bool made_ = false;
};

bool ScreenHas(TmuxSession& tmux, const std::string& text) {
  for (const std::string& row : tmux.Capture(false, true)) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// The shell reads whole lines again, with what is typed shown.
void ExpectLineModeBack(TmuxSession& tmux) {
  tmux.TypeLine("echo LINE=o''k");
  EXPECT_TRUE(tmux.WaitForText("echo LINE=o''k"));
  EXPECT_TRUE(tmux.WaitForText("LINE=ok"));
}

TEST(PkunzipInTerminal, TheQuestionIsAskedOnTheTerminalWhileTheOutputIsRedirected) {
  const QuestionFolder folder;
  ASSERT_TRUE(folder.made());
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine(folder.Command(" > out.txt"));
  EXPECT_TRUE(tmux.WaitForText(std::string("a.txt") + kQuestion));
  tmux.SendText("y");
  EXPECT_TRUE(tmux.WaitForText(std::string("b.txt") + kQuestion));
  tmux.SendText("n");
  EXPECT_TRUE(tmux.WaitForText(std::string("c.txt") + kQuestion));
  tmux.SendText("A");                       // c.txt, and d.txt without asking
  EXPECT_TRUE(tmux.WaitForText("CODE=1"));  // b.txt was kept
  EXPECT_FALSE(ScreenHas(tmux, std::string("d.txt") + kQuestion));
  EXPECT_EQ(folder.File("a.txt"), "new a\n");
  EXPECT_EQ(folder.File("b.txt"), "old b\n");
  EXPECT_EQ(folder.File("c.txt"), "new c\n");
  EXPECT_EQ(folder.File("d.txt"), "new d\n");
  const std::string out = folder.File("out.txt");
  EXPECT_NE(out.find("  Not overwritten: b.txt\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Overwrite"), std::string::npos) << out;
  ExpectLineModeBack(tmux);
}

TEST(PkunzipInTerminal, NoneKeepsThisAndEveryLaterFileAndOtherKeysAnswerNothing) {
  const QuestionFolder folder;
  ASSERT_TRUE(folder.made());
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine(folder.Command(""));
  EXPECT_TRUE(tmux.WaitForText(std::string("a.txt") + kQuestion));
  tmux.SendKey("Enter");
  tmux.SendText("x");
  tmux.SendText("N");
  EXPECT_TRUE(tmux.WaitForText("CODE=1"));
  EXPECT_TRUE(ScreenHas(tmux, "  Not overwritten: d.txt"));
  EXPECT_FALSE(ScreenHas(tmux, std::string("b.txt") + kQuestion));
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
    EXPECT_EQ(folder.File(name), std::string("old ") + name[0] + "\n") << name;
  }
  ExpectLineModeBack(tmux);
}

TEST(PkunzipInTerminal, CtrlCAtTheQuestionEndsTheRunWithTheTerminalRestored) {
  const QuestionFolder folder;
  ASSERT_TRUE(folder.made());
  TmuxSession tmux("xterm-256color");
  ASSERT_TRUE(tmux.started());
  tmux.TypeLine(folder.Command(""));
  EXPECT_TRUE(tmux.WaitForText(std::string("a.txt") + kQuestion));
  tmux.SendKey("C-c");  // the shell drops the rest of the line, "echo CODE" too
  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return std::count_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.starts_with("$"); }) == 2;
  }));  // the shell's next prompt
  ExpectLineModeBack(tmux);
  EXPECT_EQ(folder.File("a.txt"), "old a\n");
  EXPECT_EQ(folder.Entries(), 5u);  // SET.ZIP and the four files: no temporary left
}

}  // namespace
