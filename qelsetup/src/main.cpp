// QELSETUP on the PC in a terminal: the DOS file services and the printer port, then the program.
#include <cstdio>
#include <memory>
#include <string>

#include "console/tlibrary.h"
#include "platform/dos_file_system.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "qelsetup/run_setup.h"

int main() {
  // A malformed drive map is reported before the terminal is taken over.
  std::string message;
  std::unique_ptr<platform::DosFileSystem> dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) {
    std::fprintf(stderr, "qelsetup: %s\n", message.c_str());
    return 1;
  }
  platform::PortPrinter printer = platform::PortPrinter::FromEnvironment();
  console::InstallProfile(qelsetup::SetupProfile());
  return platform::RunInTerminal([&](platform::Pc& pc) {
    pc.dos = dos.get();
    pc.printer = &printer;
    qelsetup::RunSetup();
  });
}
