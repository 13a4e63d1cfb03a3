// LIST beside less on a 100 MB text file, each a whole program in an 80 x 25 pseudo-terminal
// whose screen libvterm keeps, pairs interleaved:
//   - first screen, then quit: the program is started, its first page awaited on the screen, q
//     typed and its end awaited;
//   - last page, then quit: End for LIST (which must then cut every line to show the count),
//     G for less; the last line must show, and LIST's status line the right count.
// For each: the median CPU time the program spent (user + system, from wait4), the median wall
// time from the start to the page on the screen, and the largest peak memory (maximum resident
// set); then the ratios LIST / less. The file is made once in $VORB_BENCH_DIR (default /tmp).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25, kCols = 80;
constexpr int kPairs = 11;

// One line of the file: its number first, so a page is recognised by the numbers it shows.
std::string FileLine(long number) {
  char line[96];
  std::snprintf(line, sizeof line, "%08ld\tline of a large text file, with a tab before it\r\n",
                number);
  return line;
}

// 100 MB of lines; returns the count.
long MakeFile(const fs::path& path) {
  std::string bytes;
  long count = 0;
  while (bytes.size() < 100'000'000) bytes += FileLine(count++);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(out);
  return count;
}

// A program in a pseudo-terminal, its screen kept by libvterm.
class PtyProgram {
 public:
  explicit PtyProgram(const std::vector<std::string>& argv) {
    vt_ = vterm_new(kRows, kCols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    // What the terminal answers (to a query) or sends (a key) goes to the program.
    vterm_output_set_callback(
        vt_,
        [](const char* bytes, size_t length, void* self) {
          static_cast<PtyProgram*>(self)->Send(std::string(bytes, length));
        },
        this);
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kCols;
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("LESS");
      unsetenv("LESSOPEN");
      unsetenv("LESSCLOSE");
      setenv("LESSHISTFILE", "-", 1);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() { vterm_free(vt_); }

  void Send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0) std::perror("write to the terminal");
  }
  void SendEnd() { vterm_keyboard_key(vt_, VTERM_KEY_END, VTERM_MOD_NONE); }

  std::string Row(int row) {
    char text[4 * kCols + 1];
    const size_t length =
        vterm_screen_get_text(screen_, text, sizeof text - 1, VTermRect{row - 1, row, 0, kCols});
    return std::string(text, length);
  }
  bool AnyRowStartsWith(const std::string& text) {
    for (int row = 1; row <= kRows; ++row)
      if (Row(row).starts_with(text)) return true;
    return false;
  }

  // Feeds the program's output to the screen until `done` holds; the milliseconds since the
  // start. Gives up after a minute.
  double WaitUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (Clock::now() > deadline || !ReadSome(1000)) {
        std::fprintf(stderr, "the screen never showed what was awaited; it shows:\n");
        for (int row = 1; row <= kRows; ++row) std::fprintf(stderr, "|%s\n", Row(row).c_str());
        std::exit(1);
      }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  }

  // Reads until the program has closed the terminal, then its usage.
  rusage Finish() {
    while (ReadSome(10'000)) {
    }
    close(master_);
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the program ended with status %d\n", status);
      std::exit(1);
    }
    return usage;
  }

 private:
  // False at the end of the output.
  bool ReadSome(int timeout_ms) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    vterm_input_write(vt_, buffer, static_cast<size_t>(got));
    return true;
  }

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point start_;
};

struct Measure {
  double cpu_ms = 0;
  double wall_ms = 0;
  long peak_kb = 0;
};

Measure Measured(PtyProgram& program, double wall_ms) {
  const rusage usage = program.Finish();
  Measure m;
  m.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  m.wall_ms = wall_ms;
  m.peak_kb = usage.ru_maxrss;
  return m;
}

struct Programs {
  std::string list;
  fs::path file;
  long line_count = 0;
};

// The first page shows lines 0 to 23.
bool FirstPageShown(PtyProgram& program) {
  return program.AnyRowStartsWith("00000023");
}

Measure ListFirst(const Programs& p) {
  PtyProgram program({p.list, p.file});
  const double wall = program.WaitUntil([&] { return FirstPageShown(program); });
  program.Send("q");
  return Measured(program, wall);
}

Measure LessFirst(const Programs& p) {
  PtyProgram program({"less", p.file});
  const double wall = program.WaitUntil([&] { return FirstPageShown(program); });
  program.Send("q");
  return Measured(program, wall);
}

Measure ListLast(const Programs& p) {
  PtyProgram program({p.list, p.file});
  program.WaitUntil([&] { return FirstPageShown(program); });
  program.SendEnd();
  const std::string last_line = FileLine(p.line_count - 1).substr(0, 8);
  const std::string count = "of " + std::to_string(p.line_count) + " ";
  const double wall = program.WaitUntil([&] {
    return program.Row(kRows).starts_with(last_line) &&
           program.Row(1).find(count) != std::string::npos;
  });
  program.Send("q");
  return Measured(program, wall);
}

Measure LessLast(const Programs& p) {
  PtyProgram program({"less", p.file});
  program.WaitUntil([&] { return FirstPageShown(program); });
  program.Send("G");
  const std::string last_line = FileLine(p.line_count - 1).substr(0, 8);
  const double wall =
      program.WaitUntil([&] { return program.Row(kRows - 1).starts_with(last_line); });
  program.Send("q");
  return Measured(program, wall);
}

struct Summary {
  double cpu_ms, wall_ms, peak_mb;
};

Summary Summarise(std::vector<Measure> runs) {
  auto median = [&runs](double Measure::*field) {
    std::vector<double> values;
    for (const Measure& m : runs) values.push_back(m.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  long peak = 0;
  for (const Measure& m : runs) peak = std::max(peak, m.peak_kb);
  return {median(&Measure::cpu_ms), median(&Measure::wall_ms), peak / 1024.0};
}

void Report(const char* run, const Summary& list, const Summary& less) {
  std::printf(
      "| %s | %.1f ms CPU, %.1f ms wall, %.1f MB | %.1f ms CPU, %.1f ms wall, %.1f MB | "
      "%.2f | %.2f |\n",
      run, list.cpu_ms, list.wall_ms, list.peak_mb, less.cpu_ms, less.wall_ms, less.peak_mb,
      list.cpu_ms / less.cpu_ms, list.wall_ms / less.wall_ms);
}

}  // namespace

int main() {
  const char* base = std::getenv("VORB_BENCH_DIR");
  std::string folder = std::string(base ? base : "/tmp") + "/list-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  Programs p;
  p.list = std::string(VORB_BIN_DIR) + "/list";
  p.file = fs::path(folder) / "big.txt";
  std::fprintf(stderr, "Making %s ...\n", p.file.c_str());
  p.line_count = MakeFile(p.file);

  std::vector<Measure> list_first, less_first, list_last, less_last;
  for (int i = 0; i < kPairs; ++i) {
    list_first.push_back(ListFirst(p));
    less_first.push_back(LessFirst(p));
  }
  for (int i = 0; i < kPairs; ++i) {
    list_last.push_back(ListLast(p));
    less_last.push_back(LessLast(p));
  }
  std::printf("%d runs of each, medians; peak memory is the largest of the runs.\n\n", kPairs);
  std::printf("| run | list | less | CPU ratio | wall ratio |\n|---|---|---|---|---|\n");
  Report("first screen, then quit", Summarise(list_first), Summarise(less_first));
  Report("last page (End / G), then quit", Summarise(list_last), Summarise(less_last));
  fs::remove_all(folder);
  return 0;
}
