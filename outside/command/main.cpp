// vorbcmd: the command interpreter of the PC, run as COMSPEC /C <command line>.
#include <strings.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "dos_file_services.h"
#include "interpreter.h"
#include "platform/program_info.h"

namespace {

constexpr const char* kHelp =
    "Usage: vorbcmd /C COMMAND-LINE\n"
    "Runs one command line of the PC (DOS's COMSPEC /C): a built-in command (ECHO, CLS, PAUSE,\n"
    "GOTO, IF [NOT] ERRORLEVEL, MD, REM), an outside program or a batch file.\n"
    "\n"
    "Outside commands are found, by name ignoring case, with or without .COM, .EXE or .BAT, in\n"
    "the host folder VORB_PROGRAMS names (the programs that started the interpreter), then in\n"
    "the current folder, then on PATH. VORB_DRIVES maps drive letters to host folders (default\n"
    "C=/).\n"
    "\n"
    "PKZIP and PKUNZIP get the password of a -sPASSWORD option in the environment variable\n"
    "VORB_ARCHIVE_PASSWORD instead of among their arguments, which any process listing shows.\n"
    "\n"
    "The exit code is the errorlevel the last program left; 127 when a command was not found,\n"
    "126 when it could not be run, 250 when a redirection's file could not be made or written\n"
    "(the interpreter stops there).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("vorbcmd", kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("vorbcmd", platform::VersionText("vorbcmd"));
    case platform::InfoRequest::kNone: break;
  }
  if (argc < 2 || strncasecmp(argv[1], "/c", 2) != 0) {
    std::fputs("Usage: vorbcmd /C <command line> (vorbcmd --help tells more)\n", stderr);
    return 1;
  }
  // "/C line" and "/Cline" both; the rest of the arguments are the command line's words.
  std::string line = argv[1] + 2;
  for (int i = 2; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  // Past a file-size limit a write then fails with EFBIG, reported like a full disk, instead of
  // the signal ending the interpreter with its report unwritten. Children get the default back.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string message;
  auto dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  outside::command::DosFileServices files(*dos);
  outside::command::Interpreter interpreter(files);
  return interpreter.RunCommandLine(line);
}
