// QELSETUP on the PC in a terminal: the DOS file services and the printer port, then the program.
#include <cstdio>
#include <memory>
#include <string>

#include "console/tlibrary.h"
#include "platform/data_folder.h"
#include "platform/dos_file_system.h"
#include "platform/printer.h"
#include "platform/program_info.h"
#include "platform/terminal.h"
#include "qelsetup/run_setup.h"

namespace {

constexpr char kHelp[] =
    "Usage: qelsetup [--help | --version]\n"
    "\n"
    "Creates, checks, repairs and edits VORB.CNF, the configuration file of the VORB\n"
    "shell: its five colours, the highlighted extension, the default sort key and order\n"
    "and the default custom filespec. A full-screen program for a terminal of at least\n"
    "80 columns; a first run offers to create the file.\n"
    "\n"
    "VORB.CNF lives beside the program when you may write in its folder, otherwise in\n"
    "your own folder $XDG_DATA_HOME/vorb (by default ~/.local/share/vorb). The help\n"
    "screens and the registration form are read from the program's folder.\n"
    "\n"
    "Environment:\n"
    "  VORB_DRIVES    drive letters and their host folders, e.g. C=/;D=/media/usb\n"
    "  VORB_LPT1      where LPT1 prints: a file or device, or |command (e.g. |lp)\n"
    "  XDG_DATA_HOME  where your own folder vorb is made (by default ~/.local/share)\n"
    "\n"
    "See qelsetup(1) and vorb.cnf(5).\n";

}  // namespace

int main(int argc, char** argv) {
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("qelsetup", kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("qelsetup", platform::VersionText("qelsetup"));
    case platform::InfoRequest::kNone: break;
  }
  // A malformed drive map is reported before the terminal is taken over.
  std::string message;
  std::unique_ptr<platform::DosFileSystem> dos = platform::DosFileSystem::FromEnvironment(&message);
  // So is a program folder the user may not write in, with no folder of the user's own to use.
  if (!dos || !platform::ChooseDataFolder(*dos, &message)) {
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
