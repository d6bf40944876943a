// Saving the framebuffer as a PNG picture (a 16-entry palette image).
// Modes with fewer colours show every index as the nearest colour the mode
// has: black and white on two-colour screens, black, light cyan, light
// magenta and white on four-colour ones.
#include "ui/framebuffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef TANGRA_HAVE_PNG
#include <png.h>
#endif

namespace tangra::ui {

namespace {

// Checks the requested area, creates the target file and streams the area row by row through
// libpng, one byte per pixel, each byte an index into the fixed 16-entry palette. The whole-screen
// overload only supplies the full rectangle and forwards to the area overload. Failures come back
// as false with the reason in error, and a file that was created but not finished is deleted.
// Without TANGRA_HAVE_PNG the area overload just reports an error.
constexpr int kEgaColours = 16;

int colour_distance(const RGB& a, const RGB& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The palette index a screen of `colours` colours shows for `index`.
int presented_index(int colours, int index) {
  // The mask keeps the index within 0..15, the range of the palette: 18 becomes 2.
  index &= kEgaColours - 1;
  if (colours >= kEgaColours || index == 0) return index;
  if (colours == 2) return 15;
  static constexpr int kFourColours[] = {11, 13, 15};
  // Index 0 has already returned, so no other index turns black here. The strict comparison keeps
  // the earlier candidate on a tie, in the order 11, 13, 15.
  int best = kFourColours[0];
  for (int c : kFourColours)
    if (colour_distance(ega_colour(index), ega_colour(c)) < colour_distance(ega_colour(index), ega_colour(best)))
      best = c;
  return best;
}

}  // namespace

bool write_png(const Framebuffer& fb, const std::string& path, std::string& error) {
  return write_png(fb, Rect{0, 0, fb.width(), fb.height()}, path, error);
}

#ifdef TANGRA_HAVE_PNG

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; this keeps the message for the caller.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  // libpng does not allow its error handler to return; the jump lands at the setjmp in encode.
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool encode(std::FILE* file, const Framebuffer& fb, const Rect& area, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  if (!png) {
    error = "cannot start the PNG encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "cannot start the PNG encoder";
    return false;
  }
  // Allocated before setjmp, so a jump back stays within the vector's lifetime and the early
  // return still frees it.
  std::vector<png_byte> row(static_cast<std::size_t>(area.width));
  // Zero on the first pass; nonzero when on_png_error jumps back, with error already filled in.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, area.width, area.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[kEgaColours];
  for (int i = 0; i < kEgaColours; ++i) {
    const RGB& c = ega_colour(i);
    palette[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, kEgaColours);
  png_write_info(png, info);
  for (int y = area.top; y <= area.bottom(); ++y) {
    for (int x = area.left; x <= area.right(); ++x)
      row[x - area.left] = static_cast<png_byte>(presented_index(fb.colours(), fb.get_pixel(x, y)));
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// An area reaching outside the screen is refused, not clipped, and this happens before the file is
// touched.
bool write_png(const Framebuffer& fb, const Rect& area, const std::string& path, std::string& error) {
  const Rect screen{0, 0, fb.width(), fb.height()};
  if (area.empty() || area.left < screen.left || area.top < screen.top || area.right() > screen.right() ||
      area.bottom() > screen.bottom()) {
    error = "the area to save is empty or not inside the screen";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = encode(file.get(), fb, area, error);
  // Flushing here brings a failed write of buffered data to light, because FileCloser ignores the
  // result of fclose.
  if (ok && std::fflush(file.get()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ok = false;
  }
  // Closed before the removal, since some platforms refuse to delete an open file.
  file.reset();
  if (!ok) std::remove(path.c_str());
  return ok;
}

#else

bool write_png(const Framebuffer&, const Rect&, const std::string&, std::string& error) {
  error = "PNG support was not built (libpng was not found)";
  return false;
}

#endif

}  // namespace tangra::ui
