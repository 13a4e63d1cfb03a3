// The base of QELSETUP's screen tests: the headless PC with the setup program's library profile,
// and a display that keeps a copy of the screen every time the program shows it (waiting for a
// key or for time), so that a test can see the boxes that come and go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "headless_test.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "qelsetup/run_setup.h"
#include "temp_drive_test.h"

namespace qelsetup {

// The keys the setup screens are driven with.
namespace test_keys {
inline constexpr platform::Key kEsc = platform::Key::Char(platform::ascii::kEsc);
inline constexpr platform::Key kEnter = platform::Key::Char(platform::ascii::kEnter);
inline constexpr platform::Key kUp = platform::Key::Extended(platform::scan::kUp);
inline constexpr platform::Key kDown = platform::Key::Extended(platform::scan::kDown);
inline constexpr platform::Key kLeft = platform::Key::Extended(platform::scan::kLeft);
inline constexpr platform::Key kRight = platform::Key::Extended(platform::scan::kRight);
inline constexpr platform::Key kEnd = platform::Key::Extended(platform::scan::kEnd);
}  // namespace test_keys

// VORB.CNF as a new colour or monochrome set-up writes it, byte for byte.
inline constexpr char kNewColorFile[] =
    "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";
inline constexpr char kNewMonochromeFile[] =
    "7,112,7,7,7,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";

class ScreenRecorder : public platform::Display {
 public:
  void Present(const platform::VideoMemory& video) override {
    if (frames_.empty() || video.generation() != last_generation_) frames_.push_back(video);
    last_generation_ = video.generation();
  }
  const std::vector<platform::VideoMemory>& frames() const { return frames_; }
  void Clear() { frames_.clear(); }

 private:
  std::vector<platform::VideoMemory> frames_;
  uint64_t last_generation_ = 0;
};

template <class Base>
class SetupTestOn : public Base {
 protected:
  SetupTestOn() : profile_(SetupProfile()) { this->pc().display = &recorder_; }

  // True when some screen shown so far had `text` anywhere on the row.
  bool WasShownOnRow(const std::string& text, int row) const {
    for (const auto& frame : recorder_.frames())
      if (testing_support::RowText(frame, row).find(text) != std::string::npos) return true;
    return false;
  }
  // True when some screen shown so far had `text` at (row, col).
  bool WasShown(const std::string& text, int row, int col) const {
    for (const auto& frame : recorder_.frames())
      if (testing_support::RowText(frame, row, col, col + static_cast<int>(text.size()) - 1) ==
          text)
        return true;
    return false;
  }
  // The attribute the cell had on the first screen that showed `text` at (row, col); -1 if none.
  int AttrWhenShown(const std::string& text, int row, int col, int attr_row, int attr_col) const {
    for (const auto& frame : recorder_.frames())
      if (testing_support::RowText(frame, row, col, col + static_cast<int>(text.size()) - 1) ==
          text)
        return frame.At(attr_row, attr_col).attr;
    return -1;
  }

  // Runs the code and expects it to end the program (ProgramEnded, exit code 0).
  void ExpectEnds(const std::function<void()>& code) {
    try {
      code();
      ADD_FAILURE() << "the program did not end; screen:\n" << this->Screen();
    } catch (const platform::ProgramEnded& ended) {
      EXPECT_EQ(ended.exit_code, 0);
    }
  }

  // Runs the code until the key script runs out, as a way to look at a screen that waits for a
  // key. Expects the program to be waiting then.
  void RunUntilKeysRunOut(const std::function<void()>& code) {
    this->keys().OnExhausted([] {});
    try {
      code();
      ADD_FAILURE() << "the screen did not wait for another key";
    } catch (const platform::KeyScriptExhausted&) {
    }
  }

  ScreenRecorder recorder_;

 private:
  console::ProfileScope profile_;
};

// On the headless PC alone, and with a temporary folder as drive C:.
using SetupTest = SetupTestOn<testing_support::HeadlessTest>;
using SetupDriveTest = SetupTestOn<testing_support::TempDriveTest>;

}  // namespace qelsetup
