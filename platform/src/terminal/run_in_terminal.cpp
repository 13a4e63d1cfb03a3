#include <errno.h>

#include <cstdio>
#include <exception>

#include "platform/program_end.h"
#include "platform/terminal.h"
#include "terminal_keyboard.h"
#include "terminal_screen.h"
#include "terminal_speaker.h"

namespace platform {
namespace {

// An error that escaped the program: reported once the terminal is back, so it stays readable.
constexpr int kErrorExitCode = 70;  // EX_SOFTWARE
constexpr int kNoTerminalExitCode = 1;

void Report(const char* what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
}

}  // namespace

int RunInTerminal(const std::function<void(Pc&)>& body) {
  std::string reason;
  std::unique_ptr<terminal::TerminalScreen> screen = terminal::TerminalScreen::Open(reason);
  if (!screen) {
    Report(("cannot start: " + reason + ".").c_str());
    return kNoTerminalExitCode;
  }
  std::string error;
  int exit_code = 0;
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
    try {
      body(pc);
    } catch (const ProgramEnded& ended) {
      exit_code = ended.exit_code;
    } catch (const std::exception& failure) {
      error = failure.what();
      exit_code = kErrorExitCode;
    } catch (...) {
      error = "an unexpected error ended the program";
      exit_code = kErrorExitCode;
    }
  }
  screen.reset();
  if (!error.empty()) Report(error.c_str());
  return exit_code;
}

}  // namespace platform
