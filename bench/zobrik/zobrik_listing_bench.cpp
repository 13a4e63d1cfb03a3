// ZOBRIK's listing of a 65,535-member archive against unzip -v of the same archive, in one run:
// from the moment the archive is chosen (Enter on the selection screen) to the contents tag screen
// drawn and waiting for a key: the list batch file through the real command interpreter and PKZIP
// stand-in in the child runner, the report parsed, sorted and drawn. The archive is made once with
// Info-ZIP zip in $VORB_BENCH_DIR (default /tmp) and removed at the end.
//
// Prints the median wall time of each over the runs, their ratio, and the peak memory (resident
// set) of ZOBRIK itself, of the largest child it ran and of unzip. Each listing runs in a process
// of its own, so that the peaks are those of the listing alone (not of zip making the archive).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "platform/child_runner.h"
#include "platform/dos_file_system.h"
#include "platform/headless_pc.h"
#include "platform/program_end.h"
#include "zobrik/archive_listing.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 11;

// Runs a shell command in `folder` with its output thrown away; exits the bench on failure.
// The peak memory of the command (its largest process).
long Shell(const fs::path& folder, const std::string& command) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return usage.ru_maxrss;
}

fs::path MakeArchive() {
  const char* base = std::getenv("VORB_BENCH_DIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/zobrik-bench-XXXXXX";
  const fs::path folder = mkdtemp(pattern.data());
  std::fprintf(stderr, "Making a 65,535-member archive in %s ...\n", folder.c_str());
  Shell(folder,
        "mkdir m && cd m && awk 'BEGIN { for (i = 0; i < 65535; i++) "
        "{ f = sprintf(\"f%05d.txt\", 65534 - i); printf \"member %05d of the full archive\\n\", i "
        "> f; close(f) } }' && zip -q -r ../FULL.ZIP . && cd .. && rm -r m && mkdir bin "
        "'$$ZBV$S.T$P'");
  return folder;
}

// The real runner, timed: how much of the listing is the child's.
class TimedRunner : public platform::ChildRunner {
 public:
  int Run(std::string_view command_line) override {
    const Clock::time_point start = Clock::now();
    const int code = runner_.Run(command_line);
    child_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return code;
  }
  double child_ms = 0;

 private:
  platform::PtyChildRunner runner_{std::string(VORB_BIN_DIR) + "/vorbcmd"};
};

// A keyboard whose first wait marks the tag screen as drawn, and which answers it with Esc.
class StopwatchKeyboard : public platform::Keyboard {
 public:
  platform::Key WaitForKey() override {
    if (!drawn_) drawn_ = Clock::now();
    return platform::Key::Char(platform::ascii::kEsc);
  }
  std::optional<platform::Key> PollForKey() override { return std::nullopt; }
  std::optional<Clock::time_point> drawn_;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Listing {
  double total_ms = 0;
  double child_ms = 0;  // the list batch file in the interpreter, PKZIP included
  long zobrik_kb = 0;   // peak resident sets
  long children_kb = 0;
};

// One listing as ZOBRIK runs it, on the headless PC with the real child runner.
Listing ZobrikListing(const fs::path& folder, platform::DosFileSystem& dos) {
  platform::HeadlessPc machine;
  StopwatchKeyboard keyboard;
  TimedRunner runner;
  machine.pc().keyboard = &keyboard;
  machine.pc().dos = &dos;
  machine.pc().runner = &runner;
  platform::PcScope scope(machine.pc());
  zobrik::ZipManagerState state;
  state.program_drive = "C";
  state.program_directory = dos.DosPathOf(folder.string()).value + "\\";
  state.data_drive = state.program_drive;
  state.data_directory = state.program_directory;
  state.work_directory = state.data_directory + "$$ZBV$S.T$P";
  state.archive_name = "FULL.ZIP                    ";
  const Clock::time_point start = Clock::now();
  bool ended = false;
  try {
    zobrik::ListArchive(state);
  } catch (const platform::ProgramEnded&) {
    ended = true;  // a fatal screen: shown below
  }
  if (ended || !keyboard.drawn_ || state.member_count != 65535) {
    std::fprintf(stderr, "the listing failed (%d members); the screen:\n", state.member_count);
    for (int row = 1; row <= platform::VideoMemory::kRows; ++row) {
      std::string text;
      for (int col = 1; col <= platform::VideoMemory::kCols; ++col) {
        text += static_cast<char>(machine.video().At(row, col).ch);
      }
      std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::exit(1);
  }
  return {Milliseconds(*keyboard.drawn_ - start), runner.child_ms};
}

long PeakKilobytes(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

// ZobrikListing in a process of its own, which hands back its figures and its peaks.
Listing ListingApart(const fs::path& folder, platform::DosFileSystem& dos) {
  int ends[2];
  if (pipe(ends) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    Listing listing = ZobrikListing(folder, dos);
    listing.zobrik_kb = PeakKilobytes(RUSAGE_SELF);
    listing.children_kb = PeakKilobytes(RUSAGE_CHILDREN);
    const bool sent = write(ends[1], &listing, sizeof listing) == sizeof listing;
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  Listing listing;
  const bool read_whole = read(ends[0], &listing, sizeof listing) == sizeof listing;
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!read_whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  return listing;
}

struct Unzip {
  double ms = 0;
  long peak_kb = 0;
};

Unzip UnzipListing(const fs::path& folder) {
  const Clock::time_point start = Clock::now();
  const long peak = Shell(folder, "unzip -v FULL.ZIP");
  return {Milliseconds(Clock::now() - start), peak};
}

}  // namespace

int main() {
  const fs::path folder = MakeArchive();
  setenv("PATH", (std::string(VORB_BIN_DIR) + ":" + std::getenv("PATH")).c_str(), 1);
  fs::current_path(folder);
  platform::DosFileSystem dos;
  std::vector<double> zobrik, child, unzip;
  long zobrik_kb = 0, children_kb = 0, unzip_kb = 0;
  for (int run = 0; run < kRuns; ++run) {
    const Listing listing = ListingApart(folder, dos);
    zobrik.push_back(listing.total_ms);
    child.push_back(listing.child_ms);
    zobrik_kb = std::max(zobrik_kb, listing.zobrik_kb);
    children_kb = std::max(children_kb, listing.children_kb);
    const Unzip peer = UnzipListing(folder);
    unzip.push_back(peer.ms);
    unzip_kb = std::max(unzip_kb, peer.peak_kb);
  }
  const double zobrik_ms = Median(zobrik), unzip_ms = Median(unzip);
  std::printf("Enter to the tag screen drawn, 65,535 members (median of %d runs)\n", kRuns);
  std::printf("  ZOBRIK listing: %8.1f ms\n", zobrik_ms);
  std::printf("    of which the list batch file (interpreter and PKZIP): %.1f ms\n", Median(child));
  std::printf("  unzip -v:       %8.1f ms\n", unzip_ms);
  std::printf("  ratio:          %8.2f\n", zobrik_ms / unzip_ms);
  std::printf("Peak memory: ZOBRIK %.1f MB, largest child %.1f MB, unzip %.1f MB\n",
              zobrik_kb / 1024.0, children_kb / 1024.0, unzip_kb / 1024.0);
  fs::current_path("/");
  fs::remove_all(folder);
}
