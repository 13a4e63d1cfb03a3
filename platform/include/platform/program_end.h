// The end of a program from deep inside it.
//
// The programs end from the middle of a screen (a fatal-error screen, the farewell screen, a
// refused question). EndProgram() throws ProgramEnded, which unwinds every frame, so destructors
// close open files and restore the terminal, up to the program's main(), which returns the exit
// code. A test calls the same code and catches ProgramEnded to see that the program ended.
//
// The user can also ask the PC itself to end the program (Esc, q or Ctrl-C on the terminal's
// notice that it is too small). The keyboard then throws LeaveRequested where the program waits
// for a key; it unwinds every frame as ProgramEnded does (a child program still running is ended
// on the way), and the front end, with the program's stack gone but its PC still installed, runs
// the leave routine, which tidies up as the program's own ways out do and ends it with
// EndProgram(). The console library installs the running program's routine.
#pragma once

#include <functional>

namespace platform {

// Not derived from std::exception, so that no catch-all in program code swallows it.
struct ProgramEnded {
  int exit_code = 0;
};

[[noreturn]] inline void EndProgram(int exit_code = 0) {
  throw ProgramEnded{exit_code};
}

// Not derived from std::exception either.
struct LeaveRequested {};

// The routine run for LeaveRequested; without one (an empty function) the program ends with
// EndProgram(0).
void SetLeaveRoutine(std::function<void()> routine);
// Runs the leave routine; should it return, ends the program with EndProgram(0).
[[noreturn]] void LeaveAtUsersRequest();

}  // namespace platform
