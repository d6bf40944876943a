// The font files shipped in data/: they load, and the glyphs the maths
// layout builds from pieces agree with the widths it reads as parameters.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/font.h"
#include "ui/icon_codes.h"

namespace tangra {
namespace {

constexpr const char* kMathsFonts[] = {"MEDIUM.FNT", "SMALL.FNT", "LARGE.FNT", "TINY.FNT"};

class ShippedFonts : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv("TANGRA_DATA")) {
      saved_ = env;
      had_ = true;
    }
    unsetenv("TANGRA_DATA");
  }
  void TearDown() override {
    if (had_) setenv("TANGRA_DATA", saved_.c_str(), 1);
  }
  const Font& load(const char* name) {
    const int h = table_.load(data_path(name));
    EXPECT_NE(h, 0) << name;
    static const Font empty{};
    return h ? *table_.get(h) : empty;
  }
  bool has_ink(const Font& f, int code) {
    for (int r = 0; r < f.height; ++r)
      for (int c = 0; c < f.glyph_width(code); ++c)
        if (f.glyph_pixel(code, c, r)) return true;
    return false;
  }
  // Whether exactly the columns [first, last] are set in the row.
  bool row_is(const Font& f, int code, int row, int first, int last) {
    for (int c = 0; c < f.glyph_width(code); ++c)
      if (f.glyph_pixel(code, c, row) != (c >= first && c <= last)) return false;
    return true;
  }

  FontTable table_;
  std::string saved_;
  bool had_ = false;
};

TEST_F(ShippedFonts, MathsFontsHaveTheSpecialGlyphs) {
  for (const char* name : kMathsFonts) {
    SCOPED_TRACE(name);
    const Font& f = load(name);
    ASSERT_GT(f.height, 0);
    for (int code : {1, 2, 4, 5, 6, 7, 126, 128, 129, 130, int{'x'}, int{'('}, int{'0'}}) {
      EXPECT_GT(f.glyph_width(code), 0) << code;
      EXPECT_TRUE(has_ink(f, code)) << code;
    }
    for (int code : {10, 11, 12, 14, 15}) EXPECT_FALSE(has_ink(f, code)) << code;
    EXPECT_GE(f.glyph_width(11), 1);  // a modulus bar needs room
    EXPECT_GE(f.glyph_width(15), 1);  // an overbar of w15 + 1 rows
    EXPECT_GT(f.glyph_width(' '), 0);
    EXPECT_FALSE(has_ink(f, ' '));
    EXPECT_EQ(f.glyph_width(4), f.glyph_width(6));
  }
}

// The bars the layout draws continue the pieces: the columns of the bar and
// of the piece's stem where they meet must be the same.
TEST_F(ShippedFonts, PiecesMeetTheLayoutsBars) {
  for (const char* name : kMathsFonts) {
    SCOPED_TRACE(name);
    const Font& f = load(name);
    const int h = f.height, last = h - 1;
    const int w1 = f.glyph_width(1), w4 = f.glyph_width(4), w10 = f.glyph_width(10), w11 = f.glyph_width(11),
              w12 = f.glyph_width(12), w14 = f.glyph_width(14), w15 = f.glyph_width(15),
              w128 = f.glyph_width(128);
    EXPECT_TRUE(row_is(f, 4, last, w12, w12 + w11));  // left bracket: bar below the top piece
    EXPECT_TRUE(row_is(f, 5, 0, w12, w12 + w11));     // ... and above the bottom piece
    EXPECT_TRUE(row_is(f, 6, last, w4 - w12 - w11 - 1, w4 - w12 - 1));
    EXPECT_TRUE(row_is(f, 7, 0, w4 - w12 - w11 - 1, w4 - w12 - 1));
    const int stem = w1 / 2 - w10 / 2 - 1;
    EXPECT_TRUE(row_is(f, 1, last, stem, stem + w10));  // integral
    EXPECT_TRUE(row_is(f, 2, 0, stem, stem + w10));
    const int root_stem = w128 - w14 - w15 - 1;
    EXPECT_TRUE(row_is(f, 128, 0, root_stem, root_stem + w15));  // radical up to the overbar
  }
}

TEST_F(ShippedFonts, SizesOfTheFonts) {
  const int medium = load("MEDIUM.FNT").height, small = load("SMALL.FNT").height;
  const int large = load("LARGE.FNT").height, tiny = load("TINY.FNT").height;
  EXPECT_GT(medium, small);  // the start-up main font is higher than the power font
  EXPECT_GE(medium, 14);
  EXPECT_LE(medium, 16);
  EXPECT_GE(small, 10);
  EXPECT_LE(small, 11);
  EXPECT_GT(large, medium);
  EXPECT_LT(tiny, small);
}

TEST_F(ShippedFonts, SymbolFontHasTheSymbols) {
  const Font& f = load("ICON2");
  for (int code : {icon::kIntegral, icon::kDefiniteIntegral, icon::kDerivative, icon::kSquareRoot,
                   icon::kCubeRoot, icon::kPi, icon::kOneHalf, icon::kOneThird, icon::kOneQuarter,
                   icon::kOneFifth, icon::kOneSixth, icon::kArrowUp, icon::kArrowDown, icon::kArrowLeft,
                   icon::kArrowRight, icon::kCloseBox, icon::kCheckMark, int{'A'}, int{'z'}}) {
    EXPECT_GT(f.glyph_width(code), 0) << code;
    EXPECT_TRUE(has_ink(f, code)) << code;
  }
}

}  // namespace
}  // namespace tangra
