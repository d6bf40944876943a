/*
 * Supplies the printing tests with printer tables and with a picture to print. Tables are compiled
 * from source text or found in the data folder. The picture comes from solving a real problem and
 * drawing it in memory with the shipped fonts. Failures are reported through gtest expectations,
 * so these helpers belong inside a running test.
 */
#include "print/print_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "input/translate.h"
#include "print/print_limits.h"
#include "support/solve_fixture.h"
#include "table_source.h"
#include "ui/font.h"
#include "typeset/solution_picture.h"

namespace tangra::print::test {

std::vector<std::uint8_t> compile(const std::string& source) {
  std::vector<std::uint8_t> table;
  std::string error;
  EXPECT_TRUE(prxgen::compile_table(source, table, error)) << error;
  return table;
}

std::string shipped_table_path() { return std::string(TANGRA_DATA_DIR) + "/" + kPrinterTableFile; }

std::string shipped_source() {
  std::ifstream in(TANGRA_PRINTER_SOURCE);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const ui::Framebuffer& solution_screen() {
  // Drawn on the first call and then shared by all later ones, so a font that fails to load is
  // reported only in the test that asks first.
  static const ui::Framebuffer screen = [] {
    ui::Framebuffer fb(kPictureWidth, kPictureHeight);
    tangra::test::RecordingChannel channel;
    Context cx(channel);
    FontTable fonts;
    PictureFonts pf;
    pf.table = &fonts;
    pf.main = fonts.load(std::string(TANGRA_DATA_DIR) + "/MEDIUM.FNT");
    pf.power = fonts.load(std::string(TANGRA_DATA_DIR) + "/SMALL.FNT");
    pf.description = pf.main;
    EXPECT_NE(pf.main, 0);
    EXPECT_NE(pf.power, 0);
    const tangra::test::Solved solved = tangra::test::solve_differentiate("x*SIN(x)");
    EXPECT_GE(solved.steps.size(), 2u);
    SolutionScreen s;
    s.description = solved.steps[1].description;
    s.previous = solved.steps[0].expression;
    s.current = solved.steps[1].expression;
    const DisplaySettings display;
    draw_solution_screen(fb, cx, pf, s, [&display](Context& c, std::string_view expr) {
      return maths_word_form(c, display, expr);
    });
    return fb;
  }();
  return screen;
}

}  // namespace tangra::print::test
