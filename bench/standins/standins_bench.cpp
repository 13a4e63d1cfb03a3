// The PKZIP and PKUNZIP stand-ins beside Info-ZIP on the same archives, in one run:
//   - listing a 65,535-member archive: PKZIP -v against unzip -v;
//   - extracting all members of a 500 MB archive: PKUNZIP against unzip -o -qq;
//   - extracting 100 named members of the 65,535-member archive (PKUNZIP from a list file, unzip
//     with the names as arguments);
//   - deleting 100 members of it: PKZIP -d against zip -d (each run on a fresh copy).
// Each run is a whole program start, as ZOBRIK starts them. The archives are made once, with
// Info-ZIP zip, in $VORB_BENCH_DIR (default /tmp), about 1.5 GB at the peak, and removed at the
// end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

// Runs a program in the bench folder with its output thrown away; aborts the run on failure.
void Run(const std::string& program, std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(g_folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", program.c_str(), status);
    std::exit(1);
  }
}

void Shell(const std::string& command) {
  Run("sh", {"-c", command});
}

double ChildCpuMilliseconds() {
  rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The CPU time the programs themselves spent (user + system), per run: on a shared machine the
// wall time moves with the load, this much less.
class ChildCpu {
 public:
  explicit ChildCpu(benchmark::State& state) : state_(state), start_(ChildCpuMilliseconds()) {}
  ~ChildCpu() {
    state_.counters["program_cpu_ms"] =
        (ChildCpuMilliseconds() - start_) / static_cast<double>(state_.iterations());
  }

 private:
  benchmark::State& state_;
  double start_;
};

std::string Bin(const char* program) {
  return std::string(VORB_BIN_DIR) + "/" + program;
}

std::vector<std::string> HundredNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%05d.txt", i * 655);
    names.push_back(name);
  }
  return names;
}

void MakeArchives() {
  const char* base = std::getenv("VORB_BENCH_DIR");
  std::string path = std::string(base ? base : "/tmp") + "/standins-bench-XXXXXX";
  g_folder = mkdtemp(path.data());
  std::fprintf(stderr, "Making the archives in %s ...\n", g_folder.c_str());
  // 65,535 small text members.
  Shell(
      "mkdir m && cd m && awk 'BEGIN { for (i = 0; i < 65535; i++) "
      "{ f = sprintf(\"f%05d.txt\", i); printf \"member %05d of the full archive\\n\", i > f; "
      "close(f) } }' && "
      "zip -q -r ../FULL.ZIP . && cd .. && rm -r m");
  // 500 MB: 63 members of 10.5 MB text made from random bytes (they deflate to about three
  // quarters).
  Shell(
      "mkdir b && cd b && for i in $(seq -w 1 63); do "
      "head -c 7800000 /dev/urandom | base64 > big$i.txt; done && "
      "zip -q -r ../BIG.ZIP . && cd .. && rm -r b");
  std::ofstream list(g_folder / "HUNDRED.LS$", std::ios::binary);
  for (const std::string& name : HundredNames()) list << name << "\r\n";
}

void ListFull_Pkzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) Run(Bin("pkzip"), {"-v", "FULL.ZIP"});
}
void ListFull_Unzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) Run("unzip", {"-v", "FULL.ZIP"});
}

void ExtractBig_Pkunzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(g_folder / "out");
    fs::create_directory(g_folder / "out");
    state.ResumeTiming();
    // The target is emptied before each run, so no question is asked.
    Run(Bin("pkunzip"), {"BIG.ZIP", "out"});
  }
}
void ExtractBig_Unzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(g_folder / "out");
    fs::create_directory(g_folder / "out");
    state.ResumeTiming();
    Run("unzip", {"-o", "-qq", "BIG.ZIP", "-d", "out"});
  }
}

void Extract100_Pkunzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(g_folder / "out");
    fs::create_directory(g_folder / "out");
    state.ResumeTiming();
    Run(Bin("pkunzip"), {"FULL.ZIP", "@HUNDRED.LS$", "out"});
  }
}
void Extract100_Unzip(benchmark::State& state) {
  ChildCpu cpu(state);
  std::vector<std::string> args = {"-o", "-qq", "FULL.ZIP"};
  for (const std::string& name : HundredNames()) args.push_back(name);
  args.push_back("-d");
  args.push_back("out");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(g_folder / "out");
    fs::create_directory(g_folder / "out");
    state.ResumeTiming();
    Run("unzip", args);
  }
}

void FreshCopy(benchmark::State& state) {
  state.PauseTiming();
  fs::copy_file(g_folder / "FULL.ZIP", g_folder / "COPY.ZIP", fs::copy_options::overwrite_existing);
  state.ResumeTiming();
}

void Delete100_Pkzip(benchmark::State& state) {
  ChildCpu cpu(state);
  for (auto _ : state) {
    FreshCopy(state);
    Run(Bin("pkzip"), {"-d", "COPY.ZIP", "@HUNDRED.LS$"});
  }
}
void Delete100_Zip(benchmark::State& state) {
  ChildCpu cpu(state);
  std::vector<std::string> args = {"-q", "-d", "COPY.ZIP"};
  for (const std::string& name : HundredNames()) args.push_back(name);
  for (auto _ : state) {
    FreshCopy(state);
    Run("zip", args);
  }
}

}  // namespace

BENCHMARK(ListFull_Pkzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(ListFull_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(ExtractBig_Pkunzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ExtractBig_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Extract100_Pkunzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Extract100_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Delete100_Pkzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Delete100_Zip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MakeArchives();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_folder);
  return 0;
}
