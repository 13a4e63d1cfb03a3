// Bytes the terminal front end writes to the terminal, measured on the real front end in a
// pseudo-terminal of 80 x 25 (unless said otherwise), for a few values of TERM (xterm-256color
// repeats a character with REP, tmux-256color cannot; xterm has 8 colours, so bright colours are
// bold):
//   - moving a highlight bar one row down (two rows of 36 cells change colour only),
//   - a wait in which nothing changed,
//   - a full redraw of a screen of box drawing (after a resize signal),
//   - in a pseudo-terminal of 80 x 24, the view moving by one row as row 25 comes into use (a
//     line read there) and back.
// The counter bytes_per_op is the figure; the time includes the round trip through the pty.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal.h"

namespace {

using platform::Cell;
using platform::VideoMemory;

// Written by the front end's process after each step, straight to the terminal, so that the
// measuring side knows where the step's bytes end. Not counted.
constexpr std::string_view kMarker = "\x1d<step done>\x1d";

constexpr int kMenuTop = 5, kMenuBottom = 20, kBarLeft = 21, kBarWidth = 36;
constexpr uint8_t kNormal = 0x1F, kBar = 0x70, kDesk = 0x17;

// A file-manager-like screen: a shaded desk, a double frame, a menu box of items with a
// highlight bar, and single-line panels.
void DrawBoxScreen(VideoMemory& video) {
  using namespace cp437;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) video.Put(row, col, Cell{uint8_t(kShadeLight), kDesk});
  }
  auto frame = [&video](int top, int left, int bottom, int right, const char* c, uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
      for (int col = left; col <= right; ++col) {
        bool edge_row = row == top || row == bottom, edge_col = col == left || col == right;
        char ch = edge_row && edge_col ? c[(row == bottom) * 2 + (col == right)]
                  : edge_row           ? c[4]
                  : edge_col           ? c[5]
                                       : ' ';
        video.Put(row, col, Cell{uint8_t(ch), attr});
      }
    }
  };
  const char kDouble[] = {kDoubleDownRight, kDoubleDownLeft,   kDoubleUpRight,
                          kDoubleUpLeft,    kDoubleHorizontal, kDoubleVertical};
  const char kSingle[] = {kSingleDownRight, kSingleDownLeft,   kSingleUpRight,
                          kSingleUpLeft,    kSingleHorizontal, kSingleVertical};
  frame(1, 1, 25, 80, kDouble, 0x1E);
  frame(2, 3, 24, 17, kSingle, 0x3F);
  frame(2, 62, 24, 78, kSingle, 0x3F);
  frame(kMenuTop - 1, kBarLeft - 1, kMenuBottom + 1, kBarLeft + kBarWidth, kDouble, kNormal);
  for (int row = kMenuTop; row <= kMenuBottom; ++row) {
    std::string item = " ITEM" + std::to_string(row) + ".ZIP";
    for (size_t i = 0; i < item.size(); ++i) {
      video.Put(row, kBarLeft + int(i), Cell{uint8_t(item[i]), kNormal});
    }
  }
  for (int col = kBarLeft; col < kBarLeft + kBarWidth; ++col) video.SetAttr(kMenuTop, col, kBar);
}

// A line read on row 25 (the cursor shown there) brings row 25 into a 24-row view; the cursor
// hidden again takes the view back to rows 1-24.
void ToggleRow25(VideoMemory& video) {
  bool reading = video.cursor_visible();
  video.SetCursor(reading ? 1 : 25, reading ? 1 : 10);
  video.ShowCursor(!reading);
}

void MoveBar(VideoMemory& video, int& bar_row) {
  int next = bar_row == kMenuBottom ? kMenuTop : bar_row + 1;
  for (int col = kBarLeft; col < kBarLeft + kBarWidth; ++col) {
    video.SetAttr(bar_row, col, kNormal);
    video.SetAttr(next, col, kBar);
  }
  bar_row = next;
}

void Mark() {
  if (write(STDOUT_FILENO, kMarker.data(), kMarker.size()) < 0) std::_Exit(1);
}

// The next command byte; 0 once the pipe closes. A resize signal interrupts the read.
char ReadCommand(int commands) {
  char command = 0;
  for (;;) {
    ssize_t got = read(commands, &command, 1);
    if (got == 1) return command;
    if (got < 0 && errno == EINTR) continue;
    return 0;
  }
}

// The front end's side: one step per command byte, until the command pipe closes.
int ServeSteps(int commands) {
  return platform::RunInTerminal([commands](platform::Pc& pc) {
    DrawBoxScreen(*pc.video);
    int bar_row = kMenuTop;
    pc.WaitTicks(0);
    Mark();
    while (char command = ReadCommand(commands)) {
      if (command == 'm') MoveBar(*pc.video, bar_row);
      if (command == 's') ToggleRow25(*pc.video);
      pc.WaitTicks(0);  // shows the screen, as every wait does
      Mark();
    }
  });
}

class FrontEndInPty {
 public:
  static FrontEndInPty& Get(const std::string& term, int rows = 25) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<FrontEndInPty>> running;
    std::unique_ptr<FrontEndInPty>& instance = running[{term, rows}];
    if (!instance) instance.reset(new FrontEndInPty(term, rows));
    return *instance;
  }

  // Sends one step and counts the bytes the front end wrote for it.
  size_t Step(char command, bool resize_first = false) {
    if (resize_first) kill(child_, SIGWINCH);
    if (write(commands_, &command, 1) != 1) std::abort();
    return BytesUntilMarker();
  }

  ~FrontEndInPty() {
    close(commands_);
    BytesUntilEnd();
    waitpid(child_, nullptr, 0);
  }

 private:
  FrontEndInPty(const std::string& term, int rows) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) std::abort();
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) std::abort();
    if (child_ == 0) {
      // Only the command pipe stays open: a front end started earlier must see its own pipe
      // close when the measuring side closes it.
      dup2(pipe_fds[0], 3);
      close_range(4, ~0U, 0);
      pipe_fds[0] = 3;
      setenv("TERM", term.c_str(), 1);
      std::_Exit(ServeSteps(pipe_fds[0]));
    }
    close(pipe_fds[0]);
    commands_ = pipe_fds[1];
    BytesUntilMarker();  // taking the terminal and the first screen
  }

  size_t BytesUntilMarker() {
    for (;;) {
      size_t at = pending_.find(kMarker);
      if (at != std::string::npos) {
        pending_.erase(0, at + kMarker.size());
        return at;
      }
      if (!ReadMore()) std::abort();
    }
  }

  void BytesUntilEnd() {
    while (ReadMore()) {
    }
  }

  bool ReadMore() {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) return false;
    char buffer[16384];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, size_t(got));
    return true;
  }

  pid_t child_ = -1;
  int master_ = -1;
  int commands_ = -1;
  std::string pending_;
};

void Report(benchmark::State& state, size_t bytes) {
  state.counters["bytes_per_op"] =
      benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}

void BM_HighlightBarMove(benchmark::State& state, const char* term) {
  size_t bytes = 0;
  for (auto _ : state) bytes += FrontEndInPty::Get(term).Step('m');
  Report(state, bytes);
}
BENCHMARK_CAPTURE(BM_HighlightBarMove, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_HighlightBarMove, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_HighlightBarMove, xterm, "xterm");

void BM_WaitWithNothingChanged(benchmark::State& state, const char* term) {
  size_t bytes = 0;
  for (auto _ : state) bytes += FrontEndInPty::Get(term).Step('w');
  Report(state, bytes);
}
BENCHMARK_CAPTURE(BM_WaitWithNothingChanged, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_WaitWithNothingChanged, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_WaitWithNothingChanged, xterm, "xterm");

void BM_FullRedrawOfBoxDrawing(benchmark::State& state, const char* term) {
  size_t bytes = 0;
  for (auto _ : state) bytes += FrontEndInPty::Get(term).Step('w', /*resize_first=*/true);
  Report(state, bytes);
}
BENCHMARK_CAPTURE(BM_FullRedrawOfBoxDrawing, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_FullRedrawOfBoxDrawing, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_FullRedrawOfBoxDrawing, xterm, "xterm");

void BM_ViewShiftAt80x24(benchmark::State& state, const char* term) {
  size_t bytes = 0;
  for (auto _ : state) bytes += FrontEndInPty::Get(term, 24).Step('s');
  Report(state, bytes);
}
BENCHMARK_CAPTURE(BM_ViewShiftAt80x24, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_ViewShiftAt80x24, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_ViewShiftAt80x24, xterm, "xterm");

}  // namespace

BENCHMARK_MAIN();
