// The base of a whole program's screen tests: the headless PC with the program's library profile
// installed, and a display that keeps a copy of the screen every time the program shows it
// (waiting for a key or for time, or a child program drawing), so that a test sees the boxes that
// come and go, not only the last screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "headless_test.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "screen_text.h"

namespace testing_support {

// Keeps each screen shown that differs from the one shown before it.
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
class ProgramTestOn : public Base {
 protected:
  explicit ProgramTestOn(console::Profile profile) {
    this->pc().display = &recorder_;
    profile_.emplace(std::move(profile));
  }

  // True when some screen shown so far had `text` anywhere on the row.
  bool WasShownOnRow(const std::string& text, int row) const {
    for (const auto& frame : recorder_.frames())
      if (RowText(frame, row).find(text) != std::string::npos) return true;
    return false;
  }
  // True when some screen shown so far had `text` at (row, col).
  bool WasShown(const std::string& text, int row, int col) const {
    return FirstFrameShowing(text, row, col) != nullptr;
  }
  // The attribute the cell had on the first screen that showed `text` at (row, col); -1 if none.
  int AttrWhenShown(const std::string& text, int row, int col, int attr_row, int attr_col) const {
    const platform::VideoMemory* frame = FirstFrameShowing(text, row, col);
    return frame ? frame->At(attr_row, attr_col).attr : -1;
  }
  // The first screen shown with `text` at (row, col), or nullptr.
  const platform::VideoMemory* FirstFrameShowing(const std::string& text, int row, int col) const {
    for (const auto& frame : recorder_.frames())
      if (RowText(frame, row, col, col + static_cast<int>(text.size()) - 1) == text) return &frame;
    return nullptr;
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
  std::optional<console::ProfileScope> profile_;
};

}  // namespace testing_support
