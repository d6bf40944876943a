// The screen dump: a full 640x350 screen, 8 inches wide, through the
// shipped records, into a port that only counts the bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "print/dump_engine.h"
#include "ui/data_files.h"

namespace {

using namespace tangra;
using namespace tangra::print;

class CountingDestination : public platform::PrinterDestination {
 public:
  std::size_t write(const std::uint8_t*, std::size_t count) override {
    total += count;
    return count;
  }
  bool finish() override { return true; }
  std::size_t total = 0;
};

// A screen like a solution screen: paper with lines of ink.
tangra::ui::Framebuffer busy_screen() {
  tangra::ui::Framebuffer fb(640, 350);
  fb.clear(15);
  for (int y = 20; y < 340; y += 14)
    for (int x = 10; x < 630; ++x)
      for (int k = 0; k < 9; ++k)
        if ((x * 7 + k * 13 + y) % 5 < 2) fb.put_pixel(x, y + k, (x / 80) % 2);
  return fb;
}

void dump_record(benchmark::State& state, int number) {
  DumpEngine e;
  if (!load_printer(e, tangra::data_path(kPrinterTableFile), number, "LPT1")) {
    state.SkipWithError("cannot load the printer record");
    return;
  }
  ColourMap map{};
  for (int c = 0; c < 15; ++c) map[c] = 1;
  set_colour_map(e, map);
  const tangra::ui::Framebuffer fb = busy_screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingDestination out;
    benchmark::DoNotOptimize(dump_rectangle(e, fb, out, {0, 0, 639, 349, 800, 0, 0, 0}));
    bytes = out.total;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Dump24PinHigh(benchmark::State& state) { dump_record(state, 4); }
void BM_Dump9PinDraft(benchmark::State& state) { dump_record(state, 1); }
void BM_DumpColour(benchmark::State& state) { dump_record(state, 5); }
void BM_DumpPcl600(benchmark::State& state) { dump_record(state, 7); }

BENCHMARK(BM_Dump24PinHigh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dump9PinDraft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpPcl600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
