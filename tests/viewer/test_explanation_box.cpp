// The explanation box on the headless screen: what it shows, the movements
// by key and scroll bar, the ways out and the letter sets, the 80-line cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "screen_fixture.h"
#include "ui/scroll_box.h"
#include "viewer/explanation_box.h"
#include "viewer/explanation_scroll.h"

namespace tangra {
namespace {

using test::number_after;

// The page as the box's snapshot gives it.
ExplanationPage page_in(const std::string& json) {
  ExplanationPage p;
  p.text_height = number_after(json, "text_height");
  p.page_height = number_after(json, "page_height");
  p.first = number_after(json, "first_line");
  // The page is returned with empty tops when the snapshot has no such array, so callers that rely
  // on the tops should assert their number first. The 8 added below is the length of the search
  // text, which leaves c on the first number.
  std::size_t at = json.find("\"tops\":[");
  if (at == std::string::npos) return p;
  const char* c = json.c_str() + at + 8;
  while (*c && *c != ']') {
    char* end = nullptr;
    p.tops.push_back(static_cast<int>(std::strtol(c, &end, 10)));
    // strtol leaves end on the character that stopped it. A comma is stepped over; anything else
    // is left in place, so the closing bracket ends the loop. For "0,18]" this stores 0, then 18,
    // and stops. The array has to hold plain integers with single commas between them.
    c = *end == ',' ? end + 1 : end;
  }
  return p;
}

// n paragraphs, each a short sentence on a display line of its own.
std::string paragraphs(int n) {
  std::string s;
  // The second line end makes an empty line, which ends the paragraph. Without it the text could
  // run on in one display line, and tests that count on n tops for n paragraphs would break.
  for (int i = 0; i < n; ++i) s += "Line " + std::to_string(i) + " of the text.\r\n\r\n";
  return s;
}

constexpr char kName[] = "MATH12.DOC";

// The script runs inside show_explanation_box: the snapshot is written while the box is open, then
// Esc closes it. The checks therefore split into what open.json recorded and what is left on the
// screen and in the context afterwards.
TEST(ExplanationBox, ShowsTheFileAndClosesBackToTheSameScreen) {
  test::DataFolder dir;
  dir.write(kName, "The rule says x^2 grows.\r\n");
  test::ScreenFixture f("state open.json\nkey Esc\n");
  f.t.fill_pattern();
  const auto before = f.t.fb().pixels();
  // A letter set unlike the one the box installs, so that a box which failed to put the old set
  // back would show up below.
  f.cx.function_letters = "Q";
  EXPECT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
  const std::string open = dir.read("open.json");
  EXPECT_TRUE(test::holds(open, "\"title\":\"Explanation from file MATH12.DOC\""));
  EXPECT_TRUE(test::holds(open, "\"explanation\":{\"file\":\"MATH12.DOC\",\"lines\":1,\"first_line\":0"));
  EXPECT_EQ(f.t.fb().pixels(), before);
  EXPECT_EQ(f.cx.variables, "x");
  EXPECT_EQ(f.cx.function_letters, "Q");
  EXPECT_TRUE(f.channel.entries.empty());
  EXPECT_EQ(f.t.snapshot().find("explanation"), std::string::npos);
}

TEST(ExplanationBox, TheTextAreaHasAFrameAndTheWordsAreDrawnInIt) {
  test::DataFolder dir;
  dir.write(kName, "Words x^2 here.\r\n");
  test::ScreenFixture f("state open.json\nkey Enter\n");
  // The pixels as they stand when the script takes its snapshot.
  std::vector<std::uint8_t> shown;
  // The callback runs when the script's state command collects the snapshot fields, which is the
  // one moment the test can see the open box. By the time show_explanation_box returns, the box is
  // gone from the screen. The value 0 is written just to complete the field.
  const ui::SnapshotField probe = f.screen().snapshots().add("probe", [&](ui::JsonWriter& j) {
    shown = f.t.fb().pixels();
    j.value(0);
  });
  ASSERT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
  const std::string open = dir.read("open.json");
  // An empty vector means the callback never ran, and the indexing in the helper below would then
  // read out of bounds.
  ASSERT_FALSE(shown.empty());
  const int w = f.t.fb().width();
  // Pixels are stored row by row: on a screen 640 wide, the point (3, 2) is element 2 * 640 + 3 =
  // 1283.
  const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * w + x)]; };
  ui::Rect area;
  {
    test::ScreenFixture other("");
    // A second box in a fixture of its own gives the geometry, as the box under test has already
    // closed. This holds as long as both fixtures have the same screen size and the explanation
    // box uses the default frame.
    area = ui::ScrollBox(other.screen(), "probe").text_area();
  }
  const ui::Theme& theme = f.screen().theme();
  // The frame runs one pixel outside the text area. right() and bottom() are the last pixels
  // inside it, hence the + 1 on those sides and the inclusive loops. Both loops cover the corners.
  for (int x = area.left - 1; x <= area.right() + 1; ++x) {
    EXPECT_EQ(at(x, area.top - 1), theme.frame) << x;
    EXPECT_EQ(at(x, area.bottom() + 1), theme.frame) << x;
  }
  for (int y = area.top - 1; y <= area.bottom() + 1; ++y) {
    EXPECT_EQ(at(area.left - 1, y), theme.frame) << y;
    EXPECT_EQ(at(area.right() + 1, y), theme.frame) << y;
  }
  // Counts the pixels that differ from the window colour. The threshold of 50 asks for real
  // lettering without tying the test to the exact glyphs.
  int ink = 0;
  for (int y = area.top; y <= area.bottom(); ++y)
    for (int x = area.left; x <= area.right(); ++x) ink += at(x, y) != theme.window;
  EXPECT_GT(ink, 50);
  // The words start at the left of the text area, from its top.
  int leftmost = area.right(), topmost = area.bottom();
  // The search starts from the far corner and moves towards the origin with each inked pixel, so
  // an area without ink would fail the two distance checks instead of passing them.
  for (int y = area.top; y <= area.bottom(); ++y)
    for (int x = area.left; x <= area.right(); ++x)
      if (at(x, y) != theme.window) {
        leftmost = std::min(leftmost, x);
        topmost = std::min(topmost, y);
      }
  EXPECT_LT(leftmost - area.left, 8);
  EXPECT_LT(topmost - area.top, 12);
}

TEST(ExplanationBox, AMissingFileShowsNothingAndSaysNothing) {
  test::DataFolder dir;
  // With an empty script, a box that opened anyway and waited for a key would leave by
  // ui::InputEnded and fail the test.
  test::ScreenFixture f("");
  f.t.fill_pattern();
  const auto before = f.t.fb().pixels();
  EXPECT_FALSE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, "MATH999.DOC"));
  EXPECT_EQ(f.t.fb().pixels(), before);
  EXPECT_TRUE(f.channel.entries.empty());
}

TEST(ExplanationBox, EveryWayOutRestoresTheLetterSets) {
  struct Case {
    const char* name;
    const char* script;
    // True when the script runs out with the box still open. The box is then left by an exception
    // instead of a return.
    bool input_ends;
  };
  // The frame is copied out of a temporary fixture that is gone after this statement. The click
  // position is right for the later fixtures because they have the same default frame.
  const ui::Rect frame = ui::ScrollBox::default_frame(test::ToolkitFixture("").screen());
  // The close control sits at the left of the title bar.
  const std::string close_click =
      "click " + std::to_string(frame.left + 8) + " " + std::to_string(frame.top + 6) + "\n";
  // The fourth case borrows the characters of close_click, so that string must outlive this array.
  const Case cases[] = {
      {"Esc", "key Esc\n", false},
      {"Enter", "key Enter\n", false},
      {"the program window's close", "close\n", false},
      {"the box's close control", close_click.c_str(), false},
      {"the input ends while the box is open", "key PgDn\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataFolder dir;
    dir.write(kName, paragraphs(30));
    test::ScreenFixture f(c.script);
    f.cx.variables = "xy";
    f.cx.function_letters = "Q";
    const auto before = f.t.fb().pixels();
    bool ended = false;
    try {
      // When the input ends, the exception skips this expectation; ended records which of the two
      // exits was taken, and it is compared with the case below.
      EXPECT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
    } catch (const ui::InputEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.input_ends);
    EXPECT_EQ(f.cx.variables, "xy");
    EXPECT_EQ(f.cx.function_letters, "Q");
    EXPECT_EQ(f.t.fb().pixels(), before);
    // Holds after the exception too, so the window has to be removed during unwinding and not just
    // on the normal return path.
    EXPECT_TRUE(f.screen().windows().empty());
  }
}

TEST(ExplanationBox, KeysAndTheScrollBarMoveThePageAsTheTableSays) {
  struct Move {
    const char* script;
    PageMove move;
  };
  // The moves build on one another: each starts from the line the previous one reached. Inserting
  // or reordering entries changes the start of all later ones. The last two come after Home and
  // check that the first page is a stop.
  const Move moves[] = {
      {"key PgDn", PageMove::page_down}, {"key f", PageMove::page_down},
      {"key Down", PageMove::line_down}, {"key PgDn", PageMove::page_down},
      {"key Up", PageMove::line_up},     {"key PgUp", PageMove::page_up},
      {"key End", PageMove::end},        {"key PgDn", PageMove::page_down},
      {"key Down", PageMove::line_down}, {"key b", PageMove::page_up},
      {"key Home", PageMove::home},      {"key PgUp", PageMove::page_up},
      {"key Up", PageMove::line_up},
  };
  test::DataFolder dir;
  dir.write(kName, paragraphs(40));
  // s0.json is the state before any move, and s1.json the state after moves[0], so the result of
  // moves[i] is in the file numbered i + 1.
  std::string script = "state s0.json\n";
  for (std::size_t i = 0; i < std::size(moves); ++i)
    script += std::string(moves[i].script) + "\nstate s" + std::to_string(i + 1) + ".json\n";
  script += "key Esc\n";
  test::ScreenFixture f(script);
  ASSERT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));

  ExplanationPage page = page_in(dir.read("s0.json"));
  ASSERT_EQ(page.tops.size(), 40u);
  // More than two pages of text are needed, or the first page moves would run into the end and
  // prove little.
  ASSERT_GT(page.text_height, 2 * page.page_height);
  EXPECT_EQ(page.first, 0);
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    SCOPED_TRACE(moves[i].script + (" (move " + std::to_string(i + 1) + ")"));
    const std::string json = dir.read("s" + std::to_string(i + 1) + ".json");
    // The expected line is worked out before page.first is overwritten, because it depends on the
    // line before the move. The tops and heights stay those of s0.json, since scrolling does not
    // lay the text out again.
    const int want = moved_first_line(page, moves[i].move);
    page.first = number_after(json, "first_line");
    EXPECT_EQ(page.first, want);
    const Thumb t = scroll_thumb(page, number_after(json, "trough"));

    // The bar keeps the thumb inside the trough.
    const int trough = number_after(json, "trough");
    // The start of the thumb is limited to trough - length. With a trough of 100 and a thumb of
    // 25, a computed position of 90 is shown as 75.
    EXPECT_EQ(number_after(json, "position"), std::min(t.position, trough - t.length));
    EXPECT_EQ(number_after(json, "length"), t.length);
  }
  EXPECT_EQ(page.first, 0);  // PgUp and Up on the first page changed nothing
}

TEST(ExplanationBox, TheScrollBarPagesAndTheThumbDrags) {
  test::DataFolder dir;
  dir.write(kName, paragraphs(40));
  // Where the bar is: the box's default frame on this screen.
  ui::Rect bar;
  {
    test::ScreenFixture probe("");
    bar = ui::ScrollBox(probe.screen(), "probe").bar().area();
  }
  // The drag starts 30 pixels below the top of the bar and ends 30 above its bottom, so a bar of
  // 60 or less would leave no downward path.
  ASSERT_GT(bar.height, 60);
  const int bar_x = bar.left + bar.width / 2;
  const int bottom = bar.bottom() - 30;  // in the trough, below the thumb
  const std::string click =
      "click " + std::to_string(bar_x) + " " + std::to_string(bottom) + "\nstate down.json\nkey Esc\n";
  // The thumb starts at the top of the trough, as long as a third of it.
  const std::string drag = "drag " + std::to_string(bar_x) + " " + std::to_string(bar.top + 30) +
                           " " + std::to_string(bar_x) + " " + std::to_string(bar.bottom() - 30) +
                           "\nstate drag.json\nkey Esc\n";
  // Both scripts run on fresh fixtures but share the data folder, which is why their snapshots
  // need different names.
  for (const std::string& script : {click, drag}) {
    test::ScreenFixture f(script);
    ASSERT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
  }
  const ExplanationPage down = page_in(dir.read("down.json"));
  // The layout before the click equals the one after it except for the first line, so resetting
  // that field rebuilds the starting page without another snapshot.
  ExplanationPage start = down;
  start.first = 0;
  EXPECT_EQ(down.first, moved_first_line(start, PageMove::page_down));
  const ExplanationPage dragged = page_in(dir.read("drag.json"));
  // The exact line depends on the bar's pixel height, so the test asks for more than half way down
  // and no further than the last line.
  EXPECT_GT(dragged.first, dragged.last_line() / 2);
  EXPECT_LE(dragged.first, dragged.last_line());
}

TEST(ExplanationBox, MoreThanEightyLinesAreCutWithTheWarning) {
  test::DataFolder dir;
  dir.write(kName, paragraphs(90));
  test::ScreenFixture f("key End\nstate end.json\nkey Esc\n");
  ASSERT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
  // Counted as exactly one: neither moving to the end nor redrawing may repeat the warning.
  EXPECT_EQ(f.channel.count(kTooManyWords), 1);
  const ExplanationPage end = page_in(dir.read("end.json"));
  EXPECT_LE(end.tops.size(), static_cast<std::size_t>(kMaxLines));
  // The lower bound keeps the cut from throwing away far more than the limit demands.
  EXPECT_GT(end.tops.size(), 70u);
  EXPECT_EQ(end.first, moved_first_line(end, PageMove::end));
}

TEST(ExplanationBox, EmptyAndOneByteFilesOpenAnEmptyBox) {
  for (const char* bytes : {"", "\r", "\n", "\r\n"}) {
    SCOPED_TRACE(std::string("file of ") + std::to_string(std::string_view(bytes).size()));
    test::DataFolder dir;
    dir.write(kName, bytes);
    // PgDn and End are sent to a text of no height; the second snapshot shows that neither moves
    // the first line from 0.
    test::ScreenFixture f("state s.json\nkey PgDn\nkey End\nstate e.json\nkey Esc\n");
    EXPECT_TRUE(show_explanation_box(f.screen(), f.cx, f.display, f.fonts, kName));
    for (const char* s : {"s.json", "e.json"}) {
      const ExplanationPage p = page_in(dir.read(s));
      EXPECT_EQ(p.first, 0);
      EXPECT_EQ(p.text_height, 0);
    }
    EXPECT_TRUE(f.channel.entries.empty());
  }
}

}  // namespace
}  // namespace tangra
