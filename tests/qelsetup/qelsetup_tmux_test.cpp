// The built QELSETUP in a real terminal (tmux, 80 x 25): a first run creates VORB.CNF, changes the
// normal colour with the arrow keys and saves; a second run leaves with Esc and writes nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    char pattern[] = "/tmp/qelsetup-tmux-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::copy_file(fs::path(VORB_BIN_DIR) / "qelsetup", folder_ / "qelsetup");
    tmux_ = std::make_unique<TmuxSession>("tmux-256color");
  }
  ~QelsetupInTmux() override {
    tmux_.reset();  // kills the private server
    fs::remove_all(folder_);
  }

  // Starts the program; its exit status lands in a file when it ends.
  void Start() {
    fs::remove(folder_ / "status");
    tmux_->TypeLine("clear; cd " + ShellQuote(folder_.string()) +
                    " && ./qelsetup; echo $? > status");
  }
  bool Ended() {
    return tmux_->WaitFor([this](const std::vector<std::string>&) {
      return fs::exists(folder_ / "status") &&
             !testing_support::ReadWholeFile(folder_ / "status").empty();
    });
  }
  std::string Config() { return testing_support::ReadWholeFile(folder_ / "VORB.CNF"); }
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

}  // namespace
}  // namespace qelsetup
