// PKUNZIP stand-in: PKUNZIP [-sPASSWORD] archive [@listfile | names...] [target].
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "extraction.h"
#include "host_paths.h"
#include "process_setup.h"
#include "text_output.h"

namespace outside {
namespace {

constexpr const char* kUsage[] = {
    "Usage: PKUNZIP [-sPASSWORD] zipfile [@listfile | names...] [target\\]",
    "       extracts the members named (all when none are) into the target directory",
    "       (default: the current one), without their stored paths",
};

// One key from the terminal without waiting for Enter; a line's first character otherwise.
int ReadAnswerKey() {
  termios saved;
  if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &saved) != 0) return std::getchar();
  termios single = saved;
  single.c_lflag &= ~ICANON;
  single.c_cc[VMIN] = 1;
  single.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &single);
  const int key = std::getchar();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return key;
}

bool ConfirmOverwrite(const std::string& shown_name) {
  Out().Write(shown_name + " already exists.  Overwrite (y/n)? ");
  Out().Flush();
  const int key = ReadAnswerKey();
  if (key != '\n') Out().Line("");
  // Anything but y keeps the file, end of input included.
  return key == 'y' || key == 'Y';
}

bool IsHostDirectory(const std::string& name) {
  struct stat info;
  return stat(HostPath(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ExitCode Run(const std::vector<std::string>& args) {
  const Parsed<UnzipCommand> parsed = ParseUnzipCommand(args, IsHostDirectory);
  if (!parsed.command) {
    Warn(parsed.error);
    for (const char* line : kUsage) Warn(line);
    return ExitCode::kBadParameter;
  }
  return Extract(*parsed.command, ExtractionSettings{ConfirmOverwrite});
}

}  // namespace
}  // namespace outside

int main(int argc, char** argv) {
  return outside::RunStandIn(argc, argv, outside::Run);
}
