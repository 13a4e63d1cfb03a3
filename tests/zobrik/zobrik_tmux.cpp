/*
 * Sets up a fresh folder holding copies of the built programs, plus a private tmux session, for
 * tests that drive ZOBRIK through a real terminal. Each waiting or capturing method passes the
 * rows it reads through Kept into seen_, so EverShown can later search every screen that was
 * looked at, including those captured for failure messages.
 */
#include "zobrik_tmux.h"

#include "host_files.h"

namespace zobrik {

namespace fs = std::filesystem;
using terminal_testing::RunProgram;
using terminal_testing::ShellQuote;
using terminal_testing::TmuxSession;

ZobrikInTmux::ZobrikInTmux() {
  folder_ = testing_support::MakeDosNamedTempFolder("ZT");
  fs::create_directories(bin());
  fs::create_directories(work());
  // copy_file throws when a program is missing from the build folder.
  for (const char* program : {"zobrik", "vorbcmd", "pkzip", "pkunzip", "list"})
    fs::copy_file(fs::path(VORB_BIN_DIR) / program, bin() / program);
  tmux_ = std::make_unique<TmuxSession>("xterm-256color");
}

ZobrikInTmux::~ZobrikInTmux() {
  // The session goes before the folder, so nothing running in it still uses the files being
  // removed.
  tmux_.reset();  // kills the private server
  fs::remove_all(folder_);
}

void ZobrikInTmux::UseTerminal(int cols, int rows) {
  tmux_ = std::make_unique<TmuxSession>("xterm-256color", "", cols, rows);
}

void ZobrikInTmux::Shell(const std::string& script) {
  // Scripts start in folder_, so their relative paths land inside it; a failing ASSERT here leaves
  // only this function.
  const auto ran = RunProgram({"sh", "-c", "cd " + ShellQuote(folder_.string()) + " && " + script});
  ASSERT_EQ(ran.status, 0) << script;
}

void ZobrikInTmux::StartZobrik(const std::string& tail) {
  ASSERT_TRUE(tmux_->started());
  // The tail is spliced in unquoted, so it reaches the shell as words. Since work() is
  // folder_/user, "../status" is folder_/status, the file WaitForEnd reads.
  ASSERT_TRUE(tmux_->StartFromShell(
      "clear; cd " + ShellQuote(work().string()) + " && PATH=" + ShellQuote(bin().string()) +
      ":$PATH " + ShellQuote((bin() / "zobrik").string()) + " " + tail + "; echo $? > ../status"))
      << Screen();
}

std::string ZobrikInTmux::WaitForEnd() {
  // The wait's result is ignored; on a timeout the file is still empty and "" is returned.
  tmux_->WaitFor([this](const std::vector<std::string>&) {
    return !testing_support::ReadWholeFile(folder_ / "status").empty();
  });
  // The shell's prompt after the program: the pane has taken in all the program wrote.
  EXPECT_TRUE(tmux_->WaitForShell()) << Screen();
  return testing_support::ReadWholeFile(folder_ / "status");
}

std::vector<std::string> ZobrikInTmux::Capture() {
  return Kept(tmux_->Capture());
}

std::vector<std::string> ZobrikInTmux::Kept(std::vector<std::string> lines) {
  seen_.insert(seen_.end(), lines.begin(), lines.end());
  return lines;
}

bool ZobrikInTmux::WaitForText(const std::string& text) {
  return tmux_->WaitFor([&](const std::vector<std::string>& rows) {
    for (const std::string& line : Kept(rows))
      if (line.find(text) != std::string::npos) return true;
    return false;
  });
}

bool ZobrikInTmux::WaitForRow(int row, const std::string& text) {
  return tmux_->WaitFor([&](const std::vector<std::string>& rows) {
    Kept(rows);
    // Rows are 1-based; the size check keeps rows[row - 1] in range while the screen is still
    // short.
    return static_cast<int>(rows.size()) >= row && rows[row - 1].find(text) != std::string::npos;
  });
}

bool ZobrikInTmux::ScreenHas(const std::string& text) {
  for (const std::string& line : Capture())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::string ZobrikInTmux::Screen() {
  return testing::PrintToString(Capture());
}

bool ZobrikInTmux::EverShown(const std::string& text) const {
  for (const std::string& line : seen_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace zobrik
