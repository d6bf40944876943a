// Interprets an arbitrary printer record through the dump engine: the
// first bytes choose the options, size, margins and the screen, the rest is
// the record (a 44-byte header and its data block). Every parameter and
// control sequence the record holds is run on a small screen; nothing may
// read outside the record or the screen, divide by zero or run away.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "print/dump_engine.h"

namespace {

using namespace tangra;
using namespace tangra::print;

constexpr std::size_t kSettingsBytes = 8;

// Counts the stream; fails after a number of bytes when asked to.
class CountingDestination : public platform::PrinterDestination {
 public:
  explicit CountingDestination(std::size_t limit) : left_(limit) {}
  std::size_t write(const std::uint8_t*, std::size_t count) override {
    const std::size_t n = count < left_ ? count : left_;
    left_ -= n;
    total += n;
    return n;
  }
  bool finish() override { return true; }
  std::size_t total = 0;

 private:
  std::size_t left_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSettingsBytes + 28) return 0;
  const std::uint8_t* settings = data;
  const std::uint8_t* record = data + kSettingsBytes;
  const std::size_t record_size = size - kSettingsBytes;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(record), record_size, "rb");
  if (!f) return 0;
  DumpEngine e;
  const int number = static_cast<std::int16_t>(record[26] | record[27] << 8);
  const bool loaded = load_printer(e, f, number, "LPT1");
  std::fclose(f);
  if (!loaded) return 0;
  // Resolutions are cut to a few hundred dots per inch so that a run stays
  // short; the size of a dump is tested elsewhere.
  e.parameters.h_dpi %= 2000;
  e.parameters.v_dpi %= 2000;

  const int o = settings[0];
  set_print_options(e, o & 1, o & 2, o & 4, o & 8, o & 16);
  ColourMap map{};
  for (int c = 0; c < 16; ++c) map[c] = (settings[1] + c) & 1;
  set_colour_map(e, map);

  tangra::ui::Framebuffer screen(32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) screen.put_pixel(x, y, (x * settings[2] + y * 7 + x * y) & 15);
  DumpArea area;
  area.x1 = settings[3] % 40 - 4;
  area.y1 = 30 - settings[3] % 36;
  area.x2 = 35;
  area.y2 = -2;
  area.width = 1 + settings[4] % 4;
  area.height = (o & 32) ? 1 + settings[5] % 4 : 0;
  area.left = static_cast<std::int8_t>(settings[5]);
  area.top = static_cast<std::int8_t>(settings[6]);
  CountingDestination out(settings[7] == 0xFF ? 100 : static_cast<std::size_t>(-1));
  const bool ok = dump_rectangle(e, screen, out, area);
  return ok && e.last_error != 0;
}
