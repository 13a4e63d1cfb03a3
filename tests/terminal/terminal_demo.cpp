// A demonstration of the terminal front end, driven by the tmux tests: it draws boxes, a shadow,
// blinking and highlighted text and all 256 characters in several colours at fixed places, then
// shows each key it reads as its DOS code on the bottom row ("KEY #n ch scan"), and the last
// eight on row 23 ("ch/scan ...").
//
// Keys with a meaning of their own: Q ends the program with exit code 3 (EndProgram), R returns
// from the program's body, E throws an error, B beeps, C shows the cursor at row 24, column 10, P
// reads keys the way the child-program runner does (shown as "POLL #n ch scan") until p.
#include <poll.h>
#include <unistd.h>

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/terminal.h"

namespace {

using platform::Cell;
using platform::VideoMemory;

void Text(VideoMemory& video, int row, int col, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    video.Put(row, col + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), attr});
  }
}

struct BoxChars {
  char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

void Box(VideoMemory& video, int top, int left, int bottom, int right, const BoxChars& chars,
         uint8_t attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      char ch = ' ';
      bool edge_row = row == top || row == bottom;
      bool edge_col = col == left || col == right;
      if (edge_row && edge_col) {
        ch = row == top ? (col == left ? chars.top_left : chars.top_right)
                        : (col == left ? chars.bottom_left : chars.bottom_right);
      } else if (edge_row) {
        ch = chars.horizontal;
      } else if (edge_col) {
        ch = chars.vertical;
      }
      video.Put(row, col, Cell{static_cast<uint8_t>(ch), attr});
    }
  }
}

// The DOS shadow: two columns to the right and one row below, dark grey on black.
void Shadow(VideoMemory& video, int top, int left, int bottom, int right) {
  for (int row = top + 1; row <= bottom + 1; ++row) {
    for (int col = right + 1; col <= right + 2; ++col) video.SetAttr(row, col, 0x08);
  }
  for (int col = left + 2; col <= right + 2; ++col) video.SetAttr(bottom + 1, col, 0x08);
}

void DrawDemo(VideoMemory& video) {
  using namespace cp437;
  Box(video, 2, 3, 8, 30,
      {kDoubleDownRight, kDoubleDownLeft, kDoubleUpRight, kDoubleUpLeft, kDoubleHorizontal,
       kDoubleVertical},
      0x1F);
  Text(video, 4, 5, "Double box", 0x1F);
  Shadow(video, 2, 3, 8, 30);
  Box(video, 2, 36, 8, 50,
      {kSingleDownRight, kSingleDownLeft, kSingleUpRight, kSingleUpLeft, kSingleHorizontal,
       kSingleVertical},
      0x4E);
  Text(video, 10, 3, "BLINK", 0x8F);
  Text(video, 11, 3, "HIGHLIGHT", 0x70);
  // All 256 characters, 32 to a row, each row in a colour of its own; a bar after each row shows
  // that every character took exactly one column.
  static constexpr uint8_t kRowColors[8] = {0x07, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x1F, 0x2F};
  for (int code = 0; code < 256; ++code) {
    int row = 13 + code / 32;
    video.Put(row, 3 + code % 32, Cell{static_cast<uint8_t>(code), kRowColors[code / 32]});
    video.Put(row, 35, Cell{'|', 0x07});
  }
  Text(video, 22, 3, "PID " + std::to_string(getpid()), 0x07);
}

void ShowKey(VideoMemory& video, int count, platform::Key key, const std::string& how = "KEY") {
  std::string line = how + " #" + std::to_string(count) + " " + std::to_string(key.ch) + " " +
                     std::to_string(key.scan);
  line.resize(40, ' ');
  Text(video, 25, 1, line, 0x07);
  // Row 23: the last keys, oldest first, as ch/scan.
  static std::deque<std::string> history;
  history.push_back(std::to_string(key.ch) + "/" + std::to_string(key.scan));
  if (history.size() > 8) history.pop_front();
  std::string keys;
  for (const std::string& entry : history) keys += entry + " ";
  keys.resize(78, ' ');
  Text(video, 23, 1, keys, 0x07);
}

// The child-program runner waits on the keyboard's descriptor beside the child's terminal, then
// takes every key Poll() has (a key can be read ahead of the descriptor).
void PollLikeTheRunner(platform::Pc& pc, int& count) {
  for (;;) {
    pc.Present();
    pollfd keyboard{pc.keyboard->ReadableFd(), POLLIN, 0};
    poll(&keyboard, 1, -1);
    while (std::optional<platform::Key> key = pc.keyboard->Poll()) {
      ShowKey(*pc.video, ++count, *key, "POLL");
      if (key->Is('p')) return;
    }
  }
}

void Demo(platform::Pc& pc) {
  VideoMemory& video = *pc.video;
  DrawDemo(video);
  for (int count = 1;; ++count) {
    platform::Key key = pc.WaitKey();
    ShowKey(video, count, key);
    if (key.Is('Q')) {
      pc.Present();
      platform::EndProgram(3);
    }
    if (key.Is('R')) return;
    if (key.Is('E')) throw std::runtime_error("the demonstration failed on purpose");
    if (key.Is('B')) pc.Sound(880, 2);
    if (key.Is('P')) PollLikeTheRunner(pc, count);
    if (key.Is('C')) {
      video.SetCursor(24, 10);
      video.ShowCursor(true);
    }
  }
}

}  // namespace

int main() {
  return platform::RunInTerminal(Demo);
}
