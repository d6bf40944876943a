/*
 * Checks the GEM font parser, the table of font handles, text drawing and the lookup of data
 * files. Most tests start from one tiny font image built in memory, which they parse directly or
 * write to a temporary file for FontTable to load. Tests that need another shape patch header
 * fields of that image before parsing, so its byte layout is what they share. Expected widths and
 * pixel counts follow from its glyph widths 3, 0 and 5.
 */
#include "ui/font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace tangra {
namespace {

// A hand-built font: codes 'A' (3 wide), 'B' (0 wide), 'C' (5 wide) and
// ' ' is outside it; 4 rows; form width 1 byte. Row r of 'A' is the bit
// pattern r + 1 in its three columns, 'C' is solid.
struct TinyFont {
  static constexpr std::size_t kTable = 84;
  // The header fills bytes 0 to 83. Four two-byte offsets follow at 84, which puts the bitmap at
  // 92, and four rows of one byte end the file at 96. The damage cases below rely on these limits.
  static constexpr std::size_t kBitmap = kTable + 2 * 4;
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kBitmap + 4, 0);

  // Stores the low byte first, so 0x0143 becomes 43 01. It writes into bytes directly, so the
  // buffer must still have its full length when this is called.
  void put16(std::size_t at, unsigned v) {
    bytes[at] = static_cast<std::uint8_t>(v);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  // Low word first, which together with put16 gives a little-endian 32-bit value.
  void put32(std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  }
  TinyFont() {
    put16(36, 'A');
    put16(38, 'C');
    put16(42, 3);
    put16(46, 1);
    put16(52, 5);
    put16(60, 1);
    put32(72, kTable);
    put32(76, kBitmap);
    put16(80, 1);
    put16(82, 4);
    // Bit columns where the glyphs start, plus one closing entry. A width is the difference of two
    // neighbours: 'A' 3 - 0 = 3, 'B' 3 - 3 = 0, 'C' 8 - 3 = 5. Three glyphs therefore need four
    // offsets.
    const unsigned offsets[] = {0, 3, 3, 8};
    for (int i = 0; i < 4; ++i) put16(kTable + 2 * i, offsets[i]);
    // The top three bits belong to 'A' and the low five to 'C'. Row 0 is 0x3F, or 001 11111, and
    // row 3 is 0x9F, or 100 11111.
    for (int r = 0; r < 4; ++r) bytes[kBitmap + r] = static_cast<std::uint8_t>(((r + 1) << 5) | 0x1F);
  }
  std::unique_ptr<Font> parse() const { return parse_gem_font(bytes.data(), bytes.size()); }
};

// Each test process writes its own files: tests may run in parallel.
std::string write_temp(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // caller can open the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

TEST(GemFont, ParsesAHandBuiltFont) {
  const auto f = TinyFont().parse();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->lowest, 'A');
  EXPECT_EQ(f->highest, 'C');
  EXPECT_EQ(f->ascent, 3);
  EXPECT_EQ(f->descent, 1);
  EXPECT_EQ(f->max_cell_width, 5);
  EXPECT_EQ(f->height, 4);
  EXPECT_EQ(f->glyph_width('A'), 3);
  EXPECT_EQ(f->glyph_width('B'), 0);
  EXPECT_EQ(f->glyph_width('C'), 5);
  EXPECT_EQ(f->glyph_width('@'), 0);
  EXPECT_EQ(f->glyph_width('D'), 0);
  // Most significant bit first: row 0 of 'A' is 001, row 3 is 100.
  EXPECT_FALSE(f->glyph_pixel('A', 0, 0));
  EXPECT_TRUE(f->glyph_pixel('A', 2, 0));
  EXPECT_TRUE(f->glyph_pixel('A', 0, 3));
  EXPECT_FALSE(f->glyph_pixel('A', 2, 3));
  EXPECT_TRUE(f->glyph_pixel('C', 4, 3));
  EXPECT_FALSE(f->glyph_pixel('C', 5, 0));   // outside the glyph
  EXPECT_FALSE(f->glyph_pixel('C', 0, 4));   // below the form
  EXPECT_FALSE(f->glyph_pixel('D', 0, 0));
}

// A default Font has no offsets and no bitmap, whatever highest and height claim. The accessors
// must check the vectors themselves and not trust the header fields.
TEST(GemFont, AFontFilledByHandWithoutDataIsEmpty) {
  Font f;
  f.highest = 10;
  f.height = 3;
  f.form_width = 1;
  EXPECT_EQ(f.glyph_width(0), 0);
  EXPECT_FALSE(f.glyph_pixel(0, 0, 0));
  f.offsets = {0, 8};  // glyph 0 present in the offsets, bitmap missing
  EXPECT_EQ(f.glyph_width(0), 8);
  EXPECT_FALSE(f.glyph_pixel(0, 7, 2));
  // The width of glyph 1 needs a third offset, which is absent, so it is 0 although highest is 10.
  EXPECT_EQ(f.glyph_width(1), 0);
}

// Damages one thing per row and expects a null result. The limits are tight: a bitmap at 93 would
// end at 97 in a file of 96 bytes, a table at 90 would end at 98, and highest 'Z' would need 27
// offsets, or 54 bytes from 84 on. In the offset rows, 2 follows 3, and 9 exceeds the 8 columns of
// a one-byte form.
TEST(GemFont, CorruptFilesAreRefused) {
  const TinyFont good;
  const std::size_t size = good.bytes.size();
  struct Case {
    const char* what;
    std::function<void(TinyFont&)> damage;
    std::size_t keep;  // bytes kept of the file
  };
  const Case cases[] = {
      {"empty file", [](TinyFont&) {}, 0},
      {"header cut at 36", [](TinyFont&) {}, 36},
      {"header one byte short", [](TinyFont&) {}, 83},
      {"offset table cut", [](TinyFont&) {}, TinyFont::kTable + 5},
      {"bitmap cut", [](TinyFont&) {}, size - 1},
      {"highest below lowest", [](TinyFont& f) { f.put16(38, '@'); }, size},
      {"highest past the table", [](TinyFont& f) { f.put16(38, 'Z'); }, size},
      {"huge code range", [](TinyFont& f) { f.put16(36, 0), f.put16(38, 0xFFFF); }, size},
      {"offset table outside the file", [](TinyFont& f) { f.put32(72, 0xFFFFFFF0u); }, size},
      {"offset table at the end", [](TinyFont& f) { f.put32(72, static_cast<std::uint32_t>(f.bytes.size()) - 6); },
       size},
      {"bitmap outside the file", [](TinyFont& f) { f.put32(76, 0x7FFFFFFFu); }, size},
      {"bitmap one byte late", [](TinyFont& f) { f.put32(76, TinyFont::kBitmap + 1); }, size},
      {"offsets not increasing", [](TinyFont& f) { f.put16(TinyFont::kTable + 4, 2); }, size},
      {"offset past the form", [](TinyFont& f) { f.put16(TinyFont::kTable + 6, 9); }, size},
      {"form width 0", [](TinyFont& f) { f.put16(80, 0); }, size},
      {"form width huge", [](TinyFont& f) { f.put16(80, 0xFFFF); }, size},
      {"form height 0", [](TinyFont& f) { f.put16(82, 0); }, size},
      {"form height huge", [](TinyFont& f) { f.put16(82, 0xFFFF); }, size},
  };
  for (const Case& c : cases) {
    TinyFont f;
    // Damage first, cut afterwards: the patches index the full buffer and would run past the end
    // of a shortened one.
    c.damage(f);
    f.bytes.resize(c.keep);
    EXPECT_EQ(parse_gem_font(f.bytes.data(), f.bytes.size()), nullptr) << c.what;
  }
  EXPECT_EQ(parse_gem_font(nullptr, 100), nullptr);
  // Boundary rows: the last offset exactly at form width * 8, extra bytes
  // after the bitmap.
  TinyFont edge;
  edge.put16(TinyFont::kTable + 6, 8);
  edge.bytes.push_back(0);
  EXPECT_NE(edge.parse(), nullptr);
}

// Handles 3 to 31 make 29 loads, after which load answers 0. A released handle is given out again,
// and releasing 0 empties the whole table, so the next load starts from the first handle.
TEST(FontTable, HandlesFromThreeToThirtyOne) {
  const std::string path = write_temp("tangra_tiny.fnt", TinyFont().bytes);
  FontTable table;
  EXPECT_EQ(table.load(path + ".missing"), 0);
  std::vector<int> handles;
  for (int i = 0; i < 29; ++i) handles.push_back(table.load(path));
  EXPECT_EQ(handles.front(), kFirstFontHandle);
  EXPECT_EQ(handles.back(), kLastFontHandle);
  EXPECT_EQ(table.load(path), 0);  // no handle free
  table.release(7);
  EXPECT_EQ(table.get(7), nullptr);
  EXPECT_EQ(table.load(path), 7);
  table.release(0);
  for (int h = kFirstFontHandle; h <= kLastFontHandle; ++h) EXPECT_EQ(table.get(h), nullptr) << h;
  EXPECT_EQ(table.load(path), kFirstFontHandle);
  table.release(99);  // no such handle: nothing happens
  EXPECT_EQ(table.get(99), nullptr);
  EXPECT_EQ(table.height(99), 0);

  // 50 bytes end inside the 84-byte header, so the load through a file fails just as the parser
  // does.
  TinyFont cut;
  cut.bytes.resize(50);
  EXPECT_EQ(table.load(write_temp("tangra_cut.fnt", cut.bytes)), 0);
}

// What cannot be opened, and what opens but is no font, are told apart;
// a FIFO or a directory is refused without being opened (a FIFO would hang).
TEST(FontTable, FaultsSayWhyAFontDidNotLoad) {
  const std::string good = write_temp("tangra_fault_good.fnt", TinyFont().bytes);
  TinyFont cut;
  cut.bytes.resize(50);
  const std::string fifo = good + ".fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit. The file opens, so the fault expected is Corrupt and not CannotOpen.
  std::vector<std::uint8_t> huge(kMaxFontFileSize + 1, 0);
  struct Row {
    std::string path;
    FontFault fault;
  } rows[] = {
      {good, FontFault::None},
      {good + ".missing", FontFault::CannotOpen},
      {fifo, FontFault::CannotOpen},
      {std::filesystem::temp_directory_path().string(), FontFault::CannotOpen},
      {write_temp("tangra_fault_cut.fnt", cut.bytes), FontFault::Corrupt},
      {write_temp("tangra_fault_huge.fnt", huge), FontFault::Corrupt},
  };
  for (const Row& row : rows) {
    FontTable table;
    // Starts at a value that no row expects, so a load that forgot to set the fault would be
    // noticed, on success too.
    FontFault fault = FontFault::NoHandle;
    const int handle = table.load(row.path, fault);
    EXPECT_EQ(fault, row.fault) << row.path;
    EXPECT_EQ(handle != 0, row.fault == FontFault::None) << row.path;
  }
  std::remove(fifo.c_str());
  // Remove just the files written here. The row with the temporary folder itself does not carry
  // the prefix and must be left alone.
  for (const Row& row : rows)
    if (row.path.find("tangra_fault_") != std::string::npos) std::remove(row.path.c_str());
}

TEST(FontTable, TextWidthAddsTheGlyphsInsideTheFont) {
  FontTable table;
  const int h = table.load(write_temp("tangra_tiny.fnt", TinyFont().bytes));
  ASSERT_NE(h, 0);
  // "CCA" is 5 + 5 + 3 = 13, and in "A A" the space is outside the font and adds nothing. The
  // literal "\xFF" "C" is split because the hex escape would otherwise take the C as another
  // digit; byte 0xFF also adds nothing.
  const struct {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"A", 3}, {"ABC", 8}, {"CCA", 13}, {"xyz @D", 0}, {"A A", 6}, {"\xFF" "C", 5}};
  for (const auto& c : cases) EXPECT_EQ(table.text_width(h, c.text), c.width) << c.text;
  EXPECT_EQ(table.text_width(0, "A"), 0);
  EXPECT_EQ(table.height(h), 4);
}

// Loads the same font into every handle, then reads metrics at both ends of the recorded range.
// Handle 31 holds a font, yet its metrics stay zero because it lies above the limit.
TEST(FontTable, MetricsAreRecordedUpToHandle29) {
  // Glyphs 0-15 with widths 1..16, so every metric names its glyph.
  std::vector<std::uint8_t> b(84 + 2 * 17 + 17 * 2, 0);
  auto put16 = [&](std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(38, 15);
  put16(72, 84);
  put16(76, 84 + 34);
  put16(80, 17);
  put16(82, 2);
  // x runs through the sums 0, 1, 3, 6 up to 136, so glyph i is i + 1 columns wide. The last
  // value, 136, is exactly 17 bytes of 8 bits, the form width set above.
  unsigned x = 0;
  for (int i = 0; i <= 16; ++i) {
    put16(84 + 2 * i, x);
    x += static_cast<unsigned>(i + 1);
  }
  const std::string path = write_temp("tangra_widths.fnt", b);
  FontTable table;
  int h = 0;
  for (int i = kFirstFontHandle; i <= kLastFontHandle; ++i) h = table.load(path);
  ASSERT_EQ(h, kLastFontHandle);
  const FontMetrics m = table.metrics(kFirstFontHandle);
  EXPECT_EQ(m.h, 2);
  EXPECT_EQ(m.w1, 2);
  EXPECT_EQ(m.w4, 5);
  EXPECT_EQ(m.w10, 11);
  EXPECT_EQ(m.w11, 12);
  EXPECT_EQ(m.w12, 13);
  EXPECT_EQ(m.w14, 15);
  EXPECT_EQ(m.w15, 16);
  FontMetrics out;
  EXPECT_TRUE(table.record_metrics(kMaxMetricsHandle, out));
  out = FontMetrics{};
  EXPECT_FALSE(table.record_metrics(kMaxMetricsHandle + 1, out));  // "font handle too big"
  EXPECT_EQ(out.h, 0);
  EXPECT_EQ(table.metrics(kLastFontHandle).h, 0);
  // An empty handle is refused even though its number is within the range.
  table.release(5);
  EXPECT_FALSE(table.record_metrics(5, out));
}

// Rows of the framebuffer that hold any pixel of the colour.
std::vector<int> inked_rows(const ui::Framebuffer& fb, int colour) {
  std::vector<int> rows;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.get_pixel(x, y) == colour) {
        rows.push_back(y);
        // One hit is enough: each row is listed once and in rising order, so front and back are
        // the top and bottom inked rows.
        break;
      }
  return rows;
}

TEST(DrawText, CellIsCentredOnY) {
  // Solid glyph 'C' in fonts of height 4 and 5: the cell's top row is at
  // y - h/2 (rounded towards zero).
  const struct {
    // Height 5 at y 10 gives 10 - 5/2 = 8. Height 4 at y 1 gives -1, so the first row is cut off
    // by the screen and rows 0 to 2 remain.
    int height, y, top;
  } cases[] = {{4, 10, 8}, {5, 10, 8}, {5, 2, 0}, {4, 1, -1}};
  for (const auto& c : cases) {
    TinyFont tf;
    tf.put16(82, static_cast<unsigned>(c.height));
    // The form height and the bitmap length must agree. Height 5 needs a fifth byte, and 0xFF
    // keeps 'C' solid in that row.
    tf.bytes.resize(TinyFont::kBitmap + c.height, 0xFF);
    const auto f = tf.parse();
    ASSERT_NE(f, nullptr);
    ui::Framebuffer fb(20, 20);
    // The return value is the x after the last glyph: 3 + 5 = 8. Columns 3 to 7 are inked, as the
    // pixel checks below confirm.
    EXPECT_EQ(draw_text(fb, 3, c.y, *f, 9, "C"), 8);
    const std::vector<int> rows = inked_rows(fb, 9);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), std::max(c.top, 0)) << c.height << " " << c.y;
    EXPECT_EQ(rows.back(), c.top + c.height - 1);
    EXPECT_EQ(fb.get_pixel(2, c.y), 0);
    EXPECT_EQ(fb.get_pixel(3, c.y), 9);
    EXPECT_EQ(fb.get_pixel(7, c.y), 9);
    EXPECT_EQ(fb.get_pixel(8, c.y), 0);
  }
}

// A max_chars of -1 means no limit. Moving the code range gives the space the 3 columns of 'A' and
// the quote the 5 solid columns of 'C', so a quote inks 5 * 4 = 20 pixels. The space advances by 3
// but inks nothing, although its bitmap has bits set. Quote, space, quote ends at 10 + 5 + 3 + 5 =
// 23.
TEST(DrawText, SkipsCharactersOutsideAndStopsAtMaxChars) {
  TinyFont tf;
  tf.put16(36, ' ');  // make the space part of the font: codes ' ' .. '"'
  tf.put16(38, '"');
  const auto f = tf.parse();
  ASSERT_NE(f, nullptr);
  const struct {
    const char* text;
    int max_chars, end_x, inked;
  } cases[] = {
      {"", -1, 10, 0},       {"\"", -1, 15, 20},  {"xyz", -1, 10, 0},  {" ", -1, 13, 0},
      {"\" \"", -1, 23, 40}, {"\" \"", 1, 15, 20}, {"\" \"", 2, 18, 20}, {"\"\"", 0, 10, 0},
  };
  for (const auto& c : cases) {
    ui::Framebuffer fb(40, 10);
    EXPECT_EQ(draw_text(fb, 10, 5, *f, 4, c.text, c.max_chars), c.end_x) << c.text << " " << c.max_chars;
    int inked = 0;
    for (std::uint8_t p : fb.pixels()) inked += p == 4;
    EXPECT_EQ(inked, c.inked) << c.text << " " << c.max_chars;
  }
}

TEST(DataPath, EnvironmentOverridesTheBuiltInFolder) {
  const char* saved = std::getenv("TANGRA_DATA");
  // Copied into a string because the pointer from getenv may become invalid once the environment
  // is changed below.
  const std::string saved_value = saved ? saved : "";
  unsetenv("TANGRA_DATA");
  const std::string built_in = data_path("MEDIUM.FNT");
  EXPECT_TRUE(built_in.ends_with("/MEDIUM.FNT")) << built_in;
  setenv("TANGRA_DATA", "/some/where", 1);
  EXPECT_EQ(data_path("ICON2"), "/some/where/ICON2");
  // A trailing slash must not be doubled when the name is appended.
  setenv("TANGRA_DATA", "/other/", 1);
  EXPECT_EQ(data_path("ICON2"), "/other/ICON2");
  setenv("TANGRA_DATA", "", 1);
  EXPECT_EQ(data_path("MEDIUM.FNT"), built_in);
  if (saved)
    setenv("TANGRA_DATA", saved_value.c_str(), 1);
  else
    unsetenv("TANGRA_DATA");
}

}  // namespace
}  // namespace tangra
