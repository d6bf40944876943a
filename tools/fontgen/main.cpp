// fontgen: makes the bitmap fonts of data/ from DejaVu Sans
// (fonts-dejavu-core, Bitstream Vera licence, see data/FONT-LICENSE.txt).
// The fonts are renamed "Tangra Sans", "Tangra Maths" and "Tangra Symbols",
// as the licence asks of modified versions.
//
// Regenerate the committed files with:
//   cmake --build build --target fontgen && build/tools/fontgen/fontgen data
// (a second argument names another folder holding DejaVuSans.ttf).
// Also: fontgen --probe  prints the cell height of every pixel size.
#include <cstdio>
#include <string>
#include <vector>

#include "gem_writer.h"
#include "glyph.h"
#include "icon_glyphs.h"
#include "maths_glyphs.h"
#include "rasterise.h"

namespace fontgen {

namespace {

constexpr const char* kDefaultTtfDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kTtfFile = "DejaVuSans.ttf";
constexpr int kCodes = 256;

// One font file of the program: a maths font with its pieces, or the
// symbol font (icons) with the symbols of src/typeset/icon_codes.h.
struct FontSpec {
  const char* file;
  const char* face_name;
  int id;
  int pixels;  // FreeType pixel size of the text glyphs
  int grey_threshold;  // 0: hinted one-bit rendering
  PieceSizes pieces;
  bool icons;
};

// pieces:                                     w1 w4 w10 w11 w12 w14 w15 w128 3px
constexpr FontSpec kFonts[] = {
    {"MEDIUM.FNT", "Tangra Sans 15", 101, 14, 0, {8, 6, 1, 1, 1, 1, 1, 10, 8}, false},
    {"SMALL.FNT", "Tangra Sans 10", 102, 10, 0, {6, 5, 0, 1, 1, 1, 1, 8, 0}, false},
    {"LARGE.FNT", "Tangra Maths 20", 103, 19, 0, {10, 8, 1, 1, 1, 1, 1, 13, 11}, false},
    {"TINY.FNT", "Tangra Maths 9", 104, 8, 84, {5, 4, 0, 1, 1, 1, 1, 7, 0}, false},
    {"ICON2", "Tangra Symbols", 105, 14, 0, {}, true},
};

// Text glyphs: printable ASCII and Latin-1 from the TrueType face; the
// editor's `~` (126) is pi. Every other code is an empty glyph of width 0.
std::vector<Glyph> text_glyphs(Rasteriser& face, const Cell& cell, bool latin1) {
  std::vector<Glyph> glyphs(kCodes, Glyph(0, cell.height));
  auto put = [&](int code, char32_t cp) {
    Ink ink;
    if (face.render(cp, ink)) glyphs[code] = place_in_cell(ink, cell);
  };
  for (int c = 32; c < 126; ++c) put(c, static_cast<char32_t>(c));
  put(126, U'\u03C0');
  if (latin1)
    for (int c = 160; c < kCodes; ++c) put(c, static_cast<char32_t>(c));
  return glyphs;
}

int ink_rows(Rasteriser& face, char32_t cp) {
  Ink ink;
  return face.render(cp, ink) ? ink.top : 0;
}

bool make_font(const FontSpec& spec, const std::string& ttf, const std::string& out_dir) {
  Rasteriser face;
  std::string error;
  if (!face.open(ttf, error)) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    return false;
  }
  face.set_pixel_size(spec.pixels);
  face.set_grey_threshold(spec.grey_threshold);
  const Cell cell = face.ascii_cell();
  FontFile font;
  font.face_name = spec.face_name;
  font.id = spec.id;
  font.point_size = spec.pixels;
  font.baseline = cell.baseline;
  font.cap_height = ink_rows(face, U'H');
  font.x_height = ink_rows(face, U'x');
  font.descent = cell.height - cell.baseline;
  font.glyphs = text_glyphs(face, cell, !spec.icons);
  if (spec.icons)
    add_icons(font.glyphs, cell, face, spec.pixels);
  else
    add_maths_pieces(font.glyphs, spec.pieces, cell, font.x_height, face);
  const std::string path = out_dir + "/" + spec.file;
  if (!write_gem_font(font, path, error)) {
    std::fprintf(stderr, "fontgen: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  std::printf("%s: %s, height %d, baseline %d\n", path.c_str(), spec.face_name, cell.height, cell.baseline);
  return true;
}

int probe(const std::string& ttf) {
  Rasteriser face;
  std::string error;
  if (!face.open(ttf, error)) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    return 1;
  }
  for (int px = 6; px <= 22; ++px) {
    face.set_pixel_size(px);
    const Cell c = face.ascii_cell();
    std::printf("pixels %2d: height %2d baseline %2d cap %2d x %2d\n", px, c.height, c.baseline,
                ink_rows(face, U'H'), ink_rows(face, U'x'));
  }
  return 0;
}

}  // namespace

}  // namespace fontgen

int main(int argc, char** argv) {
  using namespace fontgen;
  constexpr const char* kUsage =
      "usage: fontgen OUTPUT_DIR [TTF_DIR] | fontgen --probe [TTF_DIR]\n"
      "Writes the bitmap fonts of Tangra into OUTPUT_DIR from DejaVuSans.ttf in TTF_DIR\n"
      "(default: the folder of Debian's fonts-dejavu-core); --probe prints the cell\n"
      "height of every pixel size.\n";
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3 || (first.size() > 1 && first[0] == '-' && first != "--probe")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string ttf = std::string(argc > 2 ? argv[2] : kDefaultTtfDir) + "/" + kTtfFile;
  if (first == "--probe") return probe(ttf);
  bool ok = true;
  for (const FontSpec& spec : kFonts) ok = make_font(spec, ttf, argv[1]) && ok;
  return ok ? 0 : 1;
}
