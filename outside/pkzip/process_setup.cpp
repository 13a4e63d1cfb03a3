#include "process_setup.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host_paths.h"
#include "text_output.h"

namespace outside {

bool PrepareProcess() {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 1);
  tzset();
  std::signal(SIGXFSZ, SIG_IGN);
  std::string message;
  if (StartDosFileServices(&message)) return true;
  Warn(message);
  return false;
}

}  // namespace outside
