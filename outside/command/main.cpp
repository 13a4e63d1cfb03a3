// command: the command interpreter of the PC, run as COMSPEC /C <command line>.
#include <strings.h>

#include <cstdio>
#include <string>

#include "dos_file_services.h"
#include "interpreter.h"

int main(int argc, char** argv) {
  if (argc < 2 || strncasecmp(argv[1], "/c", 2) != 0) {
    std::fputs("Usage: command /C <command line>\n", stderr);
    return 1;
  }
  // "/C line" and "/Cline" both; the rest of the arguments are the command line's words.
  std::string line = argv[1] + 2;
  for (int i = 2; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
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
