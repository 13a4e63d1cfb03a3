/*
 * Runs a command line through the installed PC's child runner and returns the runner's result.
 * Without a runner it returns kInterpreterNotStarted, and prints why only when a PC is installed.
 */
#include "console/shell.h"

#include <string>

#include "console/basic_console.h"
#include "platform/child_runner.h"
#include "platform/pc.h"

namespace console {

int Shell(std::string_view command_line) {
  platform::ChildRunner* runner = platform::HasCurrentPc() ? platform::CurrentPc().runner : nullptr;
  if (runner == nullptr) {
    if (platform::HasCurrentPc())
      PrintLine("Cannot run " + std::string(command_line) + ": no command interpreter is set up");
    return kInterpreterNotStarted;
  }
  return runner->Run(command_line);
}

}  // namespace console
