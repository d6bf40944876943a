// Screen dumps decoded back into dots: every record of the shipped table
// prints the solution screen at its own resolution, in its place on the
// paper, with every ink where the screen has it and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>

#include "print/printer_commands.h"
#include "print/printer_decoders.h"
#include "print/print_support.h"
#include "print/dump_checks.h"
#include "support/recording_channel.h"

namespace tangra::print {
namespace {

using test::Decoded;
using test::DotPage;

constexpr int kMenuBarBottom = 12;
constexpr int kBackground = 15;

using test::ExpectedDump;
using test::ShippedRecord;
using test::kShipped;
using test::kInkOf;
using test::Language;
using test::decode;
using test::expect_upright;
using test::expect_page_shows;

class ShippedTable : public ::testing::TestWithParam<ShippedRecord> {};

TEST_P(ShippedTable, DumpOfSolutionScreenDecodesToTheScreen) {
  const ShippedRecord& r = GetParam();
  tangra::test::RecordingChannel channel;
  test::FakePorts ports;
  PrintContext pc(channel, ports, test::shipped_table_path());
  pc.settings.chosen_printer = r.number;
  pc.settings.left_margin = pc.settings.top_margin = 0.5f;
  struct NoDialogs : PrinterDialogs {
    int choose_from_list(std::string_view, const std::vector<std::string>&, int) override { return -1; }
    FormAnswer run_form(std::string_view, std::vector<FormField>&) override { return FormAnswer::Cancel; }
  } dialogs;
  const ui::Framebuffer& fb = test::solution_screen();
  ASSERT_TRUE(screen_dump(pc, dialogs, {&fb, kMenuBarBottom, kBackground})) << channel.messages().size();
  EXPECT_TRUE(channel.entries.empty());

  const PrinterParameters& p = pc.engine.parameters;
  const Decoded d = decode(r, p, ports.streams[0]);
  ASSERT_EQ(d.error, "") << "after " << (d.commands.empty() ? "" : d.commands.back());
  EXPECT_EQ(d.form_feeds, 1);
  EXPECT_EQ(d.resets, 2);  // at the start and at the end
  const ExpectedDump e = expect_upright(fb, p, 800, kMenuBarBottom + 3);
  EXPECT_EQ(e.columns, 8 * p.h_dpi);
  expect_page_shows(d.page, fb, e, p.h_dpi / 2, p.v_dpi / 2, r.colour);
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, ShippedTable, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return "printer_" + std::to_string(info.param.number); });

// Every screen colour goes to its ink on the colour printer, and an ink
// that no dot of a band uses is not selected for that band.
TEST(ColourDump, EachColourInItsInkAndUnusedInksSkipped) {
  ui::Framebuffer fb(160, 120);
  for (int c = 0; c < 16; ++c) fb.bar(c * 10, 0, c * 10 + 9, 59, c);
  fb.bar(0, 60, 159, 119, kBackground);
  fb.bar(0, 100, 9, 119, 1);  // only blue in the lower bands
  DumpEngine e;
  ASSERT_TRUE(load_printer(e, test::shipped_table_path(), 5, "LPT1"));
  std::vector<std::uint8_t> stream;
  test::MemoryDestination dest(stream);
  ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 159, 119, 200, 0, 0, 0}));
  const Decoded d = test::decode_escp(stream, 360, 180, 180);
  ASSERT_EQ(d.error, "");
  ExpectedDump x{720, 270, 0, 0, 160, 120};
  expect_page_shows(d.page, fb, x, 0, 0, true);
  // 270 rows make 12 bands of 24: the first 6 show all 16 colours (seven
  // inks: ink 7 is the paper), the next 3 only the paper colour, the last 3
  // blue on paper.
  int selections = 0, violet = 0;
  for (const auto& cmd : d.commands) {
    selections += cmd.rfind("ESC r ", 0) == 0;
    violet += cmd == "ESC r 3";
  }
  EXPECT_EQ(violet, 6 + 3);
  EXPECT_EQ(selections, 6 * 7 + 3 + 1);  // and the one that ends the graphics
}

// A record in a made-up command language that exercises the parts of the
// engine the shipped records leave alone: a graphics byte transform, an
// escape value, odd pins and dots per byte, and every value code.
//   start-pass: "G" columns(L) bytes(L) dots(H)   end-pass: "E"
std::string test_record(int pins, int per_byte, const std::string& transform) {
  return "printer Test\nnumber 9\npins " + std::to_string(pins) + "\ndots-per-byte " +
         std::to_string(per_byte) + "\ndpi 100 100\n" + transform +
         "\ninit \"I\"\nreset \"R\"\nstart-graphics \"S\"\nend-graphics \"Q\"\n"
         "start-pass \"G<CL><WL><PH>\"\nend-pass \"E\"\nform-feed \"F\"\nposition \"\"\nfinal \"Z\"\n";
}

struct Transform {
  int reverse = 0, shift = 0, or_mask = 0, offset = 0, escape = 0;
  std::string source() const {
    return "reverse " + std::to_string(reverse) + "\nshift " + std::to_string(shift) + "\nor-mask " +
           std::to_string(or_mask) + "\noffset " + std::to_string(offset) + "\nescape " + std::to_string(escape);
  }
  // Undoes the transform for a byte of per_byte data bits.
  std::uint8_t undo(std::uint8_t v, int per_byte) const {
    int b = (v - offset) & 0xFF;
    b >>= shift;
    b &= (1 << per_byte) - 1;
    if (reverse) {
      int r = 0;
      for (int i = 0; i < 8; ++i)
        if (b >> i & 1) r |= 0x80 >> i;
      b = r;
    }
    return static_cast<std::uint8_t>(b);
  }
};

// Reads the made-up language back: the passes with their values and
// bytes, every doubled escape value taken once.
struct TestPass {
  long columns, bytes, dots;
  std::vector<std::uint8_t> data;
};
std::vector<TestPass> read_test_stream(const std::vector<std::uint8_t>& s, const Transform& t, int per_byte,
                                       std::string& frame) {
  std::vector<TestPass> passes;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = static_cast<char>(s[i++]);
    if (c != 'G') {
      frame += c;
      continue;
    }
    TestPass p;
    p.columns = s[i] | s[i + 1] << 8;
    p.bytes = s[i + 2] | s[i + 3] << 8;
    p.dots = s[i + 4] << 8 | s[i + 5];
    i += 6;
    for (long k = 0; k < p.bytes; ++k) {
      const std::uint8_t v = s[i++];
      if (t.escape && v == t.escape) {
        EXPECT_EQ(s[i], v) << "escape value not doubled";
        ++i;
      }
      p.data.push_back(t.undo(v, per_byte));
    }
    EXPECT_EQ(s[i++], 'E');
    passes.push_back(std::move(p));
  }
  return passes;
}

// A chequered screen of 2x2-pixel squares: ink and paper in every byte.
ui::Framebuffer chequered(int w, int h) {
  ui::Framebuffer fb(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) fb.put_pixel(x, y, ((x / 2 + y / 2) % 2) ? 0 : kBackground);
  return fb;
}

ColourMap ink_but_background() {
  ColourMap m{};
  for (int c = 0; c < 16; ++c) m[c] = c != kBackground;
  return m;
}

struct PinCase {
  int pins, per_byte;
  Transform t;
};

class TestLanguage : public ::testing::TestWithParam<PinCase> {};

// Several pins: each column's pins packed first pin in the highest bit, the
// values C, W and P in every pass, and the bytes through the transform.
TEST_P(TestLanguage, BandsDecodeToTheScreen) {
  const PinCase& pc = GetParam();
  test::TempDir dir;
  test::write_bytes(dir.file("t.bin"), test::compile(test_record(pc.pins, pc.per_byte, pc.t.source())));
  DumpEngine e;
  ASSERT_TRUE(load_printer(e, dir.file("t.bin"), 9, "LPT1"));
  set_colour_map(e, ink_but_background());
  set_print_options(e, -1, -1, -1, 1, 1);
  const ui::Framebuffer fb = chequered(40, 30);
  std::vector<std::uint8_t> stream;
  test::MemoryDestination dest(stream);
  // 0.4 inch at 100 dpi: 40 columns, 30 rows (the screen's own 4:3).
  ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 39, 29, 40, 0, 0, 0}));
  std::string frame;
  const auto passes = read_test_stream(stream, pc.t, pc.per_byte, frame);
  EXPECT_EQ(frame, "ISQFRZ");
  const int column_bytes = (pc.pins + pc.per_byte - 1) / pc.per_byte;
  if (pc.pins == 1) {
    ASSERT_EQ(passes.size(), 30u);
    for (long r = 0; r < 30; ++r) {
      const TestPass& p = passes[r];
      EXPECT_EQ(p.columns, 40);
      EXPECT_EQ(p.bytes, (40 + 8) / pc.per_byte);
      EXPECT_EQ(p.dots, p.bytes * pc.per_byte);
      for (long c = 0; c < p.bytes * pc.per_byte; ++c) {
        const bool ink = c < 40 && fb.get_pixel(c, r) != kBackground;
        const int bit = pc.per_byte - 1 - c % pc.per_byte;
        EXPECT_EQ(bool(p.data[c / pc.per_byte] >> bit & 1), ink) << "row " << r << " dot " << c;
      }
    }
    return;
  }
  const std::size_t bands = (30 + pc.pins - 1) / pc.pins;
  ASSERT_EQ(passes.size(), bands);
  for (std::size_t band = 0; band < bands; ++band) {
    const TestPass& p = passes[band];
    EXPECT_EQ(p.columns, 40);
    EXPECT_EQ(p.bytes, 40 * column_bytes);
    EXPECT_EQ(p.dots, p.bytes * pc.per_byte / pc.pins);
    for (long c = 0; c < 40; ++c)
      for (int pin = 0; pin < pc.pins; ++pin) {
        const long r = static_cast<long>(band) * pc.pins + pin;
        const bool ink = r < 30 && fb.get_pixel(c, r) != kBackground;
        const std::uint8_t byte = p.data[c * column_bytes + pin / pc.per_byte];
        EXPECT_EQ(bool(byte >> (pc.per_byte - 1 - pin % pc.per_byte) & 1), ink)
            << "band " << band << " column " << c << " pin " << pin;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    PinsAndTransforms, TestLanguage,
    ::testing::Values(PinCase{8, 8, {}}, PinCase{8, 8, {1, 0, 0, 0, 0}},          // bit reversal
                      PinCase{7, 6, {0, 1, 1, 0x20, 0x21}},                        // shift, or, offset, escape
                      PinCase{24, 8, {0, 0, 0, 0, 0xFF}}, PinCase{9, 8, {}},       // full bytes doubled; odd pins
                      PinCase{1, 8, {}}, PinCase{1, 6, {0, 0, 0x40, 0, 0}},        // one pin
                      PinCase{1, 8, {1, 0, 0, 3, 0x03}}),                           // reversal, offset, escape
    [](const auto& info) {
      const PinCase& c = info.param;
      return std::to_string(c.pins) + "_pins_" + std::to_string(c.per_byte) + "_dots_case_" +
             std::to_string(info.index);
    });

// The picture turned a quarter turn: printer rows are screen columns from
// the right, and the dump width runs down the paper.
TEST(TurnedDump, ScreenColumnsFromTheRightBecomeRows) {
  test::TempDir dir;
  test::write_bytes(dir.file("t.bin"), test::compile(test_record(1, 8, "")));
  DumpEngine e;
  ASSERT_TRUE(load_printer(e, dir.file("t.bin"), 9, "LPT1"));
  set_colour_map(e, ink_but_background());
  set_print_options(e, 0, -1, -1, -1, -1);
  ui::Framebuffer fb(40, 30);
  fb.clear(kBackground);
  fb.bar(36, 0, 39, 9, 0);  // top right corner
  std::vector<std::uint8_t> stream;
  test::MemoryDestination dest(stream);
  ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 39, 29, 40, 0, 0, 0}));
  std::string frame;
  const auto rows = read_test_stream(stream, {}, 8, frame);
  ASSERT_EQ(rows.size(), 40u);  // the width: 0.4 inch down the paper
  EXPECT_EQ(rows[0].columns, 30);
  for (long r = 0; r < 40; ++r)
    for (long c = 0; c < 30; ++c) {
      const bool ink = fb.get_pixel(39 - r, c) != kBackground;
      EXPECT_EQ(bool(rows[r].data[c / 8] >> (7 - c % 8) & 1), ink) << r << "," << c;
    }
}

// Built-in patterns: colour c takes pattern 15 - c (descending) or c
// (ascending); row and column of the pattern follow the printer dot.
TEST(FillPatterns, BuiltInPatternsByColourInEitherOrder) {
  test::TempDir dir;
  test::write_bytes(dir.file("t.bin"), test::compile(test_record(8, 8, "")));
  const std::uint8_t pattern5[8] = {0x81, 0x42, 0x24, 0xff, 0x18, 0x24, 0x42, 0x81};
  for (bool ascending : {false, true}) {
    DumpEngine e;
    ASSERT_TRUE(load_printer(e, dir.file("t.bin"), 9, "LPT1"));
    set_print_options(e, -1, 1, ascending, -1, -1);
    ui::Framebuffer fb(16, 8);
    fb.clear(ascending ? 5 : 10);
    std::vector<std::uint8_t> stream;
    test::MemoryDestination dest(stream);
    ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 15, 7, 16, 8, 0, 0}));
    std::string frame;
    const auto bands = read_test_stream(stream, {}, 8, frame);
    ASSERT_EQ(bands.size(), 1u);
    for (int c = 0; c < 16; ++c)
      for (int pin = 0; pin < 8; ++pin)
        EXPECT_EQ(bool(bands[0].data[c] >> (7 - pin) & 1), bool(pattern5[pin] >> (7 - c % 8) & 1))
            << (ascending ? "ascending " : "descending ") << c << "," << pin;
  }
}

// The default colour map prints every colour but 0, white included.
TEST(FillPatterns, DefaultColourMapInksEveryColourButZero) {
  test::TempDir dir;
  test::write_bytes(dir.file("t.bin"), test::compile(test_record(8, 8, "")));
  DumpEngine e;
  ASSERT_TRUE(load_printer(e, dir.file("t.bin"), 9, "LPT1"));
  ui::Framebuffer fb(16, 8);
  for (int c = 0; c < 16; ++c) fb.bar(c, 0, c, 7, c);
  std::vector<std::uint8_t> stream;
  test::MemoryDestination dest(stream);
  ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 15, 7, 16, 8, 0, 0}));
  std::string frame;
  const auto bands = read_test_stream(stream, {}, 8, frame);
  ASSERT_EQ(bands.size(), 1u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(bands[0].data[c], c == 0 ? 0x00 : 0xFF) << c;
}

// A printer row that shows the same screen row as the one before sends
// the same bytes again.
TEST(SinglePin, RepeatedScreenRowSendsTheSameBytes) {
  test::TempDir dir;
  test::write_bytes(dir.file("t.bin"), test::compile(test_record(1, 8, "")));
  DumpEngine e;
  ASSERT_TRUE(load_printer(e, dir.file("t.bin"), 9, "LPT1"));
  set_colour_map(e, ink_but_background());
  const ui::Framebuffer fb = chequered(10, 4);
  std::vector<std::uint8_t> stream;
  test::MemoryDestination dest(stream);
  // 3 printer rows a screen row.
  ASSERT_TRUE(dump_rectangle(e, fb, dest, {0, 0, 9, 3, 30, 12, 0, 0}));
  std::string frame;
  const auto rows = read_test_stream(stream, {}, 8, frame);
  ASSERT_EQ(rows.size(), 12u);
  for (int r = 0; r < 12; ++r) EXPECT_EQ(rows[r].data, rows[r / 3 * 3].data) << r;
  EXPECT_NE(rows[0].data, rows[6].data);
}

}  // namespace
}  // namespace tangra::print
