#include "process_setup.h"

#include <csignal>
#include <cstdlib>
#include <ctime>

namespace outside {

void PrepareProcess() {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 1);
  tzset();
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace outside
