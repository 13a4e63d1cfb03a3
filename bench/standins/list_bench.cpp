// LIST on a 100 MB file: reading it, cutting it into lines once, and drawing the first and the
// last page, in-process on the headless PC's video memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "list_viewer.h"
#include "platform/key.h"
#include "platform/video_memory.h"
#include "text_document.h"

namespace {

const std::string& HundredMegabytes() {
  static const std::string text = [] {
    std::string bytes;
    bytes.reserve(100'000'000);
    char line[96];
    for (int i = 0; bytes.size() < 100'000'000; ++i) {
      std::snprintf(line, sizeof line, "%08d\tline of a large text file, with a tab before it\r\n",
                    i);
      bytes += line;
    }
    return bytes;
  }();
  return text;
}

void ListOpenAndFirstPage(benchmark::State& state) {
  const std::string& bytes = HundredMegabytes();
  platform::VideoMemory video;
  for (auto _ : state) {
    outside::TextDocument document(bytes);
    outside::ListViewer viewer(document, "C:\\BIG.TXT");
    viewer.Draw(video);
    benchmark::DoNotOptimize(video.cells().data());
  }
}

void ListEndPage(benchmark::State& state) {
  outside::TextDocument document(HundredMegabytes());
  platform::VideoMemory video;
  for (auto _ : state) {
    outside::ListViewer viewer(document, "C:\\BIG.TXT");
    viewer.Handle(platform::Key::Extended(platform::scan::kEnd));
    viewer.Draw(video);
    benchmark::DoNotOptimize(video.cells().data());
  }
}

}  // namespace

BENCHMARK(ListOpenAndFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ListEndPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
