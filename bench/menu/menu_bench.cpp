// ScrollBarMenu on the headless PC over 65,535 items: drawing it, End, Home and a letter search
// that wraps, each beside the time to draw the whole screen once. Every menu run ends with Enter;
// the draw-only run is the base the others add to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/flexmenu.h"
#include "console/toolkit.h"
#include "platform/headless_pc.h"

namespace {

using platform::Key;

constexpr int kItems = 65535;

// "ITEM00001" ... with one "ZEBRA" just above the end, so that a Z typed on the last item
// searches on from item 1, returns to the top and rolls down again through the whole list.
const console::Table<std::string>& Items() {
  static const console::Table<std::string> items = [] {
    console::Table<std::string> table(kItems);
    char text[16];
    for (int i = 1; i <= kItems; ++i) {
      std::snprintf(text, sizeof text, "ITEM%05d", i);
      table[i] = text;
    }
    table[kItems - 1] = "ZEBRA    ";
    return table;
  }();
  return items;
}

void RunMenu(benchmark::State& state, std::initializer_list<Key> keys) {
  platform::HeadlessPc machine;
  platform::PcScope scope(machine.pc());
  console::Table<int> tags;
  for (auto _ : state) {
    for (Key key : keys) machine.keys().Type(key);
    machine.keys().Type(Key::Char('\r'));
    int top = 3, key = 0;
    int chosen = console::ScrollBarMenu(Items(), top, 20, 0x1F, 0x70, "FILES", tags, key);
    benchmark::DoNotOptimize(chosen);
  }
}

const Key kEnd = Key::Extended(platform::scan::kEnd);
const Key kHome = Key::Extended(platform::scan::kHome);

void BM_MenuDraw(benchmark::State& state) {
  RunMenu(state, {});
}
void BM_MenuDrawEnd(benchmark::State& state) {
  RunMenu(state, {kEnd});
}
void BM_MenuDrawEndHome(benchmark::State& state) {
  RunMenu(state, {kEnd, kHome});
}
// End, then Z: the search wraps, the list returns to the top and rolls down to ZEBRA.
void BM_MenuDrawEndWrappingSearch(benchmark::State& state) {
  RunMenu(state, {kEnd, Key::Char('Z')});
}

// The whole screen written once, 25 rows of 80 cells, changing every cell each time.
void BM_DrawWholeScreen(benchmark::State& state) {
  platform::HeadlessPc machine;
  platform::PcScope scope(machine.pc());
  std::string rows[2] = {std::string(80, 'A'), std::string(80, 'B')};
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    for (int row = 1; row <= 25; ++row) console::FastPrint(rows[flip], row, 1, 0x1F + flip);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_DrawWholeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuDrawEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuDrawEndHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuDrawEndWrappingSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
