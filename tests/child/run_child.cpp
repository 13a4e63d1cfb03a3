// run_child <command line>: runs one command line through the child runner inside the real
// terminal front end, then shows "EXIT <code>" on the bottom row, and on the row above it the keys
// the child left ("LEFT ch/scan ..."), and waits for a key. Driven by the tmux test; not shipped.
#include <memory>
#include <string>

#include "platform/child_runner.h"
#include "platform/dos_file_system.h"
#include "platform/terminal.h"

namespace {

void Show(platform::VideoMemory& video, int row, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    video.Put(row, 1 + static_cast<int>(i), platform::Cell{static_cast<uint8_t>(text[i]), 0x0F});
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return platform::RunInTerminal([&line](platform::Pc& pc) {
    std::string message;
    auto dos = platform::DosFileSystem::FromEnvironment(&message);
    platform::PtyChildRunner runner;
    pc.dos = dos.get();
    pc.runner = &runner;
    int code = pc.runner->Run(line);
    std::string left = "LEFT";
    while (auto key = pc.keyboard->Poll()) {
      left += " " + std::to_string(key->ch) + "/" + std::to_string(key->scan);
    }
    Show(*pc.video, 24, left);
    Show(*pc.video, 25, "EXIT " + std::to_string(code));
    pc.WaitKey();
  });
}
