// The built ZOBRIK in a real terminal (tmux, 80 x 25) with the real command interpreter, PKZIP,
// PKUNZIP and LIST beside it, on archives made by Info-ZIP zip: the first start makes the work
// directory, the archive list is sorted, an archive with a 5-byte member and a long member name is
// listed and tagged, the action menu comes, Esc lists the archive again untagged, and EXIT ends
// the program with the terminal restored and no work file left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "host_files.h"
#include "tmux_session.h"

namespace zobrik {
namespace {

namespace fs = std::filesystem;
using terminal_testing::RunProgram;
using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

constexpr char kLongName[] = "A member name longer than fifteen.txt";

class ZobrikInTmux : public ::testing::Test {
 protected:
  ZobrikInTmux() {
    // The program keeps its list file and work directory beside itself: a folder of its own, with
    // the programs it starts.
    char pattern[] = "/tmp/zobrik-tmux-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::create_directories(bin());
    for (const char* program : {"zobrik", "vorbcmd", "pkzip", "pkunzip", "list"})
      fs::copy_file(fs::path(VORB_BIN_DIR) / program, bin() / program);
    MakeArchives();
    tmux_ = std::make_unique<TmuxSession>("xterm-256color");
  }
  ~ZobrikInTmux() override {
    tmux_.reset();  // kills the private server
    fs::remove_all(folder_);
  }

  fs::path bin() const { return folder_ / "bin"; }
  fs::path work() const { return folder_ / "work"; }

  // BETA.ZIP comes before alpha.zip in directory order (host name bytes); the list sorts them.
  void MakeArchives() {
    const std::string script =
        "mkdir -p work src && cd src && printf 'tiny\\n' > tiny.txt && "
        "printf 'read me\\n' > readme.txt && printf 'a long one\\n' > " +
        ShellQuote(kLongName) + " && : > empty.txt && zip -q ../work/alpha.zip tiny.txt " +
        "readme.txt empty.txt " + ShellQuote(kLongName) + " && zip -q ../work/BETA.ZIP readme.txt";
    const auto made =
        RunProgram({"sh", "-c", "cd " + ShellQuote(folder_.string()) + " && " + script});
    ASSERT_EQ(made.status, 0);
  }

  std::string Screen() { return testing::PrintToString(tmux_->Capture()); }
  std::string Row(int row) { return tmux_->Row(row); }
  bool ScreenHas(const std::string& text) {
    for (const std::string& line : tmux_->Capture())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path folder_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(ZobrikInTmux, FirstStartTagActionMenuRetagAndExit) {
  ASSERT_TRUE(tmux_->started());
  tmux_->TypeLine("clear; cd " + ShellQuote(work().string()) +
                  " && PATH=" + ShellQuote(bin().string()) + ":$PATH " +
                  ShellQuote((bin() / "zobrik").string()) + "; echo $? > ../status");
  ASSERT_TRUE(tmux_->WaitForText("Work directory not found.  Creating one now . . ."));
  ASSERT_TRUE(tmux_->WaitForText("Work directory created.  Installation complete."));
  EXPECT_TRUE(fs::is_directory(bin() / "$$ZBV$S.T$P"));

  ASSERT_TRUE(tmux_->WaitForText("[ENTER] TO SELECT FILE")) << Screen();
  EXPECT_NE(Row(6).find("ALPHA.ZIP"), std::string::npos) << Screen();
  EXPECT_NE(Row(7).find("BETA.ZIP"), std::string::npos) << Screen();

  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  // Sorted by the first six characters; the empty member left out, the 5-byte one listed.
  EXPECT_NE(Row(8).find("A member name l"), std::string::npos) << Screen();
  EXPECT_NE(Row(9).find("readme.txt"), std::string::npos) << Screen();
  EXPECT_NE(Row(10).find("tiny.txt"), std::string::npos) << Screen();
  EXPECT_NE(Row(11).find("\u255a"), std::string::npos) << Screen();  // the frame's bottom

  for (const char* key : {"Space", "Down", "Down", "Space", "F1"}) tmux_->SendKey(key);
  ASSERT_TRUE(tmux_->WaitForText("View tagged files using LIST.")) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(bin() / "ZBLST$.LS$"),
            std::string(kLongName) + "\r\ntiny.txt\r\n");

  tmux_->SendKey("Escape");
  ASSERT_TRUE(tmux_->WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  EXPECT_FALSE(ScreenHas("\u00bb")) << Screen();

  tmux_->SendKey("Space");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitForText("View tagged files using LIST.")) << Screen();
  tmux_->SendText("x");
  ASSERT_TRUE(tmux_->WaitForText("EXIT ZOBRIK?")) << Screen();
  tmux_->SendKey("Enter");
  ASSERT_TRUE(tmux_->WaitFor([this](const std::vector<std::string>&) {
    return !testing_support::ReadWholeFile(folder_ / "status").empty();
  })) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(folder_ / "status"), "0\n");
  EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
  EXPECT_TRUE(tmux_->WaitForText("THANK YOU FOR USING ZOBRIK."));

  // No work file behind: the list file, the batch file, the reports; the work directory stays.
  for (const fs::path& file : {bin() / "ZBLST$.LS$", work() / "ZB$T$.BAT", work() / "$qrt$.err",
                               work() / "$$S$L.S$S", bin() / "$$ZBV$S.T$P" / "$SZBLST$.$Z$"})
    EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_empty(bin() / "$$ZBV$S.T$P"));
}

}  // namespace
}  // namespace zobrik
