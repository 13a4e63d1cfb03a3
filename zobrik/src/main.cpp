// ZOBRIK on the PC in a terminal: the DOS file services and the child runner, then the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "platform/child_runner.h"
#include "platform/dos_file_system.h"
#include "platform/terminal.h"
#include "zobrik/command_target.h"
#include "zobrik/run_zip_manager.h"

int main(int argc, char** argv) {
  // A malformed drive map is reported before the terminal is taken over.
  std::string message;
  std::unique_ptr<platform::DosFileSystem> dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) {
    std::fprintf(stderr, "zobrik: %s\n", message.c_str());
    return 1;
  }
  platform::PtyChildRunner runner;
  const std::string tail = zobrik::CommandTail(std::vector<std::string>(argv + 1, argv + argc));
  zobrik::ZipManagerState state;
  console::InstallProfile(zobrik::ZobrikProfile(state));
  return platform::RunInTerminal([&](platform::Pc& pc) {
    pc.dos = dos.get();
    pc.runner = &runner;
    zobrik::RunZipManager(state, tail);
  });
}
