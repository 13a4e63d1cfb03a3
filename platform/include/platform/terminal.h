// The PC in a real terminal: video memory drawn through ncurses, keys read through terminfo.
//
// A program's main() hands its body to RunInTerminal:
//
//   int main() {
//     return platform::RunInTerminal([](platform::Pc& pc) {
//       pc.dos = ...; pc.printer = ...; pc.runner = ...;
//       zobrik::Run();
//     });
//   }
//
// RunInTerminal refuses to start, with one line on standard error and the result 1, when standard
// input or output is not a terminal or TERM names no usable terminal; it then leaves the terminal
// untouched. Otherwise it takes the terminal (raw mode, so Ctrl-C is the key character 3;
// the alternate screen; keypad mode; UTF-8 output whatever the locale), builds a Pc whose video
// memory, keyboard, clock (SystemClock), speaker and display are the real ones, installs it and
// calls body(pc). The body adds the devices of the other platform parts before running a program.
// While the terminal is taken, LC_CTYPE is a UTF-8 locale (the user's own when it is one); the
// other locale categories are left alone.
//
// When the program ends (the body returns or EndProgram()), its last screen is written to standard
// output after the terminal is restored, as it stayed on the DOS console: in its colours when
// standard output is a terminal, as plain text otherwise.
//
// Every way out restores the terminal exactly as it was found: the body returning, EndProgram()
// (the result is ProgramEnded::exit_code), any other exception (restored first, then reported on
// standard error; the result is 70), and SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE and SIGILL, whose handlers restore the terminal and re-raise the signal so the
// exit status still tells it. Ctrl-Z suspends the program (the terminal restored meanwhile); the
// resume redraws. A resize redraws.
//
// Any terminal of at least 80 x 24 shows the screen. With 24 rows it shows rows 1-24, and rows 2-25
// while row 25 is in use (the cursor on it, or text on it over an empty row 1; see view_rows.h).
// A smaller terminal shows a notice, saying the size needed and how to leave, instead of the
// screen until it is large enough again; keys typed meanwhile are dropped, except Esc, q and
// Ctrl-C, which leave the program (LeaveRequested, program_end.h): after its frames unwind, the
// program's leave routine ends it, and that end counts like any other (its last screen kept).
//
// The keyboard's ReadableFd() is standard input. Its Poll() never blocks (except briefly, about
// 25 ms, to tell a lone Esc from the start of a key sequence); Wait() blocks in the operating
// system. A key can already be buffered when the descriptor is not readable (a key sequence is
// read ahead), so whoever waits on the descriptor calls Poll() until it gives nothing before
// waiting again.
#pragma once

#include <functional>

#include "platform/pc.h"

namespace platform {

// What becomes of the screen a program ended on once the terminal is restored.
enum class LastScreen {
  kWrittenOut,  // its text is written to standard output, as it stayed on the DOS console
  kDropped,     // nothing is left behind (a viewer, whose last page is no result)
};

int RunInTerminal(const std::function<void(Pc&)>& body,
                  LastScreen last_screen = LastScreen::kWrittenOut);

}  // namespace platform
