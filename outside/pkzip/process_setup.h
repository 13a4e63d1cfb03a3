// What both stand-ins set up before any work.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exit_codes.h"

namespace outside {

// - TZ: with TZ unset, glibc looks at /etc/localtime again for every DOS time libzip converts
//   (65,535 times for a full archive); naming the file once makes it read it once.
// - SIGXFSZ ignored: a write past the file size limit then fails with EFBIG, which is reported as
//   a full disk, instead of killing the program halfway.
// - The DOS file services: false, with the message printed, when VORB_DRIVES is malformed.
bool PrepareProcess();

// The whole life of a stand-in: PrepareProcess(), then run(arguments after the program name).
// Running out of memory is reported through the exit code like any other outcome, not as a crash.
int RunStandIn(int argc, char** argv,
               const std::function<ExitCode(const std::vector<std::string>&)>& run);

}  // namespace outside
