/*
 * Checks the choice and drawing of solution steps at three levels: step selection on a bare
 * record, one screen in memory, and picture files on disk. The selection and file tests fill the
 * context's record first, since the code under test reads its steps from there. The screen test
 * bypasses the record, passes a screen description directly and counts pixels by colour in the
 * computed display areas. It uses synthetic fonts, while the file test needs a real font file and
 * is skipped without it.
 */
#include <unistd.h>
// Pictures of a solution: which steps are shown at a depth, which step is
// drawn above, and the screen itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/recording_channel.h"
#include "record/visibility.h"
#include "typeset/solution_picture.h"
#include "typeset/display_areas.h"
#include "support/synthetic_fonts.h"

namespace tangra {
namespace {

std::string as_written(Context&, std::string_view word) { return std::string(word); }

struct StepRow {
  const char* expression;
  int depth;
  bool root = true;
};

// Sets current to the index of the last row, which makes that row the record's last step, the one
// shown at any depth.
void fill_record(Context& cx, const std::vector<StepRow>& steps) {
  cx.record.current = static_cast<int>(steps.size()) - 1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& s = cx.record.at(static_cast<int>(i));
    s.description = "Step " + std::to_string(i) + ".";
    s.expression = steps[i].expression;
    s.depth = steps[i].depth;
    s.root_display = steps[i].root;
  }
}

TEST(SolutionPictures, ShownStepsAndPartners) {
  test::RecordingChannel channel;
  Context cx(channel);
  // 0 and the last are always shown; 2 is too deep at depth 1; 3 shows the
  // same as 1; 4 differs from 3 only in its root flag.
  fill_record(cx, {{"a", 1}, {"b", 1}, {"c", 2}, {"b", 1}, {"b", 1, false}, {"b", 1, false}});
  EXPECT_EQ(shown_steps(cx.record, 1), (std::vector<int>{0, 1, 4, 5}));
  // With step 2 visible, step 3 follows "c" instead of "b", so it counts as a change and is shown.
  EXPECT_EQ(shown_steps(cx.record, 2), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(partner_step(cx.record, 1, 1), 0);
  // A partner need not be a shown step: 3 is missing from the list at depth 1, yet it is the
  // partner of 4.
  EXPECT_EQ(partner_step(cx.record, 4, 1), 3);
  EXPECT_EQ(partner_step(cx.record, 5, 1), 3);  // 4 shows the same as 5
  EXPECT_EQ(partner_step(cx.record, 3, 1), 0);  // 2 hidden, 1 the same
  EXPECT_EQ(partner_step(cx.record, 3, 2), 2);
}

TEST(SolutionPictures, ScreenHasDescriptionSeparatorAndBothExpressions) {
  test::SyntheticFonts fonts;
  test::RecordingChannel channel;
  Context cx(channel);
  PictureFonts pf{&fonts.table, fonts.main, fonts.power, fonts.main};
  ui::Framebuffer fb(kPictureWidth, kPictureHeight);
  const PictureColours colours;

  // Both bounds are inclusive, and only exact colour matches count.
  auto inked_in = [&](const ui::Rect& r, int colour) {
    int n = 0;
    for (int y = r.top; y <= r.bottom(); ++y)
      for (int x = r.left; x <= r.right(); ++x) n += fb.get_pixel(x, y) == colour;
    return n;
  };
  const DisplayAreas areas = compute_display_areas(2, {0, 0, kPictureWidth, kPictureHeight}, 0);

  SolutionScreen step;
  step.description = "Qq rr.";
  step.previous = "x";
  step.current = "y";
  draw_solution_screen(fb, cx, pf, step, as_written, colours);
  EXPECT_GT(inked_in(areas.description, colours.text), 0);
  EXPECT_GT(inked_in(areas.upper, colours.maths), 0);
  EXPECT_GT(inked_in(areas.lower, colours.maths), 0);
  EXPECT_EQ(fb.get_pixel(areas.separator_x, 100), colours.rule);
  // The expression starts at the maths indent.
  const ui::Rect left_of_indent{areas.upper.left, areas.upper.top, kMathsIndent - 1,
                                areas.upper.height};
  EXPECT_EQ(inked_in(left_of_indent, colours.maths), 0);

  // previous stays empty: an initial screen has one expression, looked for in the single area.
  SolutionScreen initial;
  initial.description = "Qq.";
  initial.current = "x";
  initial.initial = true;
  draw_solution_screen(fb, cx, pf, initial, as_written, colours);
  EXPECT_GT(inked_in(areas.single, colours.maths), 0);
  EXPECT_TRUE(channel.entries.empty());
}

TEST(SolutionPictures, WritesOnePicturePerShownStep) {
  if (!std::filesystem::exists(data_path("MEDIUM.FNT"))) GTEST_SKIP() << "no fonts";
  test::RecordingChannel channel;
  Context cx(channel);
  // At depth 1 only indices 0 and 2 are shown. Files are numbered by shown step, so index 2
  // becomes step-002.png.
  fill_record(cx, {{"x", 1}, {"=@y", 2}, {"=@x", 1}});
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tangra_pictures_test_" + std::to_string(::getpid()));
  // A leftover step-003.png would fail the last check.
  std::filesystem::remove_all(dir);
  FontTable fonts;
  std::string error;
  ASSERT_TRUE(write_solution_pictures(cx, fonts, dir.string(), 1, as_written, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "step-001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "step-002.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "step-003.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tangra
