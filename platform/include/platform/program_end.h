// The end of a program from deep inside it.
//
// The programs end from the middle of a screen (a fatal-error screen, the farewell screen, a
// refused question). EndProgram() throws ProgramEnded, which unwinds every frame, so destructors
// close open files and restore the terminal, up to the program's main(), which returns the exit
// code. A test calls the same code and catches ProgramEnded to see that the program ended.
#pragma once

namespace platform {

// Not derived from std::exception, so that no catch-all in program code swallows it.
struct ProgramEnded {
  int exit_code = 0;
};

[[noreturn]] inline void EndProgram(int exit_code = 0) {
  throw ProgramEnded{exit_code};
}

}  // namespace platform
