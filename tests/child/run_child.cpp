// run_child <command line>: runs one command line through the child runner inside the real
// terminal front end, then shows "EXIT <code>" on the bottom row and waits for a key. Driven by
// the tmux test; not shipped.
#include <memory>
#include <string>

#include "platform/child_runner.h"
#include "platform/dos_file_system.h"
#include "platform/terminal.h"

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
    std::string text = "EXIT " + std::to_string(code);
    for (size_t i = 0; i < text.size(); ++i) {
      pc.video->Put(25, 1 + static_cast<int>(i),
                    platform::Cell{static_cast<uint8_t>(text[i]), 0x0F});
    }
    pc.WaitKey();
  });
}
