// The built ZOBRIK in a real terminal (tmux, 80 x 25 unless a test asks for another size) with the
// real command interpreter, PKZIP, PKUNZIP and LIST beside it: a fresh folder holding bin/ (the
// programs, where ZOBRIK keeps its list file and work directory) and work/ (the current folder, for
// the archives), removed after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace zobrik {

class ZobrikInTmux : public ::testing::Test {
 protected:
  ZobrikInTmux();
  ~ZobrikInTmux() override;

  std::filesystem::path bin() const { return folder_ / "bin"; }
  std::filesystem::path work() const { return folder_ / "user"; }
  std::filesystem::path work_directory() const { return bin() / "$$ZBV$S.T$P"; }

  // Replaces the terminal by one of this size, before ZOBRIK starts.
  void UseTerminal(int cols, int rows);
  // Runs a shell script in the fresh folder; the test fails when it does.
  void Shell(const std::string& script);
  // Starts ZOBRIK in work() with this command tail, its programs on PATH; its exit status is
  // written to the file "status" when it ends.
  void StartZobrik(const std::string& tail = "");
  // Waits for ZOBRIK's end and the shell's prompt after it, and returns its exit status ("" when
  // it did not end).
  std::string WaitForEnd();

  // Waits until the screen shows the text (every screen looked at is kept).
  bool WaitForText(const std::string& text);
  // Waits until the terminal's row (1 = the top) holds the text: a screen is drawn from the top
  // down, so a text on one row showing says nothing yet of the rows below it.
  bool WaitForRow(int row, const std::string& text);
  bool ScreenHas(const std::string& text);
  std::string Screen();
  std::string Row(int row) { return tmux_->Row(row); }
  // True when some screen looked at so far held the text.
  bool EverShown(const std::string& text) const;

  // Keeps the rows of a screen looked at (for EverShown) and gives them back.
  std::vector<std::string> Kept(std::vector<std::string> lines);

  std::filesystem::path folder_;
  std::unique_ptr<terminal_testing::TmuxSession> tmux_;

 private:
  std::vector<std::string> Capture();
  std::vector<std::string> seen_;
};

}  // namespace zobrik
