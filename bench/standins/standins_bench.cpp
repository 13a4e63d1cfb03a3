// The PKZIP and PKUNZIP stand-ins beside Info-ZIP zip and unzip on the same archives, each a whole
// program started as ZOBRIK starts them, pairs interleaved (stand-in, peer, stand-in, ...):
//   - listing 65,535 members: PKZIP -v against unzip -v, into a pipe, a regular file and
//     /dev/null, with TZ set and unset;
//   - extracting 100 named members of the 65,535 (PKUNZIP from a list file, unzip with the names
//     as arguments), into an emptied folder;
//   - extracting all 200 members of a 500 MB archive: PKUNZIP against unzip -o -qq;
//   - deleting 100 of the 65,535 members, and 100 of the 200 members of the 500 MB archive (every
//     second one): PKZIP -d against zip -d, each on a fresh copy made before the run (PKZIP's
//     delete includes its fsync).
// For each: the median CPU time of the program (user + system, from wait4), the median wall
// time, the largest peak memory (maximum resident set), and the ratios stand-in / peer. The
// archives are made with Info-ZIP zip when a run first needs them, in $VORB_BENCH_DIR (default
// /tmp), about 1.4 GB at the peak, and removed at the end. An argument runs only the runs whose
// names hold it ("500 MB", "list").
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path g_folder;

enum class Output { kNull, kPipe, kFile };

struct Launch {
  std::string program;
  std::vector<std::string> args;
  Output output = Output::kNull;
  const char* tz = nullptr;  // nullptr: TZ unset
};

struct Measure {
  double cpu_ms = 0;
  double wall_ms = 0;
  long peak_kb = 0;
};

// Runs the program in the bench folder; aborts the bench when it fails.
Measure Run(const Launch& launch) {
  int pipe_ends[2] = {-1, -1};
  if (launch.output == Output::kPipe && pipe(pipe_ends) != 0) std::exit(1);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(g_folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (launch.output == Output::kPipe) {
      dup2(pipe_ends[1], 1);
      close(pipe_ends[0]);
    } else if (launch.output == Output::kFile) {
      dup2(open("listing.out", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    } else {
      dup2(null, 1);
    }
    if (launch.tz) {
      setenv("TZ", launch.tz, 1);
    } else {
      unsetenv("TZ");
    }
    std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
    for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(launch.program.c_str(), argv.data());
    _exit(127);
  }
  if (launch.output == Output::kPipe) {
    close(pipe_ends[1]);
    char drain[65536];
    while (read(pipe_ends[0], drain, sizeof drain) > 0) {
    }
    close(pipe_ends[0]);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", launch.program.c_str(), status);
    std::exit(1);
  }
  Measure m;
  m.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  m.wall_ms = wall;
  m.peak_kb = usage.ru_maxrss;
  return m;
}

void Shell(const std::string& command) {
  Run({"sh", {"-c", command}});
}

std::string Bin(const char* program) {
  return std::string(VORB_BIN_DIR) + "/" + program;
}

// The names of every 655th member of the full archive, and of every second member of the large.
std::vector<std::string> Names(int count, int step, const char* format) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, format, i * step + (step == 2 ? 1 : 0));
    names.push_back(name);
  }
  return names;
}
const std::vector<std::string> kHundredOfFull = Names(100, 655, "f%05d.txt");
const std::vector<std::string> kHundredOfBig = Names(100, 2, "big%03d.txt");

void WriteList(const char* file, const std::vector<std::string>& names) {
  std::ofstream list(g_folder / file, std::ios::binary);
  for (const std::string& name : names) list << name << "\r\n";
}

// The bench folder, with the list files.
void MakeFolder() {
  const char* base = std::getenv("VORB_BENCH_DIR");
  std::string path = std::string(base ? base : "/tmp") + "/standins-bench-XXXXXX";
  g_folder = mkdtemp(path.data());
  WriteList("HUNDRED.LS$", kHundredOfFull);
  WriteList("HALF.LS$", kHundredOfBig);
}

// Makes the archive the first time a run needs it.
void Need(const std::string& archive) {
  if (fs::exists(g_folder / archive)) return;
  std::fprintf(stderr, "Making %s in %s ...\n", archive.c_str(), g_folder.c_str());
  if (archive == "FULL.ZIP") {
    // 65,535 small text members.
    Shell(
        "mkdir m && cd m && awk 'BEGIN { for (i = 0; i < 65535; i++) "
        "{ f = sprintf(\"f%05d.txt\", i); printf \"member %05d of the full archive\\n\", i > f; "
        "close(f) } }' && "
        "zip -q -r ../FULL.ZIP . && cd .. && rm -r m");
  } else {
    // 500 MB: 200 members of 2.5 MB text made from random bytes (they deflate to about three
    // quarters).
    Shell(
        "mkdir b && cd b && for i in $(seq -w 0 199); do "
        "head -c 1950000 /dev/urandom | base64 > big$i.txt; done && "
        "zip -q -r ../BIG.ZIP . && cd .. && rm -r b");
  }
}

struct Summary {
  double cpu_ms, wall_ms, peak_mb;
};

Summary Summarise(const std::vector<Measure>& runs) {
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

std::string Shown(const Summary& s) {
  char text[96];
  if (s.cpu_ms >= 1000) {
    std::snprintf(text, sizeof text, "%.2f s CPU, %.2f s wall, %.1f MB", s.cpu_ms / 1e3,
                  s.wall_ms / 1e3, s.peak_mb);
  } else {
    std::snprintf(text, sizeof text, "%.1f ms CPU, %.1f ms wall, %.1f MB", s.cpu_ms, s.wall_ms,
                  s.peak_mb);
  }
  return text;
}

std::string g_filter;  // runs whose names hold it; every run when empty

// One row on `archive`: `pairs` interleaved runs of each, `prepare` before every run (not timed).
void Compare(const char* run, const char* goal, const char* archive, int pairs,
             const std::function<void()>& prepare, const Launch& standin, const Launch& peer) {
  if (std::string(run).find(g_filter) == std::string::npos) return;
  Need(archive);
  std::vector<Measure> ours, theirs;
  for (int i = 0; i < pairs; ++i) {
    prepare();
    ours.push_back(Run(standin));
    prepare();
    theirs.push_back(Run(peer));
  }
  const Summary a = Summarise(ours), b = Summarise(theirs);
  std::printf("| %s | %s | %s | %.2f | %.2f | %s |\n", run, Shown(a).c_str(), Shown(b).c_str(),
              a.cpu_ms / b.cpu_ms, a.wall_ms / b.wall_ms, goal);
  std::fflush(stdout);
}

std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& more,
                              std::vector<std::string> last = {}) {
  first.insert(first.end(), more.begin(), more.end());
  first.insert(first.end(), last.begin(), last.end());
  return first;
}

void EmptyOut() {
  fs::remove_all(g_folder / "out");
  fs::create_directory(g_folder / "out");
}

// A fresh copy of the archive, on the disk before the run: its own writeback would otherwise
// still be going on, and slow the delete's fsync.
void CopyOf(const char* archive) {
  fs::copy_file(g_folder / archive, g_folder / "COPY.ZIP", fs::copy_options::overwrite_existing);
  const int fd = open((g_folder / "COPY.ZIP").c_str(), O_RDONLY);
  fsync(fd);
  close(fd);
}

}  // namespace

// standins_bench [TEXT]: the runs whose names hold TEXT (all without it).
int main(int argc, char** argv) {
  if (argc > 1) g_filter = argv[1];
  MakeFolder();
  std::printf(
      "Medians of interleaved runs; peak memory is the largest of the runs; ratios are "
      "stand-in / peer.\n\n"
      "| run | stand-in | Info-ZIP | CPU ratio | wall ratio | goal (CPU) |\n"
      "|---|---|---|---|---|---|\n");
  const auto nothing = [] {};
  struct ListingRun {
    const char* name;
    Output output;
    const char* tz;
  };
  for (const ListingRun& listing : {ListingRun{"list 65,535, pipe, TZ set", Output::kPipe, "UTC"},
                                    {"list 65,535, file, TZ set", Output::kFile, "UTC"},
                                    {"list 65,535, /dev/null, TZ set", Output::kNull, "UTC"},
                                    {"list 65,535, pipe, TZ unset", Output::kPipe, nullptr},
                                    {"list 65,535, file, TZ unset", Output::kFile, nullptr},
                                    {"list 65,535, /dev/null, TZ unset", Output::kNull, nullptr}}) {
    Compare(listing.name, "<= 0.5, 8 MB", "FULL.ZIP", 11, nothing,
            {Bin("pkzip"), {"-v", "FULL.ZIP"}, listing.output, listing.tz},
            {"unzip", {"-v", "FULL.ZIP"}, listing.output, listing.tz});
  }
  Compare("extract 100 named of 65,535", "<= 0.5, 16 MB", "FULL.ZIP", 11, EmptyOut,
          {Bin("pkunzip"), {"FULL.ZIP", "@HUNDRED.LS$", "out"}},
          {"unzip", With({"-o", "-qq", "FULL.ZIP"}, kHundredOfFull, {"-d", "out"})});
  Compare("delete 100 of 65,535", "<= 0.8", "FULL.ZIP", 11, [] { CopyOf("FULL.ZIP"); },
          {Bin("pkzip"), {"-d", "COPY.ZIP", "@HUNDRED.LS$"}},
          {"zip", With({"-q", "-d", "COPY.ZIP"}, kHundredOfFull)});
  Compare("extract all 200, 500 MB", "<= 0.75", "BIG.ZIP", 3, EmptyOut,
          {Bin("pkunzip"), {"BIG.ZIP", "out"}}, {"unzip", {"-o", "-qq", "BIG.ZIP", "-d", "out"}});
  Compare("delete 100 of 200, 500 MB (with fsync)", "<= 1.0 (wall <= 1.2)", "BIG.ZIP", 7,
          [] { CopyOf("BIG.ZIP"); }, {Bin("pkzip"), {"-d", "COPY.ZIP", "@HALF.LS$"}},
          {"zip", With({"-q", "-d", "COPY.ZIP"}, kHundredOfBig)});
  fs::remove_all(g_folder);
  return 0;
}
