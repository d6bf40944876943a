// What a dump of a screen should print: the records of the shipped table
// with the language that decodes them, the dots a screen rectangle gives at
// a record's resolution, and the check of a decoded page against them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "print/printer_decoders.h"
#include "print/printer_table.h"
#include "ui/framebuffer.h"

namespace tangra::print::test {

// The ink each screen colour takes on a colour printer.
inline constexpr int kInkOf[16] = {0, 3, 6, 2, 5, 1, 4, 7, 0, 3, 6, 2, 5, 1, 4, 7};

enum class Language { EscP, Pcl };
struct ShippedRecord {
  int number;
  Language language;
  long line_unit;  // ESC 3 and ESC J denominator
  bool colour;
};
inline const ShippedRecord kShipped[] = {
    {1, Language::EscP, 216, false}, {2, Language::EscP, 216, false}, {3, Language::EscP, 180, false},
    {4, Language::EscP, 180, false}, {5, Language::EscP, 180, true},  {6, Language::Pcl, 0, false},
    {7, Language::Pcl, 0, false},
};

// The dots a screen rectangle should give: its size at the record's
// resolution and, for each dot, the screen pixel it shows.
struct ExpectedDump {
  long columns = 0, rows = 0;
  int x1 = 0, y1 = 0, width = 0, height = 0;
  int pixel(const ui::Framebuffer& fb, long c, long r) const {
    return fb.get_pixel(x1 + static_cast<int>(c * width / columns), y1 + static_cast<int>(r * height / rows));
  }
};
inline ExpectedDump expect_upright(const ui::Framebuffer& fb, const PrinterParameters& p,
                                   long width_hundredths, int y1) {
  ExpectedDump e;
  e.x1 = 0;
  e.y1 = y1;
  e.width = fb.width();
  e.height = fb.height() - y1;
  const double height_hundredths =
      width_hundredths * (double(e.height) / fb.height() * 3) / (double(e.width) / fb.width() * 4);
  e.columns = width_hundredths * p.h_dpi / 100;
  e.rows = static_cast<long>(height_hundredths * p.v_dpi / 100);
  return e;
}

inline Decoded decode(const ShippedRecord& r, const PrinterParameters& p,
                      const std::vector<std::uint8_t>& s) {
  return r.language == Language::Pcl ? test::decode_pcl(s, p.h_dpi)
                                     : test::decode_escp(s, p.h_dpi, p.v_dpi, r.line_unit);
}

// Compares the page with the expected dump placed at (left, top) dots;
// black-and-white records print every colour but the background, colour
// ones each colour in its ink.
inline void expect_page_shows(const DotPage& page, const ui::Framebuffer& fb, const ExpectedDump& e,
                              long left, long top, bool colour, int passes = 7, int background = 15) {
  long expected_inked = 0, wrong = 0;
  for (long r = 0; r < e.rows; ++r)
    for (long c = 0; c < e.columns; ++c) {
      const int px = e.pixel(fb, c, r);
      int want = 0;
      if (colour) want = kInkOf[px] < passes ? 1 << kInkOf[px] : 0;
      else want = px != background;
      expected_inked += want != 0;
      const int got = page.at(left + c, top + r);
      if (colour ? got != want : (got != 0) != (want != 0)) {
        if (wrong++ < 5) ADD_FAILURE() << "dot " << c << "," << r << ": " << got << " for " << want;
      }
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(expected_inked, 0);
  EXPECT_EQ(page.inked(), expected_inked) << "ink outside the picture";
}

}  // namespace tangra::print::test
