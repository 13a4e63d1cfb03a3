#include <errno.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/program_end.h"
#include "platform/terminal.h"
#include "terminal_keyboard.h"
#include "terminal_screen.h"
#include "terminal_signals.h"
#include "terminal_speaker.h"

namespace platform {
namespace {

// An error that escaped the program: reported once the terminal is back, so it stays readable.
constexpr int kErrorExitCode = 70;  // EX_SOFTWARE
constexpr int kNoTerminalExitCode = 1;

void Report(const char* what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
}

// How a step of the program ended.
struct Outcome {
  int exit_code = 0;
  bool ended = false;            // returned, or EndProgram(): its last screen stays
  bool leave_requested = false;  // the user asked the PC to end it
  std::string error;             // an error escaped it
};

Outcome Attempt(const std::function<void()>& step) {
  Outcome outcome;
  try {
    step();
    outcome.ended = true;
  } catch (const ProgramEnded& ended) {
    outcome.exit_code = ended.exit_code;
    outcome.ended = true;
  } catch (const LeaveRequested&) {
    outcome.leave_requested = true;
  } catch (const std::exception& failure) {
    outcome.error = failure.what();
    outcome.exit_code = kErrorExitCode;
  } catch (...) {
    outcome.error = "an unexpected error ended the program";
    outcome.exit_code = kErrorExitCode;
  }
  return outcome;
}

}  // namespace

int RunInTerminal(const std::function<void(Pc&)>& body, LastScreen keep) {
  std::string reason;
  std::unique_ptr<terminal::TerminalScreen> screen = terminal::TerminalScreen::Open(reason);
  if (!screen) {
    Report(("cannot start: " + reason + ".").c_str());
    return kNoTerminalExitCode;
  }
  Outcome outcome;
  std::string last_screen;
  {
    VideoMemory video;
    SystemClock clock;
    terminal::TerminalKeyboard keyboard(*screen);
    terminal::TerminalSpeaker speaker(clock, [&screen] { screen->RingBell(); });
    terminal::TerminalDisplay display(*screen);
    Pc pc;
    pc.video = &video;
    pc.keyboard = &keyboard;
    pc.clock = &clock;
    pc.speaker = &speaker;
    pc.display = &display;
    PcScope scope(pc);
    outcome = Attempt([&] { body(pc); });
    // The program's frames are gone (the user left from the notice, or a hangup or TERM came);
    // its leave routine tidies up and ends it. Asked again meanwhile, the program ends at once.
    if (outcome.leave_requested) outcome = Attempt(LeaveAtUsersRequest);
    if (outcome.leave_requested) outcome = Attempt([] {});
    if (outcome.ended && keep == LastScreen::kWrittenOut) last_screen = screen->LastScreen(video);
  }
  screen.reset();
  if (!outcome.error.empty()) Report(outcome.error.c_str());
  // A program's last words (a farewell, a fatal-error screen) stayed on the DOS console after it
  // ended; leaving the alternate screen would take them away, so they are written out again.
  std::fputs(last_screen.c_str(), stdout);
  std::fflush(stdout);
  // A hangup or TERM ended the program in order: it ends by that signal all the same.
  terminal::EndBySignalRecorded();
  return outcome.exit_code;
}

}  // namespace platform
