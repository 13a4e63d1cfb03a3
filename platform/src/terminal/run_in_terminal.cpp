#include <errno.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/cp437_unicode.h"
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

// The text of the screen a program ended on, without trailing blanks and blank rows at the end.
std::vector<std::string> ScreenText(const VideoMemory& video) {
  std::vector<std::string> rows;
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    std::string text;
    for (int col = 1; col <= VideoMemory::kCols; ++col)
      text += static_cast<char>(video.At(row, col).ch);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(Cp437ToUtf8(text));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace

int RunInTerminal(const std::function<void(Pc&)>& body, LastScreen keep) {
  std::string reason;
  std::unique_ptr<terminal::TerminalScreen> screen = terminal::TerminalScreen::Open(reason);
  if (!screen) {
    Report(("cannot start: " + reason + ".").c_str());
    return kNoTerminalExitCode;
  }
  std::string error;
  int exit_code = 0;
  std::vector<std::string> last_screen;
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
      last_screen = ScreenText(video);
    } catch (const ProgramEnded& ended) {
      exit_code = ended.exit_code;
      last_screen = ScreenText(video);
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
  // A program's last words (a farewell, a fatal-error screen) stayed on the DOS console after it
  // ended; leaving the alternate screen would take them away, so they are written out again.
  if (keep == LastScreen::kWrittenOut)
    for (const std::string& row : last_screen) std::printf("%s\n", row.c_str());
  std::fflush(stdout);
  return exit_code;
}

}  // namespace platform
