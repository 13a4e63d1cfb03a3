// CountFiles + ListFiles over 20,000 host files: half short 8.3 names, half long names with blanks
// that need aliases, every tenth a .zip. The folder is made once under $TMPDIR and removed at the
// end; `ls -f <folder> | wc -l` on the same folder is the host's own figure to compare with (the
// folder's path is printed on stderr and kept when VORB_KEEP_BENCH_FOLDER is set).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "console/disk_operations.h"
#include "platform/dos_file_system.h"
#include "platform/headless_pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20000;

struct Folder {
  std::string path;
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorb-listing-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) std::abort();
    for (int i = 0; i < kFiles; ++i) {
      std::string extension = i % 10 == 0 ? ".zip" : ".txt";
      std::string name = i % 2 == 0 ? "f" + std::to_string(i) + extension
                                    : "A long file name number " + std::to_string(i) + extension;
      std::ofstream(path + "/" + name) << i;
    }
    std::cerr << "listing folder: " << path << "\n";
  }
  ~Folder() {
    if (!std::getenv("VORB_KEEP_BENCH_FOLDER")) fs::remove_all(path);
  }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void ListPattern(benchmark::State& state, const char* pattern) {
  fs::current_path(TheFolder().path);
  platform::HeadlessPc machine;
  platform::DosFileSystem dos;
  machine.pc().dos = &dos;
  platform::PcScope scope(machine.pc());
  int count = 0;
  for (auto _ : state) {
    count = console::CountFiles(pattern);
    console::Table<std::string> names(count);
    benchmark::DoNotOptimize(console::ListFiles(pattern, names));
  }
  state.counters["files"] = count;
}

void BM_CountAndListAllFiles(benchmark::State& state) {
  ListPattern(state, "*.*");
}
void BM_CountAndListZipFiles(benchmark::State& state) {
  ListPattern(state, "*.ZIP");
}

BENCHMARK(BM_CountAndListAllFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAndListZipFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
