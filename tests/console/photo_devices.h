// Devices that keep a copy of the screen each time the program waits on them, so that a test sees
// what was on the screen while a menu waited for a key or a message box for its seconds, not only
// what is left at the end.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"

namespace testing_support {

using Photo = platform::VideoMemory::Cells;

// The text of columns from..to of one row of a photo.
inline std::string PhotoRow(const Photo& photo, int row, int from = 1, int to = 80) {
  std::string text;
  for (int col = from; col <= to; ++col)
    text += static_cast<char>(photo[platform::VideoMemory::Index(row, col)].ch);
  return text;
}
inline int PhotoAttr(const Photo& photo, int row, int col) {
  return photo[platform::VideoMemory::Index(row, col)].attr;
}

// Scripted keys; before handing out each key it photographs the screen. Keys given with
// TypeAhead() sit in the buffer, where Poll() finds them and a flush discards them.
class PhotographingKeyboard : public platform::Keyboard {
 public:
  explicit PhotographingKeyboard(const platform::VideoMemory& video) : video_(video) {}
  void Type(platform::Key key) { keys_.push_back(key); }
  void Type(char c) { Type(platform::Key::Char(static_cast<uint8_t>(c))); }
  void TypeScan(uint8_t code, int times = 1) {
    for (int i = 0; i < times; ++i) Type(platform::Key::Extended(code));
  }
  void TypeAhead(char c) { buffer_.push_back(platform::Key::Char(static_cast<uint8_t>(c))); }
  // Runs before each key is handed out (after the photo), with the key's number from 0: a test
  // changes the world here, e.g. makes a drive ready while its question is on the screen.
  void OnWait(std::function<void(size_t)> hook) { on_wait_ = std::move(hook); }

  // Keys handed out; photographs the screen first.
  platform::Key WaitForKey() override {
    photos_.push_back(video_.cells());
    if (on_wait_) on_wait_(photos_.size() - 1);
    if (!buffer_.empty()) return Take(buffer_);
    if (keys_.empty()) {
      ADD_FAILURE() << "the program still waits for a key";
      throw platform::KeyScriptExhausted{};
    }
    return Take(keys_);
  }
  std::optional<platform::Key> PollForKey() override {
    if (buffer_.empty()) return std::nullopt;
    return Take(buffer_);
  }

  // The screen when the program asked for key number `index` (0 = the first key).
  const Photo& photo(size_t index) const { return photos_.at(index); }
  size_t photos() const { return photos_.size(); }
  size_t keys_left() const { return keys_.size() + buffer_.size(); }
  void Reset() {
    keys_.clear();
    buffer_.clear();
    photos_.clear();
  }

 private:
  static platform::Key Take(std::deque<platform::Key>& from) {
    platform::Key key = from.front();
    from.pop_front();
    return key;
  }

  const platform::VideoMemory& video_;
  std::deque<platform::Key> keys_;
  std::deque<platform::Key> buffer_;
  std::vector<Photo> photos_;
  std::function<void(size_t)> on_wait_;
};

// A fake clock that photographs the screen at the start of every wait.
class PhotographingClock : public platform::FakeClock {
 public:
  explicit PhotographingClock(const platform::VideoMemory& video) : video_(video) {}
  void Wait(double ticks) override {
    photos_.push_back(video_.cells());
    FakeClock::Wait(ticks);
  }
  const Photo& photo(size_t index) const { return photos_.at(index); }
  size_t photos() const { return photos_.size(); }

 private:
  const platform::VideoMemory& video_;
  std::vector<Photo> photos_;
};

}  // namespace testing_support
