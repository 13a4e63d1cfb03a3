/*
 * Sets up the process for both programs and wraps their run function. RunStandIn calls
 * PrepareProcess first and then passes run the arguments after the program name. It maps
 * std::bad_alloc to kNoMemory and flushes output on every path before returning the exit code.
 */
#include "process_setup.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "host_paths.h"
#include "text_output.h"

namespace outside {

bool PrepareProcess() {
  // Only an unset TZ is set, so a user's own zone is kept; tzset makes the C library read the
  // setting now.
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 1);
  tzset();
  std::signal(SIGXFSZ, SIG_IGN);
  std::string message;
  if (StartDosFileServices(&message)) return true;
  Warn(HostText{message});
  return false;
}

int RunStandIn(int argc, char** argv,
               const std::function<ExitCode(const std::vector<std::string>&)>& run) {
  // A malformed drive setup ends the run with kBadParameter before run is called.
  if (!PrepareProcess()) return static_cast<int>(ExitCode::kBadParameter);
  ExitCode code;
  try {
    code = run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    Warn("Insufficient memory");
    code = ExitCode::kNoMemory;
  }
  // Reached after a normal return and after the out-of-memory catch alike.
  Out().Flush();
  return static_cast<int>(code);
}

}  // namespace outside
