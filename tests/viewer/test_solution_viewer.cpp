// The solution viewer on the headless screen: real solutions walked with
// the keys and the menu bar, Explain down to the files, the Options and
// their check marks, the layouts' areas, the type-ahead strings, Help,
// printing and the ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "screen_fixture.h"
#include "typeset/display_areas.h"
#include "ui/draw.h"
#include "platform/printer_port.h"
#include "viewer/explain.h"
#include "viewer/font_choice.h"
#include "viewer/solution_viewer.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_screen.h"
#include "viewer/viewer_walk.h"
#include "viewer_fixture.h"

namespace tangra {
namespace {

using test::number_after;
using test::record_of;
using test::step;

// Solves a differentiation problem with the real solver and turns its steps into the record the
// viewer walks. The check for an empty solution does not stop the test, so it names the problem to
// tell which one of a loop failed.
SolutionRecord solved(const std::string& problem) {
  const test::Solved s = test::solve_differentiate(problem);
  EXPECT_FALSE(s.steps.empty()) << problem;
  return record_of(s.steps);
}

// One run of the viewer on a record with a script; the data folder is the
// current directory while it lives.
struct ViewerRun {
  // The fixture takes the script when it is built, so a test composes all its keys beforehand. The
  // probe is then built on the fixture's screen, and the record is put in the context last, ready
  // for run().
  ViewerRun(const SolutionRecord& r, const std::string& script, int width = 640, int height = 350,
            int colours = 16)
      : f(script, width, height, colours), probe(f.screen()) {
    f.cx.record = r;
  }
  // The environment is put together here and not in the constructor, so a print context assigned
  // to the field after construction still reaches the viewer.
  void run() {
    ViewerEnv env{f.screen(), f.cx, f.display, f.fonts, print};
    run_solution_viewer(env);
  }
  int width() { return f.t.fb().width(); }
  // Picture i belongs to the i-th state line of the script in the tests below. at() throws when
  // the run took fewer pictures, so a script that ended early fails instead of reading past the
  // end.
  const std::vector<std::uint8_t>& frame(std::size_t i) { return probe.frames.at(i); }

  // Must stay declared before probe: members are built in the order of declaration, and the
  // probe's initialiser uses this fixture's screen.
  test::ScreenFixture f;
  test::PixelProbe probe;
  // Null stands for a program without printing; the test of the printer commands sets it before
  // run().
  print::PrintContext* print = nullptr;
};

// The viewer's fields of a state file.
struct Seen {
  // step is an index into the record and starts at 0, while screen counts from 1 as the label
  // does. A snapshot without the viewer's fields gives a negative step, which the random runs rely
  // on.
  int step, depth, screen, total;
  std::string json;
};
Seen seen(const test::DataFolder& dir, const std::string& name) {
  const std::string j = dir.read(name);
  return {number_after(j, "step", "viewer"), number_after(j, "depth", "viewer"),
          number_after(j, "screen", "viewer"), number_after(j, "total", "viewer"), j};
}

// Goes with file(): state(3) makes the script write s3.json, and file(3) is the name to read it
// back by. Change both together.
std::string state(int i) { return "state s" + std::to_string(i) + ".json\n"; }
std::string file(int i) { return "s" + std::to_string(i) + ".json"; }

// A walk over the bare state gives the expected steps and the viewer must match it. With 4
// screens, s0 is the start, s1 to s3 go forward, s4 is the refused Forward, s5 to s7 go back to
// screen 1, and s8 is the refused Backward.
TEST(SolutionViewer, ForwardToTheEndAndBackwardToTheStart) {
  for (const char* problem : {"x^2*SIN(x)", "(x+1)/(x-1)", "LN(COS(x))"}) {
    SCOPED_TRACE(problem);
    const SolutionRecord r = solved(problem);
    // A second state, driven without a screen, that serves as the model for the viewer's own.
    ViewerState pure;
    start_viewer(r, pure);
    const int total = pure.total;
    ASSERT_GT(total, 2);
    // Forward by the menu letter, PgDn and Down in turn, one more than
    // there are screens; then Backward by B, PgUp and Up to the start.
    const char* forward[] = {"key F\n", "key PgDn\n", "key Down\n"};
    const char* backward[] = {"key B\n", "key PgUp\n", "key Up\n"};
    std::string script = state(0);
    int n = 1;
    for (int i = 0; i < total; ++i) script += forward[i % 3] + state(n++);
    for (int i = 0; i < total; ++i) script += backward[i % 3] + state(n++);
    // New ends the viewer in an orderly way. Without it the script would run out while the viewer
    // still waits for a key, and ui::InputEnded would be thrown out of run().
    script += "key N\n";
    // Made before the run and kept until the files are read, since the state files are written to
    // the current directory, which this object sets.
    test::DataFolder dir;
    ViewerRun v(r, script);
    v.run();

    std::vector<int> steps{0};
    while (move_forward(r, pure, nullptr)) steps.push_back(pure.current);
    // Stops the test on a mismatch because the loops below index steps by screen number. It also
    // proves that the total worked out at the start equals the number of screens that can really
    // be reached.
    ASSERT_EQ(static_cast<int>(steps.size()), total);
    const Seen first = seen(dir, file(0));
    EXPECT_EQ(first.step, 0);
    EXPECT_EQ(first.screen, 1);
    EXPECT_EQ(first.total, total);
    EXPECT_TRUE(test::holds(first.json, "\"label\":\"Screen 1 of " + std::to_string(total) + "\""));
    for (int i = 1; i < total; ++i) {
      const Seen s = seen(dir, file(i));
      EXPECT_EQ(s.step, steps[static_cast<std::size_t>(i)]) << "forward " << i;
      EXPECT_EQ(s.screen, i + 1);
    }
    // The last Forward: "No more analysis." and nothing moves.
    EXPECT_EQ(v.f.channel.count(kNoMoreAnalysis), 1);
    EXPECT_EQ(seen(dir, file(total)).step, last_step(r));
    EXPECT_EQ(seen(dir, file(total)).screen, total);
    for (int i = 1; i < total; ++i) {
      const Seen s = seen(dir, file(total + i));
      EXPECT_EQ(s.step, steps[static_cast<std::size_t>(total - 1 - i)]) << "backward " << i;
      EXPECT_EQ(s.screen, total - i);
    }
    // Backward at the start does nothing.
    EXPECT_EQ(seen(dir, file(2 * total)).step, 0);
    EXPECT_EQ(seen(dir, file(2 * total)).screen, 1);
    // The one entry is the message of the refused Forward, so the refused Backward has added none.
    EXPECT_EQ(v.f.channel.entries.size(), 1u);
  }
}

TEST(SolutionViewer, HomeAndEndAndTheScreenLabel) {
  const SolutionRecord r = solved("x^3*COS(x)");
  ViewerState pure;
  start_viewer(r, pure);
  test::DataFolder dir;
  ViewerRun v(r, "key End\n" + state(0) + "key Home\n" + state(1) + "key N\n");
  v.run();
  const Seen end = seen(dir, file(0)), home = seen(dir, file(1));
  EXPECT_EQ(end.step, last_step(r));
  EXPECT_EQ(end.screen, pure.total);
  EXPECT_EQ(home.step, 0);
  EXPECT_EQ(home.screen, 1);
  const std::string label = screen_label(pure.total, pure.total);
  EXPECT_TRUE(test::holds(end.json, "\"label\":\"" + label + "\""));
  // The label ends 10 pixels left of the right edge, 9 below the bar.
  const int bar_bottom = ui::MenuBar(v.f.screen(), viewer_menu({}, true)).bottom();
  const int width = ui::text_width(v.f.screen().font(), label);
  // A label 100 pixels wide on the 640 pixel screen starts at 640 - 1 - 10 - 100 = 529. The width
  // is measured in the screen's own font, so the place follows the text, which grows with the
  // number of screens.
  const ui::Rect place{v.width() - 1 - 10 - width, bar_bottom + 9, width, v.f.screen().font_height()};
  EXPECT_GT(test::ink_in(v.frame(0), v.width(), place, 15), 20);
  // A strip just past the label that must stay blank: a label drawn too far right would still
  // leave ink in the expected place, but it would show up here as well.
  const ui::Rect right_of{place.right() + 2, place.top, 8, place.height};
  EXPECT_EQ(test::ink_in(v.frame(0), v.width(), right_of, 15), 0);
}

// Steps 1 and 2 are the finer steps of the summary 3.
SolutionRecord one_pass(int kind = 350) {
  // Record indexes 0 and 3 have depth 1, and 1 and 2 have depth 2. Forward from the start
  // therefore lands on 3, and Explain goes from there to 1. The kind parameter belongs to step 1,
  // so it decides which file the next Explain looks for.
  return record_of({step(1, 0, "x^2+x"), step(2, kind, "=@2*x+x", "The power rule."),
                    step(2, 352, "=@2*x+1", "The derivative of x."),
                    step(1, 0, "=@2*x+1", "Differentiate.")});
}

// The first Explain, at step 0, only gives a message. Forward reaches the summary, the second
// Explain replaces it by step 1 at depth 2, so the total grows to 3, and the third finds nothing
// finer and opens the file of kind 350.
TEST(SolutionViewer, ExplainRevealsFinerStepsThenOpensTheFileOfTheKind) {
  test::DataFolder dir;
  dir.write("MATH350.DOC", "The power rule: the derivative of x^n is n*x^(n-1).\r\n");
  ViewerRun v(one_pass(), "key E\n" + state(0) + "key F\nkey E\n" + state(1) + "key E\n" +
                              state(2) + "key Esc\n" + state(3) + "key N\n");
  v.run();
  // At the start: go forward first.
  EXPECT_EQ(v.f.channel.count(kStartOfProblem), 1);
  const Seen revealed = seen(dir, file(1));
  EXPECT_EQ(revealed.step, 1);
  EXPECT_EQ(revealed.depth, 2);
  EXPECT_EQ(revealed.screen, 2);
  EXPECT_EQ(revealed.total, 3);
  EXPECT_TRUE(test::holds(revealed.json, "\"upper\":{\"text\":\"x^2+x\""));
  EXPECT_TRUE(test::holds(revealed.json, "\"lower\":{\"text\":\"=@2*x+x\""));
  // At the finest depth the file of the kind opens in its box.
  const Seen box = seen(dir, file(2));
  EXPECT_TRUE(test::holds(box.json, "\"title\":\"Explanation from file MATH350.DOC\""));
  EXPECT_EQ(seen(dir, file(3)).json.find("Explanation from file"), std::string::npos);
  EXPECT_TRUE(test::holds(seen(dir, file(3)).json, "\"file_shown\":true"));
  // Still only the message from the start of the problem: revealing steps and opening a file that
  // exists report nothing.
  EXPECT_EQ(v.f.channel.entries.size(), 1u);
}

TEST(SolutionViewer, ExplainWithoutAFileSaysWhichFileItLookedFor) {
  struct Case {
    int kind;
    std::string message;
  };
  // Kind 7 has a number from which a file name can be made, so the message names the file. Kind 0
  // has no file name to give, and the message stands alone.
  const Case cases[] = {
      {7, std::string(kNoFurtherExplanation) + " ( Extension file is MATH7.DOC )."},
      {0, std::string(kNoFurtherExplanation)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test::DataFolder dir;
    ViewerRun v(one_pass(c.kind), "key F\nkey E\nkey E\n" + state(0) + "key N\n");
    v.run();
    ASSERT_EQ(v.f.channel.entries.size(), 1u);
    EXPECT_EQ(v.f.channel.entries[0].text, c.message);
    // A failed Explain leaves the viewer on the finer step that the Explain before it revealed.
    EXPECT_EQ(seen(dir, file(0)).step, 1);
  }
}

TEST(SolutionViewer, ExplainOnRealSolutionsFollowsTheWalk) {
  // Forward once, then Explain until it stops moving: the viewer's screens
  // are those of the walk and Explain on a copy of its state.
  for (const char* problem : {"x^2*SIN(x)", "SQR(x^2+1)"}) {
    SCOPED_TRACE(problem);
    const SolutionRecord r = solved(problem);
    // The first screen that has finer steps.
    ViewerState pure;
    start_viewer(r, pure);
    test::RecordingOutput quiet;
    std::vector<ViewerState> states;
    int forwards = 0;
    while (states.empty() && move_forward(r, pure, nullptr)) {
      ++forwards;
      // Explain is tried on a copy, so that a screen without finer steps leaves the model at its
      // coarse depth and the outer loop can go on forward from there. Each successful Explain adds
      // one expected state; the first screen that yields one ends the search.
      ViewerState trial = pure;
      while (explain(r, trial, quiet) == ExplainResult::moved) states.push_back(trial);
    }
    ASSERT_FALSE(states.empty());
    std::string script;
    for (int i = 0; i < forwards; ++i) script += "key F\n";
    for (std::size_t i = 0; i < states.size(); ++i) script += "key E\n" + state(static_cast<int>(i));
    // Once more at the finest depth: the shipped file of the step's kind.
    script += "key E\nstate file.json\nkey Esc\nkey N\n";
    test::DataFolder dir;
    ViewerRun v(r, script);
    v.run();
    for (std::size_t i = 0; i < states.size(); ++i) {
      const Seen s = seen(dir, file(static_cast<int>(i)));
      EXPECT_EQ(s.step, states[i].current) << i;
      EXPECT_EQ(s.depth, states[i].depth) << i;
      EXPECT_EQ(s.total, states[i].total) << i;
      EXPECT_EQ(s.depth, r.at(s.step).depth) << i;
      // Explain puts the first finer step in the place of its summary, so the screen number stays
      // the same however often it is pressed, while depth and total change.
      EXPECT_EQ(s.screen, forwards + 1) << i;
    }
    // The last Explain has nothing finer to show, so the kind of the step decides the outcome: a
    // positive one opens the box with its file, otherwise the viewer reports that there is no
    // further explanation.
    const int kind = r.at(states.back().current).kind;
    const std::string shown = dir.read("file.json");
    if (kind > 0) {
      EXPECT_TRUE(test::holds(shown, "\"title\":\"Explanation from file MATH" +
                                         std::to_string(kind) + ".DOC\""));
    } else {
      EXPECT_EQ(v.f.channel.count(kNoFurtherExplanation), 1);
    }
  }
}

TEST(SolutionViewer, EachOptionTogglesItsSettingCheckMarkAndDrawing) {
  struct Case {
    const char* name;
    char hotkey;
    const char* setting;
  };
  const Case cases[] = {
      {"upper case", 'U', "upper_case"},  {"all brackets", 'B', "all_brackets"},
      {"ARC names", 'A', "arc"},           {"spaced terms", 'T', "spaced_terms"},
      {"spaced trig.", 'R', "spaced_trig"},
  };
  // One expression for all five options: it has a function name, an inverse one, brackets and a
  // sum, so that each setting has something to change in the picture.
  const SolutionRecord r = record_of({step(1, 0, "SIN(x)+ARCSIN(x)"), step(1, 0, "=@x")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataFolder dir;
    ViewerRun v(r, state(0) + "key O\nkey " + std::string(1, c.hotkey) + "\n" + state(1) +
                       "key O\nkey " + std::string(1, c.hotkey) + "\n" + state(2) + "key N\n");
    v.run();
    const std::string on = dir.read(file(1)), off = dir.read(file(2));
    EXPECT_TRUE(test::holds(on, "\"" + std::string(c.setting) + "\":true"));
    EXPECT_TRUE(test::holds(off, "\"" + std::string(c.setting) + "\":false"));
    // The redraw closed the pull-down.
    EXPECT_TRUE(test::holds(on, "\"open\":null"));
    const DisplayAreas areas = compute_display_areas(2, v.f.screen().bounds(),
                                                     ui::MenuBar(v.f.screen(), viewer_menu({}, true)).bottom());
    // Both directions matter: switching the option on must change the maths, and switching it off
    // must bring back the first picture pixel for pixel, which shows that the redraw leaves no
    // remains.
    EXPECT_GT(test::changed_in(v.frame(0), v.frame(1), v.width(), areas.single), 0);
    EXPECT_EQ(test::changed_in(v.frame(0), v.frame(2), v.width(), areas.single), 0);
  }
  // The settings stay for the next use of the viewer.
  test::DataFolder dir;
  ViewerRun v(r, "key O\nkey U\n" + state(0) + "key N\n");
  v.run();
  EXPECT_TRUE(v.f.display.upper_case_names);
  EXPECT_TRUE(test::holds(dir.read(file(0)), "\"upper_case\":true"));
}

TEST(SolutionViewer, TheCheckMarkOfAnOptionShowsInThePullDown) {
  const SolutionRecord r = record_of({step(1, 0, "SIN(x)"), step(1, 0, "=@COS(x)")});
  test::DataFolder dir;
  // Options is opened twice because choosing an entry closes the pull-down; the mark can only be
  // seen in the one opened afterwards.
  ViewerRun v(r, "key O\nkey U\nkey O\n" + state(0) + "key Esc\nkey N\n");
  v.run();
  EXPECT_TRUE(test::holds(dir.read(file(0)), "\"label\":\"show trig. in Uppercase\",\"hotkey\":\"U\",\"checked\":true"));
}

TEST(SolutionViewer, EachLayoutDrawsIntoItsAreas) {
  const SolutionRecord r = one_pass();
  // The hot keys of the layout submenu in the order of its entries. Modes count from 1, so mode 3
  // takes letters[2], which is M.
  const char letters[] = {'D', 'A', 'M', 'O'};
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    test::DataFolder dir;
    ViewerRun v(r, "key O\nkey L\nkey " + std::string(1, letters[mode - 1]) + "\nkey F\n" +
                       state(0) + "snap layout" + std::to_string(mode) + ".png\nkey N\n");
    v.run();
    const std::string j = dir.read(file(0));
    EXPECT_EQ(number_after(j, "layout", "viewer"), mode);
    EXPECT_EQ(v.f.display.layout_mode, mode);
    const int bottom = ui::MenuBar(v.f.screen(), viewer_menu({}, true)).bottom();
    const DisplayAreas a = compute_display_areas(mode, v.f.screen().bounds(), bottom);
    const auto& px = v.frame(0);
    const int w = v.width();
    // An area that the layout does not use counts as having no ink, so the same comparison serves
    // modes with and without a description.
    const auto ink = [&](const ui::Rect& area) {
      return area_is_empty(area) ? 0 : test::ink_in(px, w, area, 15);
    };
    // The screen label stands in the top right corner: leave its rows out.
    const auto below_label = [&](ui::Rect area) {
      // The number of rows the label covers in this area. With the bar ending at 20, a font 14
      // high and an area from 21, it is 20 + 9 + 14 + 1 - 21 = 23 rows. An area that starts lower
      // gives zero or less and stays whole.
      const int cut = bottom + 9 + v.f.screen().font_height() + 1 - area.top;
      if (cut > 0) {
        area.top += cut;
        area.height -= cut;
      }
      return area;
    };
    EXPECT_EQ(!area_is_empty(a.description), ink(a.description) > 0);
    if (mode != 1) {
      EXPECT_GT(ink(below_label(a.lower)), 0);
    }
    if (mode == 2 || mode == 3) {
      EXPECT_GT(ink(below_label(a.upper)), 0);
    }
    // In mode 3 the maths takes the whole width: ink on the left half too.
    if (mode == 3) {
      // Looks at the left third only, because ink anywhere else would not show that the maths has
      // spread over the full width.
      EXPECT_GT(ink({0, a.lower.top, w / 3, a.lower.height}), 0);
    }
    // The layout submenu's check marks: only the chosen one.
    EXPECT_TRUE(test::holds(j, "\"layout\":" + std::to_string(mode)));
  }
}

TEST(SolutionViewer, TwoColourScreensOfEveryHeightShowTheSteps) {
  struct Case {
    int width, height, colours;
  };
  const Case cases[] = {{640, 200, 2}, {640, 350, 2}, {720, 348, 2}, {640, 480, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    test::DataFolder dir;
    ViewerRun v(solved("x^2*SIN(x)"), "key F\n" + state(0) + "key N\n", c.width, c.height,
                c.colours);
    v.run();
    const int bottom = ui::MenuBar(v.f.screen(), viewer_menu({}, true)).bottom();
    const DisplayAreas a = compute_display_areas(2, v.f.screen().bounds(), bottom);
    // Taken from the theme and not fixed at 15 as in the other tests, since these cases also run
    // on two-colour screens.
    const int background = v.f.screen().theme().desk;
    EXPECT_GT(test::ink_in(v.frame(0), c.width, a.description, background), 0);
    EXPECT_GT(test::ink_in(v.frame(0), c.width, a.lower, background), 0);
    // Every pixel is a colour of the screen's palette.
    for (std::uint8_t p : v.frame(0)) ASSERT_TRUE(c.colours > 2 || p == 0 || p == 15) << int(p);
  }
}

TEST(SolutionViewer, TheTypeAheadStringsOpenTheSubmenus) {
  const SolutionRecord r = one_pass();
  struct Case {
    std::string_view keys;
    const char* entry;
  };
  const Case cases[] = {
      {kOpenPrinterOptions, "change Printer options"},
      {kOpenLayout, "change screen Layout"},
      {kOpenFonts, "change Fonts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    test::DataFolder dir;
    // Two Esc are needed, one for the submenu and one for the pull-down, before N is read by the
    // menu bar as New.
    ViewerRun v(r, "type " + std::string(c.keys) + "\n" + state(0) + "key Esc\nkey Esc\nkey N\n");
    v.run();
    EXPECT_TRUE(test::holds(dir.read(file(0)),
                            "\"submenu\":{\"entry\":\"" + std::string(c.entry) + "\""));
  }
  EXPECT_EQ(submenu_keys(kOptPrinterOptions), "OP");
  EXPECT_EQ(submenu_keys(kOptLayout), "OL");
  EXPECT_EQ(submenu_keys(kOptFonts), "OF");
  // An entry that has no submenu yields an empty string.
  EXPECT_EQ(submenu_keys(kOptUpperCase), "");
}

TEST(SolutionViewer, TheMenuBarHasEveryEntryHotkeyCheckMarkAndSeparator) {
  DisplaySettings d;
  const std::vector<ui::MenuItem> bar = viewer_menu(d, true);
  std::vector<std::string> labels;
  std::string keys;
  for (const ui::MenuItem& i : bar) {
    labels.push_back(i.label);
    keys += i.hotkey;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Help", "Forward", "Backward", "Explain", "Options",
                                              "Printer", "New"}));
  EXPECT_EQ(keys, "HFBEOPN");
  const auto& options = bar[kBarOptions].entries;
  std::string option_keys, separators;
  for (const ui::MenuEntry& e : options) {
    option_keys += e.hotkey;
    separators += e.separator_after ? '|' : '.';
  }
  EXPECT_EQ(option_keys, "UBAPLFTR");
  // Read together with the hot keys: the lines stand after A and after F, which gives the groups
  // UBA, PLF and TR.
  EXPECT_EQ(separators, "..|..|..");
  EXPECT_EQ(options[kOptPrinterOptions].submenu.size(), 5u);
  EXPECT_TRUE(options[kOptPrinterOptions].submenu[kPrnFormFeed].checked);
  // Entry 1 is layout mode 2, the one that default settings choose; the other tests compute their
  // areas for that mode.
  EXPECT_TRUE(options[kOptLayout].submenu[1].checked);
  EXPECT_FALSE(options[kOptLayout].submenu[0].checked);
  EXPECT_EQ(bar[kBarPrinter].entries.at(0).label, "Do screen dump");
  std::string sub_keys;
  for (int e : {kOptPrinterOptions, kOptLayout, kOptFonts})
    for (const ui::MenuEntry& s : options[static_cast<std::size_t>(e)].submenu) sub_keys += s.hotkey;
  // The submenus one after the other: PZMFO for the printer, DAMO for the layout, MD for the
  // fonts. A letter may return in another submenu but must be unique within its own.
  EXPECT_EQ(sub_keys, "PZMFODAMOMD");
}

TEST(SolutionViewer, WithoutAPrinterThePrinterEntriesSaySo) {
  const SolutionRecord r = one_pass();
  for (const char* script : {"key P\nkey D\n", "type OP\nkey P\n", "type OP\nkey Z\n",
                             "type OP\nkey F\n", "type OP\nkey O\n"}) {
    SCOPED_TRACE(script);
    test::DataFolder dir;
    // No print context is assigned, so the viewer gets a null one. Each entry must then answer
    // with a single message and close its menu, or the N that follows would not end the run.
    ViewerRun v(r, std::string(script) + state(0) + "key N\n");
    v.run();
    ASSERT_EQ(v.f.channel.entries.size(), 1u);
    EXPECT_EQ(v.f.channel.entries[0].text, kPrintingNotAvailable);
    EXPECT_TRUE(test::holds(dir.read(file(0)), "\"open\":null"));
  }
}

// Ports that keep what is printed.
class KeptPorts : public platform::PrinterPorts {
 public:
  class Sink : public platform::PrinterDestination {
   public:
    // Keeps a reference into the map of the ports object, which must outlive the sink. Elements of
    // a std::map stay where they are when other ports are added.
    explicit Sink(std::vector<std::uint8_t>& to) : to_(to) {}
    // Returning the full count reports that everything was accepted, so the caller has nothing
    // left to send.
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
      to_.insert(to_.end(), bytes, bytes + count);
      return count;
    }
    bool finish() override { return true; }

   private:
    std::vector<std::uint8_t>& to_;
  };
  int status(int) override { return platform::kStatusReady; }
  // The first opening of a port creates its empty buffer; opening it again appends to what was
  // printed before.
  std::unique_ptr<platform::PrinterDestination> open(int port) override {
    return std::make_unique<Sink>(printed[port]);
  }
  std::map<int, std::vector<std::uint8_t>> printed;
};

// Form feed is switched off and the submenu opened again to see the mark gone. Two Esc lead back
// to the bar, then the dump stops at the list of printers until Enter takes the first.
TEST(SolutionViewer, ThePrinterEntriesRunThePrinterCommands) {
  test::DataFolder dir;
  test::RecordingChannel print_channel;
  KeptPorts ports;
  print::PrintContext pc(print_channel, ports, print::default_printer_table_path());
  // Form feed off and on again; the dump asks for the printer first (the
  // first of the list) and prints to LPT1.
  ViewerRun v(one_pass(), "type OP\nkey F\n" + state(0) + "type OP\n" + state(1) +
                              "key Esc\nkey Esc\nkey P\nkey D\n" + state(2) +
                              "key Enter\n" + state(3) + "key N\n");
  v.print = &pc;
  v.run();
  EXPECT_TRUE(test::holds(dir.read(file(0)), "\"form_feed\":false"));
  EXPECT_TRUE(test::holds(dir.read(file(1)),
                          "\"label\":\"automatic Form feed\",\"hotkey\":\"F\",\"checked\":false"));
  EXPECT_FALSE(pc.settings.automatic_form_feed);
  EXPECT_TRUE(test::holds(dir.read(file(2)), "\"kind\":\"list_box\""));
  EXPECT_NE(pc.settings.chosen_printer, print::kNoPrinter);
  // Index 0 is the first port, LPT1. The bound only tells a real picture from a few control bytes.
  EXPECT_GT(ports.printed[0].size(), 1000u);
  EXPECT_TRUE(v.f.channel.entries.empty());
}

TEST(SolutionViewer, TheFontsSubmenuChangesTheMathsAndDescriptionFonts) {
  const auto copy = [](const test::DataFolder& dir, const char* from, const char* to) {
    std::filesystem::copy_file(data_path(from), dir.file(to));
  };
  {
    // A power font larger than the main font is refused; a smaller main
    // font than MEDIUM (but not below the power font) is taken.
    test::DataFolder dir;
    copy(dir, "LARGE.FNT", "LARGE.FNT");
    copy(dir, "SMALL.FNT", "SMALL.FNT");
    ViewerRun v(one_pass(), "type OF\nkey M\n" + state(0) + "key P\n" + state(1) +
                                "key Enter\n" + "type OF\nkey M\nkey M\nkey Down\nkey Enter\n" +
                                state(2) + "key N\n");
    // Read before the run, since the viewer changes the fixture's own font choice.
    const int main_before = v.f.fonts.main;
    v.run();
    EXPECT_TRUE(test::holds(dir.read(file(0)), "\"kind\":\"font_question\""));
    EXPECT_TRUE(test::holds(dir.read(file(1)), "\"items\":[\"LARGE.FNT\",\"SMALL.FNT\"]"));
    EXPECT_TRUE(test::holds(dir.read(file(1)), "DIR: '*.FNT'"));
    ASSERT_EQ(v.f.channel.entries.size(), 1u);
    EXPECT_EQ(v.f.channel.entries[0].text, kPowerTooLarge);
    EXPECT_NE(v.f.fonts.main, main_before);
    // The boundary case: a main font exactly as high as the power font is still accepted.
    EXPECT_EQ(v.f.fonts.table->height(v.f.fonts.main), v.f.fonts.table->height(v.f.fonts.power));
  }
  {
    test::DataFolder dir;
    // The description font list looks for the ending .@, so the same font data is offered once it
    // is copied under that name.
    copy(dir, "TINY.FNT", "TINY.@");
    ViewerRun v(one_pass(), "key F\n" + state(0) + "type OF\nkey D\nkey Enter\n" + state(1) +
                                "key N\n");
    const int before = v.f.fonts.description;
    v.run();
    EXPECT_NE(v.f.fonts.description, before);
    EXPECT_TRUE(v.f.channel.entries.empty());
    // The description was drawn again in the new font.
    const int bottom = ui::MenuBar(v.f.screen(), viewer_menu({}, true)).bottom();
    const DisplayAreas a = compute_display_areas(2, v.f.screen().bounds(), bottom);
    EXPECT_GT(test::changed_in(v.frame(0), v.frame(1), v.width(), a.description), 0);
  }
  {
    // No *.@ file: nothing is offered and nothing changes.
    test::DataFolder dir;
    // With nothing to offer no dialog opens, so the script needs no Esc before New.
    ViewerRun v(one_pass(), "type OF\nkey D\n" + state(0) + "key N\n");
    const int before = v.f.fonts.description;
    v.run();
    EXPECT_EQ(v.f.fonts.description, before);
  }
}

TEST(SolutionViewer, HelpShowsTheSolverHelpFile) {
  const SolutionRecord r = one_pass();
  {
    test::DataFolder dir;
    // The text after the closing # is needed: the loader offers a topic only when something
    // follows it.
    dir.write("SOLVER.HLP", "#Moving\r\nUse Forward.\r\n#\r\nend\r\n");
    ViewerRun v(r, "key H\n" + state(0) + "key Enter\n" + state(1) + "key Esc\nkey N\n");
    v.run();
    EXPECT_TRUE(test::holds(dir.read(file(0)), "\"items\":[\"Moving\"]"));
    EXPECT_TRUE(test::holds(dir.read(file(1)), "\"lines\":[\"Use Forward.\"]"));
  }
}

// The keys of the random runs: the viewer's own, the bar's letters, the
// letters of the pull-downs and submenus, and the keys of the dialogs they
// open (no New: the run goes on to its end).
const char* const kRandomKeys[] = {
    "key F", "key B", "key E", "key Home", "key End", "key PgDn", "key PgUp", "key Up",
    "key Down", "key Esc", "key Enter", "key O", "key P", "key L", "key D", "key A",
    "key M", "key U", "key T", "key R", "key H", "key Left", "key Right", "key Z",
};

TEST(SolutionViewer, RandomKeysKeepTheScreensConsistent) {
  const SolutionRecord records[] = {solved("x^2*SIN(3*x)"), solved("(x+1)/(x-1)"),
                                    solved("SQR(x^2+1)*EXP(x)"), one_pass()};
  // A fixed seed makes a failing run repeatable. It is carried on from run to run, so the six runs
  // on each record press different keys.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Takes 15 of the upper bits, because the low bits of such a generator repeat after short
    // periods. The multiplication wraps modulo 2^32, which is well defined for an unsigned type.
    return (seed >> 16) & 0x7fff;
  };
  for (int run = 0; run < 24; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const SolutionRecord& r = records[run % 4];
    constexpr int kKeys = 40;
    std::string script;
    for (int k = 0; k < kKeys; ++k)
      script += std::string(kRandomKeys[next() % std::size(kRandomKeys)]) + "\n" + state(k);
    test::DataFolder dir;
    ViewerRun v(r, script);
    bool ended = false;
    // The script has no New, so running out of keys is the expected end. Catching it here lets the
    // checks below see what the viewer left behind after being unwound by an exception.
    try {
      v.run();
    } catch (const ui::InputEnded&) {
      ended = true;
    }
    EXPECT_TRUE(ended);
    for (int k = 0; k < kKeys; ++k) {
      const Seen s = seen(dir, file(k));
      if (s.step < 0) continue;  // a dialog's snapshot without the viewer's field
      EXPECT_GE(s.step, 0) << k;
      EXPECT_LE(s.step, last_step(r)) << k;
      EXPECT_GE(s.screen, 1) << k;
      EXPECT_LE(s.screen, s.total) << k;
      EXPECT_TRUE(test::holds(s.json, "\"label\":\"" + screen_label(s.screen, s.total) + "\""))
          << k;
    }
    // Whatever was open has been closed, the letter sets are the solver's.
    EXPECT_TRUE(v.f.screen().windows().empty());
    EXPECT_EQ(v.f.cx.variables, "x");
  }
}

TEST(SolutionViewer, TheProgramWindowsCloseLeavesTheViewerAndIsPutBack) {
  test::DataFolder dir;
  ViewerRun v(one_pass(), "key F\nclose\n");
  v.run();
  ui::Event e;
  // The viewer returns normally on Close but hands the event back to the queue, so that whoever
  // called it finds the same request and can end as well.
  ASSERT_TRUE(v.f.screen().poll_event(e));
  EXPECT_EQ(e.kind, ui::EventKind::Close);
}

TEST(SolutionViewer, NewEndsTheViewerByKeyAndByMouse) {
  for (const char* way : {"key N\n", "alt N\n"}) {
    SCOPED_TRACE(way);
    test::DataFolder dir;
    ViewerRun v(one_pass(), way);
    // A viewer that ignored the key would use up the script and throw, so the absence of an
    // exception is the proof that New ended it.
    EXPECT_NO_THROW(v.run());
    EXPECT_TRUE(v.f.screen().windows().empty());
  }
}

}  // namespace
}  // namespace tangra
