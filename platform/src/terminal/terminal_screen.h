// The terminal taken over for the PC's screen: ncurses set up and torn down, video memory drawn,
// resizes, suspension and the bell. Only one exists at a time (ncurses has one terminal).
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "colors.h"
#include "platform/display.h"
#include "platform/video_memory.h"

struct screen;  // ncurses' SCREEN

namespace platform::terminal {

class TerminalScreen {
 public:
  // Takes the terminal. When it cannot be used, nothing is written to it, `reason` says why and
  // the result is empty.
  static std::unique_ptr<TerminalScreen> Open(std::string& reason);
  // Puts the terminal back exactly as it was found.
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Draws what changed in video memory since the last call (nothing at all when nothing did).
  void Present(const VideoMemory& video);
  // Handles a resize noticed since the last look: everything presented is drawn again.
  void ServiceResize();
  // The terminal is smaller than 80 x 24: a notice is shown instead of the screen.
  bool too_small() const { return too_small_; }
  // Esc must answer at once; ncurses waits this long to see whether a key sequence follows it.
  // Sequences arrive in one burst, well inside this.
  static constexpr std::chrono::milliseconds kEscapeDelay{25};
  // The smallest terminal that shows the PC's screen: of its 25 rows, 24 at a time (view_rows.h).
  static constexpr int kMinRows = VideoMemory::kRows - 1;
  static constexpr int kMinCols = VideoMemory::kCols;
  // The PC rows the terminal shows at once: 25, or 24 on a terminal of 24 rows (and while the
  // terminal is too small, when nothing is shown). `changed` is called when a resize changes it,
  // before the screen is drawn again.
  int rows_shown() const { return rows_shown_; }
  void OnRowsShownChange(std::function<void()> changed) {
    rows_shown_changed_ = std::move(changed);
  }
  // Ctrl-Z: gives the terminal back and stops the program until it is continued, then redraws.
  void Suspend();
  void RingBell();
  // The screen a program ended on, for standard output once the terminal is restored: in the
  // terminal's colours when standard output is a terminal, plain text otherwise.
  std::string LastScreen(const VideoMemory& video) const;

 private:
  TerminalScreen() = default;
  bool Start(std::string& reason);
  void SetUpColors();
  void ApplySize();
  void Draw();
  void DrawCell(int row, int col, Cell cell);
  void PlaceCursor(const VideoMemory& video, int last_row);
  void ShowNotice();

  screen* screen_ = nullptr;
  termios shell_mode_{};
  std::string restore_bytes_;  // what puts the terminal back, written from a signal handler
  std::string saved_ctype_;
  bool job_control_ = true;
  ColorDepth depth_ = ColorDepth::kNone;
  int cursor_shown_ = -1;  // as last set with curs_set; -1 before the first

  const VideoMemory* video_ = nullptr;  // what was last presented
  VideoMemory::Cells drawn_{};          // what the terminal shows of it
  bool drawn_valid_ = false;
  uint64_t drawn_generation_ = 0;
  int first_row_ = 1;  // the PC row on the terminal's first row
  int rows_shown_ = VideoMemory::kRows;
  std::function<void()> rows_shown_changed_;
  bool too_small_ = false;
  bool notice_shown_ = false;
};

// The PC's display: video memory shown on the terminal.
class TerminalDisplay : public Display {
 public:
  explicit TerminalDisplay(TerminalScreen& screen) : screen_(screen) {}
  void Present(const VideoMemory& video) override { screen_.Present(video); }
  int RowsShown() const override { return screen_.rows_shown(); }
  void OnRowsShownChange(std::function<void()> changed) override {
    screen_.OnRowsShownChange(std::move(changed));
  }

 private:
  TerminalScreen& screen_;
};

}  // namespace platform::terminal
