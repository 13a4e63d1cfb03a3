// The built QELSETUP in a real terminal (tmux): at 80 x 25 a first run creates VORB.CNF, changes
// the normal colour with the arrow keys and saves, and a second run leaves with Esc and writes
// nothing; at 80 x 24 every entry and line on row 25 comes into view and works; a terminal too
// small is left from its notice; TERM at the menu restores the terminal; an 8-colour terminal shows
// the CONTENTS box whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "captured_cells.h"
#include "host_files.h"
#include "tmux_session.h"

namespace qelsetup {
namespace {

namespace fs = std::filesystem;
using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

class QelsetupInTmux : public ::testing::Test {
 protected:
  QelsetupInTmux() {
    // The program keeps VORB.CNF beside itself, so it runs from a folder of its own.
    folder_ = testing_support::MakeDosNamedTempFolder("QT");
    for (const char* file : {"qelsetup", "QELSETUP.HLP", "BBS.HLP"}) {
      fs::copy_file(fs::path(VORB_BIN_DIR) / file, folder_ / file);
    }
    OpenTerminal("tmux-256color");
  }
  void OpenTerminal(const std::string& term, int cols = 80, int rows = 25) {
    tmux_ = std::make_unique<TmuxSession>(term, "", cols, rows);
  }
  ~QelsetupInTmux() override {
    tmux_.reset();  // kills the private server
    fs::remove_all(folder_);
  }

  // Starts the program and waits for its screen; its exit status lands in a file when it ends.
  void Start() {
    fs::remove(folder_ / "status");
    ASSERT_TRUE(tmux_->StartFromShell("clear; cd " + ShellQuote(folder_.string()) +
                                      " && ./qelsetup; echo $? > status"))
        << Screen();
  }
  // The program has ended and the shell prompts again after it.
  bool Ended() {
    return tmux_->WaitFor([this](const std::vector<std::string>&) {
      return fs::exists(folder_ / "status") &&
             !testing_support::ReadWholeFile(folder_ / "status").empty();
    }) && tmux_->WaitForShell();
  }
  std::string Config() { return testing_support::ReadWholeFile(folder_ / "VORB.CNF"); }
  std::string Status() { return testing_support::ReadWholeFile(folder_ / "status"); }
  void WriteConfig(const std::string& bytes) {
    std::ofstream(folder_ / "VORB.CNF", std::ios::binary) << bytes;
  }
  std::string Screen() { return testing::PrintToString(tmux_->Capture()); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) tmux_->SendKey(key);
  }
  // A save replaces the file by a new one, so an unchanged inode and time mean nothing was written.
  std::pair<ino_t, long> Identity() {
    struct stat info {};
    stat((folder_ / "VORB.CNF").c_str(), &info);
    return {info.st_ino, info.st_mtim.tv_nsec + info.st_mtim.tv_sec * 1000000000L};
  }

  fs::path folder_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(QelsetupInTmux, CreateChangeTheNormalColourSaveThenLeaveWithEsc) {
  ASSERT_TRUE(tmux_->started());
  Start();
  ASSERT_TRUE(tmux_->WaitForText("NO CONFIGURATION FOUND.  CREATE IT?"));
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("DO YOU WANT TO SET UP FOR COLOR?"));
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("Set Normal File Color"));
  ASSERT_TRUE(tmux_->WaitForText("[ CONTENTS ]"));
  EXPECT_EQ(Config(),
            "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
            "\"Altering this file *will* cause VORB to crash.\"\r\n");

  tmux_->SendKey("Enter");  // Set Normal File Color
  ASSERT_TRUE(tmux_->WaitForText("TO SELECT FOREGROUND COLORS"));
  tmux_->SendKey("Up");     // foreground 7 -> 8
  tmux_->SendKey("Right");  // background 0 -> 1
  tmux_->SendKey("Enter");
  tmux_->SendKey("End");
  tmux_->SendKey("Enter");  // Quit & Save Updates
  ASSERT_TRUE(tmux_->WaitForText("CONFIRM SAVE & EXIT"));
  tmux_->SendKey("Enter");
  ASSERT_TRUE(Ended()) << "screen:\n" << testing::PrintToString(tmux_->Capture());
  EXPECT_EQ(testing_support::ReadWholeFile(folder_ / "status"), "0\n");
  EXPECT_EQ(Config(), "24,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n");
  EXPECT_TRUE(tmux_->WaitForText("Thank you for your support."));

  const auto saved = Identity();
  Start();
  ASSERT_TRUE(tmux_->WaitForText("Set Normal File Color"));
  tmux_->SendKey("Escape");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(testing_support::ReadWholeFile(folder_ / "status"), "0\n");
  EXPECT_EQ(Config(), "24,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n");
  EXPECT_EQ(Identity(), saved) << "VORB.CNF was written again";
}

constexpr char kNewFile[] =
    "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";

// At 80 x 24 the help viewer's last line and a line entry pushed down to row 25 (each refused
// entry moves it a row lower) show on the terminal's last row, and the entries still work.
TEST_F(QelsetupInTmux, At80x24EveryRow25LineComesIntoViewAndWorks) {
  OpenTerminal("tmux-256color", 80, 24);
  ASSERT_TRUE(tmux_->started());
  WriteConfig(kNewFile);
  Start();
  ASSERT_TRUE(tmux_->WaitForText("Set Normal File Color"));
  for (int ups : {3, 2}) {  // items 11 and 12: the two help screens
    SCOPED_TRACE(ups);
    Keys({"End"});
    for (int i = 0; i < ups; ++i) Keys({"Up"});
    Keys({"Enter"});
    EXPECT_TRUE(tmux_->WaitForLastRow("[ PRESS ANY KEY TO CONTINUE ]")) << Screen();
    Keys({"x"});
    EXPECT_TRUE(tmux_->WaitFor([](const std::vector<std::string>& rows) {
      return rows.size() == 24 && rows[5].find("Set Normal File Color") != std::string::npos;
    })) << Screen();
  }
  struct Entry {
    std::vector<std::string> keys;  // from the menu to the entry
    const char* prompt;             // without its closing blank, which a captured row drops
    const char* typed;
  };
  const Entry entries[] = {
      {{"Down", "Down", "Down", "Down", "Down", "Enter", "End", "Up", "Enter"},
       "ENTER DEFAULT HIGHLIGHT EXTENSION:",
       "txt"},
      {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"},
       "ENTER DEFAULT CUSTOM FILENAME.WFS:",
       "work.wfs"},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.prompt);
    Keys(entry.keys);
    ASSERT_TRUE(tmux_->WaitForText(entry.prompt)) << Screen();
    for (int refused = 0; refused < 2; ++refused) {  // a comma: "Redo from start"
      tmux_->TypeLine("a,b");
    }
    EXPECT_TRUE(tmux_->WaitForLastRow(entry.prompt, true)) << Screen();
    tmux_->SendText(entry.typed);
    EXPECT_TRUE(tmux_->WaitForLastRow(std::string(entry.prompt) + " " + entry.typed, true))
        << Screen();
    Keys({"Enter"});
    EXPECT_TRUE(tmux_->WaitFor([](const std::vector<std::string>& rows) {
      return rows.size() == 24 && rows[5].find("Set Normal File Color") != std::string::npos;
    })) << Screen();
  }
  Keys({"End", "Enter"});  // Quit & Save Updates
  ASSERT_TRUE(tmux_->WaitForText("CONFIRM SAVE & EXIT"));
  Keys({"Enter"});
  ASSERT_TRUE(Ended()) << Screen();
  EXPECT_EQ(Status(), "0\n");
  EXPECT_EQ(Config(), "7,112,15,78,12,\"TXT\",1,\"A\",\"WORK.WFS\"\r\n");
}

// A terminal smaller than 80 x 24 shows only its notice; Esc or Ctrl-C there ends the program as
// Esc on its menu does: the farewell, no save, the terminal restored.
TEST_F(QelsetupInTmux, At60x20EscAndCtrlCLeaveFromTheNotice) {
  for (const char* key : {"Escape", "C-c"}) {
    SCOPED_TRACE(key);
    OpenTerminal("tmux-256color", 60, 20);
    ASSERT_TRUE(tmux_->started());
    WriteConfig(kNewFile);
    Start();
    ASSERT_TRUE(tmux_->WaitForText("larger, or press Esc or Ctrl-C to leave.")) << Screen();
    Keys({key});
    ASSERT_TRUE(Ended()) << Screen();
    EXPECT_EQ(Status(), "0\n");
    EXPECT_TRUE(tmux_->WaitForText("Thank you for your support.")) << Screen();
    EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
    EXPECT_EQ(Config(), kNewFile);
  }
}

// TERM at the menu: the terminal is back as it was, the program ends by TERM, and VORB.CNF is left
// as it was.
TEST_F(QelsetupInTmux, TermAtTheMenuRestoresTheTerminalAndEndsByTerm) {
  ASSERT_TRUE(tmux_->started());
  WriteConfig(kNewFile);
  Start();
  ASSERT_TRUE(tmux_->WaitForText("Set Normal File Color")) << Screen();
  ASSERT_TRUE(tmux_->WaitForKeyWait());
  const pid_t program = tmux_->ForegroundGroup();
  ASSERT_GT(program, 0);
  ASSERT_EQ(kill(program, SIGTERM), 0);
  ASSERT_TRUE(Ended()) << Screen();
  EXPECT_EQ(Status(), "143\n");
  EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
  EXPECT_EQ(Config(), kNewFile);
}

// Under an 8-colour terminal type the CONTENTS box keeps its frame and title: bright white on white
// has no colour pair there and is drawn dark grey (bold black) on white, never as blanks.
TEST_F(QelsetupInTmux, AnEightColourTerminalShowsTheContentsFrame) {
  OpenTerminal("xterm");
  ASSERT_TRUE(tmux_->started());
  WriteConfig(kNewFile);
  Start();
  ASSERT_TRUE(tmux_->WaitForText("[ CONTENTS ]")) << Screen();
  // The box's inside is rows 6-19, columns 44-74: its frame is on rows 5 and 20, columns 43, 75.
  std::vector<std::vector<terminal_testing::CapturedCell>> cells =
      terminal_testing::ParseCapturedRows(tmux_->Capture(true));
  ASSERT_GE(cells.size(), 20u);
  struct Frame {
    int row, col;
    const char* text;
  };
  for (const Frame& frame :
       {Frame{5, 43, "╒"}, Frame{5, 44, "═"}, Frame{5, 75, "╕"}, Frame{12, 43, "│"},
        Frame{12, 75, "│"}, Frame{20, 43, "╘"}, Frame{20, 75, "╛"}}) {
    SCOPED_TRACE(testing::Message() << "row " << frame.row << " col " << frame.col);
    const auto& cell = cells[frame.row - 1].at(frame.col - 1);
    EXPECT_EQ(cell.text, frame.text);
    EXPECT_EQ(cell.fg, 0);
    EXPECT_TRUE(cell.bold);
    EXPECT_EQ(cell.bg, 7);
  }
  std::string title;
  for (int col = 44; col <= 74; ++col) {
    const auto& cell = cells[4].at(col - 1);
    if (cell.text != "═" && cell.fg == 0 && cell.bold && cell.bg == 7) title += cell.text;
  }
  EXPECT_EQ(title, "[ CONTENTS ]");
}

}  // namespace
}  // namespace qelsetup
