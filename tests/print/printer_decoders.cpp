/*
 * Turns a printer's byte stream back into dots by acting as the printer would. Each decoder walks
 * the bytes once, keeps a position in units fine enough for whole-number arithmetic, and converts
 * it to dots when image data arrives. The dots go into one DotPage, which a form feed does not
 * clear, so later pages overlay the first. The first thing a decoder cannot read fills the error
 * text and ends the walk, so callers check that text before they rely on the dots.
 */
#include "print/printer_decoders.h"

#include <cstdlib>
#include <map>

namespace tangra::print::test {

namespace {

constexpr std::uint8_t ESC = 27;
// Positions are kept in 1/1080 inch for ESC/P (a whole number for every
// unit it uses) and in 1/3600 inch for PCL.
constexpr long kEscpUnits = 1080;
// One dot at 300 dpi is 12 of these units and one decipoint is 5, so both divide evenly.
constexpr long kPclUnits = 3600;

// ESC * m: horizontal dots per inch and bytes per column.
struct BitImageMode {
  long dpi;
  int bytes;
};
const std::map<int, BitImageMode> kBitImageModes = {
    {0, {60, 1}},  {1, {120, 1}},  {2, {120, 1}},  {3, {240, 1}},  {4, {80, 1}},  {6, {90, 1}},
    {32, {60, 3}}, {33, {120, 3}}, {38, {90, 3}},  {39, {180, 3}}, {40, {360, 3}}};

}  // namespace

// The page grows to fit the dot, so rows can differ in length; negative positions are dropped.
void DotPage::ink(long x, long y, int colour) {
  if (x < 0 || y < 0) return;
  if (static_cast<long>(rows.size()) <= y) rows.resize(static_cast<std::size_t>(y) + 1);
  auto& row = rows[static_cast<std::size_t>(y)];
  if (static_cast<long>(row.size()) <= x) row.resize(static_cast<std::size_t>(x) + 1);
  // Or-ing keeps inks already there: ink 0 and then ink 2 on one dot give 1 | 4 = 5.
  row[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << colour);
}

// Positions outside the grown area read as 0, so callers may probe beyond the last inked dot.
std::uint8_t DotPage::at(long x, long y) const {
  if (x < 0 || y < 0 || y >= static_cast<long>(rows.size())) return 0;
  const auto& row = rows[static_cast<std::size_t>(y)];
  return x < static_cast<long>(row.size()) ? row[static_cast<std::size_t>(x)] : 0;
}

long DotPage::inked() const {
  long n = 0;
  for (const auto& row : rows)
    for (std::uint8_t d : row) n += d != 0;
  return n;
}

// The position changes only through commands and printed columns; images are placed from it by
// dividing by the size of a dot.
Decoded decode_escp(const std::vector<std::uint8_t>& s, long h_dpi, long v_dpi, long line_unit) {
  Decoded d;
  d.page.h_dpi = h_dpi;
  d.page.v_dpi = v_dpi;
  long x = 0, y = 0;  // head position, 1/1080 inch
  long spacing = kEscpUnits / 6;
  int colour = 0;
  std::size_t i = 0;
  // Call this before reading n more bytes. On failure it sets the error; the break that follows
  // leaves only the switch, and the loop condition then stops the decoding.
  auto need = [&](std::size_t n) {
    if (i + n <= s.size()) return true;
    d.error = "stream ends inside a command at byte " + std::to_string(i);
    return false;
  };
  while (i < s.size() && d.error.empty()) {
    const std::uint8_t b = s[i++];
    if (b == '\r') { x = 0; d.commands.push_back("CR"); continue; }
    // A line feed leaves x alone; only a carriage return, ESC $ or a reset takes the head back.
    if (b == '\n') { y += spacing; d.commands.push_back("LF"); continue; }
    if (b == '\f') { ++d.form_feeds; y = 0; d.commands.push_back("FF"); continue; }
    if (b != ESC) { d.error = "byte " + std::to_string(b) + " outside a command at " + std::to_string(i - 1); break; }
    if (!need(1)) break;
    const std::uint8_t c = s[i++];
    switch (c) {
      case '@': x = y = 0; spacing = kEscpUnits / 6; colour = 0; ++d.resets; d.commands.push_back("ESC @"); break;
      case '2': spacing = kEscpUnits / 6; d.commands.push_back("ESC 2"); break;
      case '3':
        if (!need(1)) break;
        // With line_unit 216 one step is 5 units, so ESC 3 24 sets 120 units, or 1/9 inch.
        spacing = s[i++] * (kEscpUnits / line_unit);
        d.commands.push_back("ESC 3");
        break;
      case 'J':
        if (!need(1)) break;
        y += s[i++] * (kEscpUnits / line_unit);
        d.commands.push_back("ESC J");
        break;
      case 'U':
        if (!need(1)) break;
        ++i;
        d.commands.push_back("ESC U");
        break;
      case 'r':
        if (!need(1)) break;
        colour = s[i++];
        d.commands.push_back("ESC r " + std::to_string(colour));
        break;
      case '$':
        if (!need(2)) break;
        // Low byte first, in 1/60 inch: the bytes 30, 0 give 30 * 18 = 540 units, half an inch.
        x = (s[i] | (s[i + 1] << 8)) * (kEscpUnits / 60);
        i += 2;
        d.commands.push_back("ESC $");
        break;
      case '(': {
        if (!need(3)) break;
        const std::uint8_t what = s[i];
        const std::size_t n = s[i + 1] | (s[i + 2] << 8);
        i += 3;
        if (!need(n)) break;
        if (what == 'V' && n == 2) y = (s[i] | (s[i + 1] << 8)) * (kEscpUnits / 360);
        else d.error = "unknown ESC (";
        i += n;
        d.commands.push_back("ESC ( V");
        break;
      }
      case '*': {
        if (!need(3)) break;
        const int m = s[i];
        const long columns = s[i + 1] | (s[i + 2] << 8);
        i += 3;
        const auto mode = kBitImageModes.find(m);
        // The mode's density must equal the page's, since one image column becomes exactly one dot
        // column.
        if (mode == kBitImageModes.end() || mode->second.dpi != h_dpi) {
          d.error = "bit image mode " + std::to_string(m) + " does not print at " + std::to_string(h_dpi) + " dpi";
          break;
        }
        const int bytes = mode->second.bytes;
        if (!need(static_cast<std::size_t>(columns * bytes))) break;
        const long dot_x = kEscpUnits / h_dpi, dot_y = kEscpUnits / v_dpi;
        // Without this check the divisions below would round a misplaced image onto a neighbouring
        // dot and hide the error.
        if (x % dot_x || y % dot_y) {
          d.error = "a bit image off the dot grid";
          break;
        }
        for (long col = 0; col < columns; ++col)
          for (int k = 0; k < bytes; ++k) {
            const std::uint8_t g = s[i++];
            // The highest bit is the top dot; in a 3-byte column bit 7 of the second byte lands 8
            // dots down.
            for (int bit = 7; bit >= 0; --bit)
              if (g >> bit & 1) d.page.ink(x / dot_x + col, y / dot_y + k * 8 + (7 - bit), colour);
          }
        // The head ends up behind the image, so a second image without a carriage return continues
        // to its right.
        x += columns * dot_x;
        d.commands.push_back("ESC * " + std::to_string(m) + " " + std::to_string(columns));
        break;
      }
      default: d.error = "unknown command ESC " + std::to_string(c);
    }
  }
  return d;
}

// The cursor and the raster row are kept apart: the row is taken from the cursor when raster
// graphics start, and both then move down together.
Decoded decode_pcl(const std::vector<std::uint8_t>& s, long dpi) {
  Decoded d;
  d.page.h_dpi = d.page.v_dpi = dpi;
  long cx = 0, cy = 0;                  // cursor, 1/3600 inch
  long raster_x = 0, raster_row = -1;   // raster row in dots, -1: not started
  long resolution = 75;
  const long dot = kPclUnits / dpi;
  std::size_t i = 0;
  while (i < s.size() && d.error.empty()) {
    const std::uint8_t b = s[i++];
    if (b == '\f') { ++d.form_feeds; cy = 0; d.commands.push_back("FF"); continue; }
    if (b != ESC || i >= s.size()) { d.error = "byte outside a command at " + std::to_string(i - 1); break; }
    const std::uint8_t c = s[i++];
    if (c == 'E') { cx = cy = 0; raster_row = -1; ++d.resets; d.commands.push_back("ESC E"); continue; }
    if (i >= s.size()) { d.error = "stream ends in a command"; break; }
    const std::uint8_t group = s[i++];
    // Values and parameter letters; an upper-case letter ends the command.
    for (;;) {
      std::string number;
      while (i < s.size() && (std::isdigit(s[i]) || s[i] == '-' || s[i] == '+' || s[i] == '.'))
        number += static_cast<char>(s[i++]);
      if (i >= s.size()) { d.error = "stream ends in a command"; break; }
      const std::uint8_t p = s[i++];
      // A fraction is cut off and a missing number counts as 0.
      const long v = std::atol(number.c_str());
      // The letter is raised to upper case so that combined commands match: &a900h1800V is handled
      // as &aH and then &aV.
      const char key[] = {static_cast<char>(c), static_cast<char>(group), static_cast<char>(std::toupper(p)), 0};
      const std::string k = key;
      d.commands.push_back("ESC " + k + " " + number);
      if (k == "*tR") resolution = v;
      else if (k == "&aH") cx = v * (kPclUnits / 720);
      else if (k == "&aV") cy = v * (kPclUnits / 720);
      else if (k == "*rA") {
        if (resolution != dpi || cy % dot || cx % dot) { d.error = "raster at another resolution or off the grid"; break; }
        // Only the value 1 starts the rows at the cursor; others start at the left edge.
        raster_x = v == 1 ? cx / dot : 0;
        raster_row = cy / dot;
      } else if (k == "*rB" || k == "*rC") raster_row = -1;
      else if (k == "*bW") {
        if (raster_row < 0) { d.error = "a raster row outside raster graphics"; break; }
        if (i + static_cast<std::size_t>(v) > s.size()) { d.error = "a raster row past the end"; break; }
        for (long byte = 0; byte < v; ++byte) {
          const std::uint8_t g = s[i++];
          for (int bit = 7; bit >= 0; --bit)
            if (g >> bit & 1) d.page.ink(raster_x + byte * 8 + (7 - bit), raster_row, 0);
        }
        ++raster_row;
        cy += dot;
      } else { d.error = "unknown command ESC " + k; break; }
      // After a lower-case letter the loop goes on with the same two prefix characters.
      if (std::isupper(p)) break;
    }
  }
  return d;
}

}  // namespace tangra::print::test
