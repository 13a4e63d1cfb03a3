// ZOBRIK on the PC in a terminal: the DOS file services and the child runner, then the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "platform/child_runner.h"
#include "platform/data_folder.h"
#include "platform/dos_file_system.h"
#include "platform/program_info.h"
#include "platform/terminal.h"
#include "zobrik/command_target.h"
#include "zobrik/run_zip_manager.h"

namespace {

constexpr char kHelp[] =
    "Usage: zobrik [ZIPFILE]\n"
    "       zobrik --help | --version\n"
    "\n"
    "Lists, views, extracts and deletes the members of ZIP archives, full screen in a\n"
    "terminal of at least 80 columns, through the PKZIP, PKUNZIP and LIST programs\n"
    "beside it. Without ZIPFILE it shows the ZIP files of the current folder to choose\n"
    "from; the whole command line is one archive name.\n"
    "\n"
    "Its work folder and list file live beside the program when you may write in its\n"
    "folder, otherwise in your own folder $XDG_DATA_HOME/vorb (by default\n"
    "~/.local/share/vorb). Its batch files are written in the current folder.\n"
    "\n"
    "Environment:\n"
    "  VORB_DRIVES    drive letters and their host folders, e.g. C=/;D=/media/usb\n"
    "  COMSPEC        the command interpreter (default: vorbcmd beside the program)\n"
    "  XDG_DATA_HOME  where your own folder vorb is made (by default ~/.local/share)\n"
    "\n"
    "See zobrik(1) and vorb-outside(1).\n";

}  // namespace

int main(int argc, char** argv) {
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("zobrik", kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("zobrik", platform::VersionText("zobrik"));
    case platform::InfoRequest::kNone: break;
  }
  // A malformed drive map is reported before the terminal is taken over, and so is a program
  // folder the user may not write in with no folder of the user's own to use.
  std::string message;
  std::unique_ptr<platform::DosFileSystem> dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos || !platform::ChooseDataFolder(*dos, &message)) {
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
