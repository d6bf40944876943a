// Small decoders of printer streams for the tests: they replay ESC/P bit
// images and PCL raster rows onto a page of dots, so that a dump can be
// compared with the screen it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tangra::print::test {

// A page of dots at a printer's resolution; each dot holds a mask of the
// inks printed on it (bit n: ink n; black-and-white printing uses ink 0).
struct DotPage {
  long h_dpi = 0, v_dpi = 0;
  std::vector<std::vector<std::uint8_t>> rows;
  void ink(long x, long y, int colour);
  std::uint8_t at(long x, long y) const;
  long inked() const;  // dots with any ink
};

struct Decoded {
  DotPage page;
  int form_feeds = 0;
  int resets = 0;
  std::vector<std::string> commands;  // each command as read, for failure output
  std::string error;                  // what the decoder could not read
};

// ESC/P and ESC/P2: ESC @, ESC 2, ESC 3 n, ESC J n, ESC U n, ESC $ n,
// ESC * m n (8- and 24-dot modes), ESC r n, ESC ( V, CR, LF, FF. line_unit
// is the denominator of ESC 3 and ESC J (216 on 9-pin printers, 180 on
// 24-pin ones); the page has the printer's resolution.
Decoded decode_escp(const std::vector<std::uint8_t>& stream, long h_dpi, long v_dpi, long line_unit);

// PCL: ESC E, ESC * t # R, ESC & a # H/V (decipoints), ESC * r # A,
// ESC * b # W rows, ESC * r B/C, FF.
Decoded decode_pcl(const std::vector<std::uint8_t>& stream, long dpi);

}  // namespace tangra::print::test
