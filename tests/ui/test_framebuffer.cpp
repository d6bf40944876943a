/*
 * Checks the 16-colour framebuffer: clipping to the view, line drawing, saving and restoring
 * areas, the tables of video modes and colours, and PNG output. The tests draw into small buffers
 * and then read the pixels back, either by counting one colour or by comparing with a copy taken
 * before. Reading pixels, saving and restoring work on the whole screen, while drawing obeys the
 * view, so the order of set_view and drawing calls matters.
 */
#include "ui/framebuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#ifdef TANGRA_HAVE_PNG
#include <png.h>
#endif

namespace tangra::ui {
namespace {

// The bounding box and count of the pixels of one colour.
struct Painted {
  int count = 0;
  // The box starts inside out, far beyond the small screens used here, so the first hit sets all
  // four sides. With a count of 0 the box has no meaning.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Painted painted(const Framebuffer& fb, int colour) {
  Painted p;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.get_pixel(x, y) == colour) {
        ++p.count;
        p.left = std::min(p.left, x);
        p.top = std::min(p.top, y);
        p.right = std::max(p.right, x);
        p.bottom = std::max(p.bottom, y);
      }
  return p;
}

// A background in which every pixel differs from its neighbours' colours.
void fill_pattern(Framebuffer& fb) {
  // Steps of 3 across and 5 down, modulo 16, are never 0 between neighbours, diagonals included (8
  // and 2). Content shifted by one pixel would therefore show up as a difference.
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) fb.put_pixel(x, y, (x * 3 + y * 5) % 16);
}

// Bars include both corners: 2 to 5 by 3 to 4 is 4 * 2 = 8 pixels. A Rect is left, top, width,
// height, so the view {10, 10, 10, 5} ends at column 19 and row 14. Where the view itself leaves
// the 40 by 30 screen, just the overlap is painted, such as 5 * 5 = 25.
TEST(Framebuffer, BarsAreClippedToTheView) {
  struct Case {
    Rect view;
    int x0, y0, x1, y1;
    int count, left, top, right, bottom;
  };
  const Case cases[] = {
      {{0, 0, 40, 30}, 2, 3, 5, 4, 8, 2, 3, 5, 4},                // inside
      {{0, 0, 40, 30}, 5, 4, 2, 3, 8, 2, 3, 5, 4},                // corners in either order
      {{0, 0, 40, 30}, 7, 7, 7, 7, 1, 7, 7, 7, 7},                // one pixel
      {{10, 10, 10, 5}, 0, 0, 39, 29, 50, 10, 10, 19, 14},        // covers the view
      {{10, 10, 10, 5}, 15, 12, 30, 20, 15, 15, 12, 19, 14},      // crosses two edges
      {{10, 10, 10, 5}, 0, 0, 9, 29, 0, 0, 0, 0, 0},              // left of the view
      {{10, 10, 10, 5}, 20, 10, 25, 14, 0, 0, 0, 0, 0},           // just right of it
      {{-5, -5, 10, 10}, -10, -10, 10, 10, 25, 0, 0, 4, 4},       // view partly off the screen
      {{35, 25, 20, 20}, 0, 0, 100, 100, 25, 35, 25, 39, 29},
  };
  for (const Case& c : cases) {
    Framebuffer fb(40, 30);
    fb.set_view(c.view);
    fb.bar(c.x0, c.y0, c.x1, c.y1, 9);
    const Painted p = painted(fb, 9);
    SCOPED_TRACE(testing::Message() << "bar " << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
    EXPECT_EQ(p.count, c.count);
    // Rows that paint nothing have no box to compare.
    if (c.count > 0) {
      EXPECT_EQ(p.left, c.left);
      EXPECT_EQ(p.top, c.top);
      EXPECT_EQ(p.right, c.right);
      EXPECT_EQ(p.bottom, c.bottom);
    }
  }
}

TEST(Framebuffer, PixelsAndLinesAreClippedToTheView) {
  Framebuffer fb(20, 20);
  fb.set_view(Rect{5, 5, 5, 5});
  fb.put_pixel(4, 5, 3);
  fb.put_pixel(5, 5, 3);
  // The view spans columns 5 to 9, so 5 of the 20 pixels are drawn. After reset_view the same call
  // fills the whole row.
  fb.line(0, 7, 19, 7, 4);
  EXPECT_EQ(fb.get_pixel(4, 5), 0);
  EXPECT_EQ(fb.get_pixel(5, 5), 3);
  EXPECT_EQ(painted(fb, 4).count, 5);
  fb.reset_view();
  fb.line(0, 7, 19, 7, 4);
  EXPECT_EQ(painted(fb, 4).count, 20);
}

TEST(Framebuffer, GetPixelOutsideTheScreenIsMinusOne) {
  Framebuffer fb(8, 6);
  fb.clear(12);
  fb.set_view(Rect{2, 2, 2, 2});  // the view does not limit reading
  const struct {
    int x, y, expected;
  } cases[] = {{-1, 0, -1}, {0, -1, -1}, {8, 0, -1}, {0, 6, -1}, {-100, 1000, -1},
               {0, 0, 12}, {7, 5, 12}, {7, 0, 12}};
  for (const auto& c : cases) EXPECT_EQ(fb.get_pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Inverting must touch a pixel once per line. In the one-point line a second visit would undo the
// first, and the check that something changed would fail. The last line starts and ends off the
// screen, so clipping has to give the same pixels both times.
TEST(Framebuffer, InvertedLineDrawnTwiceRestoresTheScreen) {
  const struct {
    int x0, y0, x1, y1;
  } lines[] = {{0, 0, 39, 29}, {39, 0, 0, 29}, {3, 10, 30, 10}, {12, 2, 12, 27}, {5, 5, 6, 25},
               {20, 20, 20, 20}, {-10, 3, 50, 12}};
  for (const auto& l : lines) {
    Framebuffer fb(40, 30);
    fill_pattern(fb);
    const auto before = fb.pixels();
    fb.line(l.x0, l.y0, l.x1, l.y1, 15, DrawMode::Invert);
    EXPECT_NE(fb.pixels(), before);
    fb.line(l.x0, l.y0, l.x1, l.y1, 15, DrawMode::Invert);
    EXPECT_EQ(fb.pixels(), before) << l.x0 << "," << l.y0 << " " << l.x1 << "," << l.y1;
  }
}

TEST(Framebuffer, LineReachesBothEnds) {
  Framebuffer fb(40, 30);
  fb.line(2, 3, 31, 17, 6);
  EXPECT_EQ(fb.get_pixel(2, 3), 6);
  EXPECT_EQ(fb.get_pixel(31, 17), 6);
  // Columns 2 to 31 are 30, and the line falls just 14 rows over them.
  EXPECT_EQ(painted(fb, 6).count, 30);  // one pixel per column of a shallow line
}

TEST(Framebuffer, SavedAreaIsRestoredWhateverTheView) {
  Framebuffer fb(30, 20);
  fill_pattern(fb);
  const auto before = fb.pixels();
  const Framebuffer::Saved saved = fb.save_area(Rect{4, 3, 10, 8});
  ASSERT_EQ(saved.pixels.size(), 80u);
  // Blank the screen before narrowing the view; the other way round the bar would clear just a 2
  // by 2 corner.
  fb.bar(0, 0, 29, 19, 0);
  fb.set_view(Rect{0, 0, 2, 2});
  fb.restore_area(saved);
  fb.reset_view();
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // Right and bottom are exclusive here: 4 + 10 = 14 and 3 + 8 = 11. The copy is row by row,
      // so pixel (x, y) is at y * 30 + x.
      const bool inside = x >= 4 && x < 14 && y >= 3 && y < 11;
      EXPECT_EQ(fb.get_pixel(x, y), inside ? before[y * 30 + x] : 0) << x << "," << y;
    }
}

TEST(Framebuffer, SavedAreaIsCutToTheScreen) {
  Framebuffer fb(30, 20);
  fill_pattern(fb);
  // Columns 25 to 34 are cut to 25 to 29, and rows -3 to 4 to 0 to 4, leaving 5 by 5. The record
  // keeps the cut area, so its size matches its pixels.
  const Framebuffer::Saved saved = fb.save_area(Rect{25, -3, 10, 8});
  EXPECT_EQ(saved.area.left, 25);
  EXPECT_EQ(saved.area.top, 0);
  EXPECT_EQ(saved.area.width, 5);
  EXPECT_EQ(saved.area.height, 5);
  EXPECT_EQ(saved.pixels.size(), 25u);
  EXPECT_TRUE(fb.save_area(Rect{40, 40, 5, 5}).pixels.empty());

  Framebuffer::Saved bad = saved;
  bad.pixels.pop_back();  // a record that does not match its area is ignored
  const auto before = fb.pixels();
  fb.restore_area(bad);
  EXPECT_EQ(fb.pixels(), before);
}

// Options run from 1 to 9; the numbers on either side and a negative one give null, so a caller
// must check the result.
TEST(VideoModes, TableOfTheStartUpOption) {
  const struct {
    int option, width, height, colours;
  } modes[] = {{1, 320, 200, 4},  {2, 640, 200, 2},  {3, 320, 200, 16}, {4, 640, 200, 16}, {5, 640, 350, 16},
               {6, 640, 350, 2},  {7, 640, 480, 16}, {8, 640, 480, 2},  {9, 720, 348, 2}};
  for (const auto& m : modes) {
    const VideoMode* v = find_video_mode(m.option);
    ASSERT_NE(v, nullptr) << m.option;
    EXPECT_EQ(v->width, m.width);
    EXPECT_EQ(v->height, m.height);
    EXPECT_EQ(v->colours, m.colours);
  }
  EXPECT_EQ(find_video_mode(0), nullptr);
  EXPECT_EQ(find_video_mode(10), nullptr);
  EXPECT_EQ(find_video_mode(-1), nullptr);
}

// Normal colours use the level 0xAA and bright ones reach 0xFF. Colour 6 is the exception, with
// its green lowered to 0x55.
TEST(Palette, EgaColours) {
  EXPECT_EQ(ega_colour(0).r, 0);
  EXPECT_EQ(ega_colour(1).b, 0xAA);
  EXPECT_EQ(ega_colour(6).g, 0x55);  // brown, not dark yellow
  EXPECT_EQ(ega_colour(15).g, 0xFF);
}

#ifdef TANGRA_HAVE_PNG

// A file name of this test process: tests may run in parallel.
std::string temp_png(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

// Reads a PNG back as RGB pixels.
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The version must be set before this call, which reads the header and fills in width and
  // height.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Choose the format before computing the buffer size, since the size depends on it: 24 by 10
  // pixels in RGB take 720 bytes. The row stride of 0 below means tightly packed rows.
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

// Writes the full screen, an inner area and the single bottom right pixel to the same path, so
// each file replaces the one before. Pixel (x, y) of the image corresponds to the screen pixel
// shifted by the area's left and top.
TEST(Png, RoundTripOfTheScreenAndOfAnArea) {
  Framebuffer fb(24, 10);
  fill_pattern(fb);
  const std::string path = temp_png("tangra_fb_test.png");
  std::string error;
  const struct {
    Rect area;
  } cases[] = {{{0, 0, 24, 10}}, {{5, 2, 7, 3}}, {{23, 9, 1, 1}}};
  for (const auto& c : cases) {
    ASSERT_TRUE(write_png(fb, c.area, path, error)) << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(read_png(path, w, h, rgb));
    ASSERT_EQ(w, c.area.width);
    ASSERT_EQ(h, c.area.height);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const RGB& want = ega_colour(fb.get_pixel(c.area.left + x, c.area.top + y));
        const std::uint8_t* got = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        ASSERT_EQ(got[0], want.r);
        ASSERT_EQ(got[1], want.g);
        ASSERT_EQ(got[2], want.b);
      }
  }
  std::remove(path.c_str());
}

// With two colours any non-zero value tried here comes out white: 1 and 14 would be blue and
// yellow in the 16-colour palette.
TEST(Png, TwoColourScreensShowBlackAndWhite) {
  Framebuffer fb(3, 1, 2);
  fb.put_pixel(1, 0, 1);
  fb.put_pixel(2, 0, 14);
  const std::string path = temp_png("tangra_fb_mono.png");
  std::string error;
  ASSERT_TRUE(write_png(fb, path, error)) << error;
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  ASSERT_TRUE(read_png(path, w, h, rgb));
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 255}));
  std::remove(path.c_str());
}

#endif

// An area that reaches past the screen is refused, not cut as save_area does. This test also runs
// in builds without PNG support, so there too write_png must return false and give a reason.
TEST(Png, FailuresGiveAReason) {
  Framebuffer fb(10, 10);
  std::string error;
  EXPECT_FALSE(write_png(fb, Rect{5, 5, 10, 10}, "/tmp/tangra_never.png", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(write_png(fb, "/nonexistent-folder/x.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tangra::ui
