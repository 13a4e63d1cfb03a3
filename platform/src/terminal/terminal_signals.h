// Putting the terminal back from a signal handler, and noticing resizes.
//
// ncurses restores the terminal for SIGINT and SIGTERM only, and then exits with status 1, which
// hides the signal. These handlers cover every signal that ends the program and are installed
// before ncurses starts, so ncurses leaves them alone. A crash (SEGV, BUS, FPE, ILL, ABRT) does
// only what is safe in a handler (write the prepared bytes, set the saved terminal mode) and
// re-raises the signal, so the exit status still tells it. A hangup, TERM, INT or QUIT is only
// recorded (platform/end_signal.h): the program unwinds and tidies up, and EndBySignalRecorded()
// then ends it by that signal; a second one meanwhile ends it at once, as a crash does.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform::terminal {

// Installs the handlers (fatal signals, SIGWINCH and SIGCONT) and, once, an exit hook that restores
// the terminal too. Restores the previous handlers on RemoveSignalHandlers().
void InstallSignalHandlers();
void RemoveSignalHandlers();

// From now on a fatal signal (or exit()) writes `restore` to standard output and sets `mode` on
// it. `restore` is copied (its length is limited; longer input is cut).
void ArmRestore(std::string_view restore, const termios& mode);
// The terminal is back in its own mode (restored, or suspended): nothing to do on a signal.
void DisarmRestore();

// Once the terminal is back: ends the program by the signal recorded, if one was (its default
// action, so that the exit status tells it); returns when none was.
void EndBySignalRecorded();

// Whether the terminal was resized (or the program continued after a stop) since the last call.
bool TakeResize();
// Makes the next TakeResize() true (to look at the size again after a suspension).
void NoteResize();

}  // namespace platform::terminal
