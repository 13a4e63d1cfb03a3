// What a running process is doing, as the system tells it (/proc): for tests that must wait until
// a program is where they want it (waiting for input, holding the terminal) before they go on.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// The fields of /proc/PID/stat after the command name: [0] the state, [1] the parent, [2] the
// process group, [5] the foreground process group of its terminal. Empty once the process is gone.
std::vector<std::string> ProcessStat(pid_t pid);

// True when the process is blocked in read() on its standard input: it has started, and waits
// for what it reads there.
bool ReadsStandardInput(pid_t pid);

// True when the process is blocked waiting for input on its standard input: in read() on it, or
// in poll() or select() (taken to be watching it), as a program waiting for a key is.
bool WaitsForStandardInput(pid_t pid);

}  // namespace testing_support
