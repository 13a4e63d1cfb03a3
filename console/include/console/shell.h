// SHELL: a command line run through the command interpreter, as a DOS program runs one. The
// installed PC's child runner starts the interpreter and waits; whatever the child draws stays on
// the screen.
#pragma once

#include <string_view>

namespace console {

// Exit codes that say the command line itself did not run as written.
inline constexpr int kInterpreterNotStarted = 127;  // no interpreter could be started
inline constexpr int kRedirectedWriteFailed = 250;  // the interpreter could not write a "> file"

// Runs the command line and returns the interpreter's exit code. With no child runner installed
// it writes a line saying so at the cursor and returns kInterpreterNotStarted.
int Shell(std::string_view command_line);

}  // namespace console
