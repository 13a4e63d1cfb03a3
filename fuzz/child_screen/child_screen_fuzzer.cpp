// A child's output into the PC's screen: any bytes, cut into pieces as a pipe may cut them, go
// through the terminal emulation into video memory over a screen that already holds text; then a
// character key and an extended key are turned into what the child would read. Input: byte 0 the
// size of the pieces (1 to 64), byte 1 the character key, byte 2 the scan code, then the output.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "child_screen.h"
#include "fuzz_check.h"
#include "platform/video_memory.h"

namespace {

using platform::VideoMemory;

void FillScreen(VideoMemory& video) {
  VideoMemory::Cells& cells = video.MutableCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i] = platform::Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i * 7 % 256)};
  }
  video.SetCursor(13, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  size_t piece = data[0] % 64 + 1;
  std::string_view output(reinterpret_cast<const char*>(data + 3), size - 3);
  VideoMemory video;
  FillScreen(video);
  platform::ChildScreen screen(video);
  while (!output.empty()) {
    size_t n = std::min(piece, output.size());
    screen.Feed(output.substr(0, n));
    output.remove_prefix(n);
    fuzz::Check(VideoMemory::OnScreen(video.cursor_row(), video.cursor_col()),
                "the cursor stays on the screen");
  }
  screen.KeyBytes(platform::Key::Char(data[1]));
  screen.KeyBytes(platform::Key::Extended(data[2]));
  return 0;
}
