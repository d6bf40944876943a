// The table of loaded fonts, addressed by handles 3 to 31.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "ui/font.h"

namespace tangra {

namespace {

// Reads a whole regular file of at most kMaxFontFileSize bytes. Anything
// else (a FIFO would block the open) is refused unopened.
FontFault read_font_file(const std::string& path, std::vector<std::uint8_t>& out) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FontFault::CannotOpen;
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFontFileSize) return FontFault::Corrupt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FontFault::CannotOpen;
  // The size is taken again from the open stream because the file can change after stat; this
  // second value sizes the buffer, so the limit is checked on it too.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return FontFault::CannotOpen;
  if (static_cast<std::uint64_t>(size) > kMaxFontFileSize) return FontFault::Corrupt;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<std::streamoff>(in.gcount()) == size ? FontFault::None : FontFault::Corrupt;
}

// Handles index fonts_ directly, so slots 0 to 2 exist but stay empty. This check keeps negative
// and too large handles from indexing outside the array.
bool valid_handle(int handle) { return handle >= kFirstFontHandle && handle <= kLastFontHandle; }

}  // namespace

int FontTable::load(const std::string& path) {
  FontFault fault;
  return load(path, fault);
}

int FontTable::load(const std::string& path, FontFault& fault) {
  // The lowest free slot wins, so a released handle is reused: with 3, 4 and 5 loaded and 4
  // released, the next load returns 4.
  int handle = kFirstFontHandle;
  while (handle <= kLastFontHandle && fonts_[handle]) ++handle;
  fault = FontFault::NoHandle;
  if (handle > kLastFontHandle) return 0;
  std::vector<std::uint8_t> data;
  fault = read_font_file(path, data);
  if (fault != FontFault::None) return 0;
  // A failed parse stores nullptr, which leaves the slot free for the next load.
  fonts_[handle] = parse_gem_font(data.data(), data.size());
  fault = fonts_[handle] ? FontFault::None : FontFault::Corrupt;
  return fonts_[handle] ? handle : 0;
}

void FontTable::release(int handle) {
  if (handle == 0) {
    for (auto& f : fonts_) f.reset();
  } else if (valid_handle(handle)) {
    fonts_[handle].reset();
  }
}

// The table keeps ownership; the pointer is good only until its handle is released or the table is
// destroyed.
const Font* FontTable::get(int handle) const { return valid_handle(handle) ? fonts_[handle].get() : nullptr; }

int FontTable::height(int handle) const {
  const Font* f = get(handle);
  return f ? f->height : 0;
}

int FontTable::text_width(int handle, std::string_view text) const {
  const Font* f = get(handle);
  if (!f) return 0;
  int width = 0;
  // Unsigned, so that codes 128 to 255 do not turn negative where char is signed. Codes outside
  // the font add 0.
  for (unsigned char c : text) width += f->glyph_width(c);
  return width;
}

bool FontTable::record_metrics(int handle, FontMetrics& out) const {
  if (handle > kMaxMetricsHandle) return false;
  const Font* f = get(handle);
  if (!f) return false;
  out.h = f->height;
  out.w4 = f->glyph_width(4);
  out.w11 = f->glyph_width(11);
  out.w12 = f->glyph_width(12);
  out.w1 = f->glyph_width(1);
  out.w10 = f->glyph_width(10);
  out.w14 = f->glyph_width(14);
  out.w15 = f->glyph_width(15);
  return true;
}

FontMetrics FontTable::metrics(int handle) const {
  FontMetrics m;
  // The result can be ignored: on failure m keeps its initial zeros.
  record_metrics(handle, m);
  return m;
}

}  // namespace tangra
