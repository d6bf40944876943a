// The prompt window on the headless screen: keys typed into the editor, the
// confirmed problem, and the solution it leads to (every derivative checked
// with the numeric oracle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/context.h"
#include "editor/editor_messages.h"
#include "editor/prompt.h"
#include "input/display_settings.h"
#include "solver/drivers.h"
#include "support/oracle.h"
#include "support/problem_file.h"
#include "support/recording_channel.h"
#include "support/toolkit_fixture.h"
#include "typeset/mathp3.h"
#include "ui/data_files.h"
#include "ui/draw.h"

namespace tangra::editor {
namespace {

// Plays scripted keys into the expression editor on a headless screen and checks the string it
// confirms; several tests then solve that string and compare the result numerically. The script is
// handed over when a session is built, so a test makes one session per run of keys. From there
// edit(), or a request filled in by hand, opens the editor, which reads the script until it
// confirms or abandons. Messages and hints land in the session's recording channel, through the
// context or the editor. Tests that must look at the editor while it is open hook the help
// service, which Alt-H in the script calls.
struct Session {
  explicit Session(std::string script) : t(script), cx(channel) {
    main = t.fonts().load(data_path("MEDIUM.FNT"));
    power = t.fonts().load(data_path("SMALL.FNT"));
    // Hints are recorded in the same channel as error messages, so they are silenced here to keep
    // the entries of a test down to what its keys provoke. The hint test puts a fresh EditorHints
    // back.
    hints.suppress_all();
  }
  // The problem string goes both ways: the editor opens on its text, and after Confirmed it holds
  // the translated expression. After Abandoned it is unchanged. The prompt text is the same in
  // both modes, since these tests depend on the mode alone.
  EditOutcome edit(EditMode mode, std::string& problem) {
    EditRequest r{t.screen(), cx, display, t.fonts(), main, power};
    r.mode = mode;
    r.prompt = "Enter an expression to differentiate. ESC key to quit.";
    r.services.show_help = [this] { ++help_shown; };
    return edit_problem(r, problem, hints);
  }
  test::ToolkitFixture t;
  // Must stay declared before cx: members are constructed in declaration order, and the context is
  // given this channel in the constructor.
  test::RecordingChannel channel;
  Context cx;
  DisplaySettings display;
  // Kept outside the request so that what has been shown outlives one edit and can be copied into
  // another session.
  EditorHints hints;
  int main = 0, power = 0;
  int help_shown = 0;
};

// A handle of 0 counts as a font that did not load. The other tests lay out text with these two
// fonts, so this one tells a missing data file apart from an editor failure.
TEST(EditorPrompt, FontsAreThere) {
  Session s("key Esc\n");
  ASSERT_NE(s.main, 0);
  ASSERT_NE(s.power, 0);
}

// Keys a student presses, the problem they confirm, and its solution.
TEST(EditorPrompt, TypedKeysBecomeTheProblemAndItsSolution) {
  struct Case {
    const char* script;
    const char* problem;
  };
  // Key Right steps out of a power, bracket or quotient before typing goes on. In x^2, Right, +1
  // the sum lands on the base line and gives x^2+1, while e^x^2 without Right nests the second
  // power and gives e^(x^2). A slash takes the term before the cursor as numerator and the
  // following typing as denominator, so x+1/x-1 becomes x+1/(x-1); a bracketed (x+1) is taken
  // whole.
  const Case cases[] = {
      {"type x\nkey Enter\n", "x"},
      {"type x^2\nkey Right\ntype +1\nkey Enter\n", "x^2+1"},
      {"type x^2\nkey Right\ntype SIN x\nkey Enter\n", "x^2*SIN(x)"},
      {"type 1/x\nkey Enter\n", "1/x"},
      {"type x+1/x-1\nkey Enter\n", "x+1/(x-1)"},
      {"type (x+1)/\ntype x-1\nkey Enter\n", "(x+1)/(x-1)"},
      {"type COS(3x)\nkey Enter\n", "COS(3*x)"},
      {"type (1/x\nkey Right\ntype )^2\nkey Enter\n", "(1/x)^2"},
      {"type e^x^2\nkey Enter\n", "e^(x^2)"},
      {"type x\nalt P\ntype 3\nkey Right\nkey Enter\n", "x^3"},
      {"type x\nalt Q\ntype 2\nkey Enter\n", "x/2"},
      {"type LN x\nkey Enter\n", "LN(x)"},
      {"type x^2\nkey Home\ntype 3\nkey Enter\n", "3*x^2"},
      {"type xx\nkey Backspace\nkey Enter\n", "x"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Enter\ntype x+1\nkey Enter\n", "(x+1)^(1/2)"},
      {"type x\nalt R\n", "x"},
      // A quotient inside a power, roots of a quotient and of a sum, a
      // quotient inside a bracket raised to a power.
      {"type e^1/x\nkey Enter\n", "e^(1/x)"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Enter\ntype 1/x\nkey Enter\n", "(1/x)^(1/2)"},
      {"alt S\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\ntype x^2\nkey Right\ntype +1\n"
       "key Enter\n", "(x^2+1)^(1/3)"},
      {"type (x+1/x\nkey Right\ntype )^3\nkey Enter\n", "(x+1/x)^3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    // On failure the last recorded message is printed, which usually names the reason the editor
    // refused the string. The empty test comes first because back() needs an entry.
    ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    // The solver works on a copy, so the confirmed string stays apart from whatever happens to its
    // argument.
    std::string solved = problem;
    const SolveOutcome outcome = run_differentiate(s.cx, solved, "x");
    ASSERT_EQ(outcome.status, SolveStatus::Solved);
    const SolutionRecord& rec = s.cx.record;
    // A negative index means that no line of the solution was recorded, so this must hold before
    // rec.at() is called.
    ASSERT_GE(rec.current, 0);
    // The comparison is by value and not by text, so a derivative that is arranged differently but
    // equal still passes.
    EXPECT_ORACLE(c.problem, std::string(without_continuation(rec.at(rec.current).expression)));
  }
}

// Problems of the problem file, built with the keys a student would press:
// the editor confirms the file's own line, so the solution is the one
// tangra-solve gives for it.
TEST(EditorPrompt, ProblemsOfTheProblemFileTypedIntoTheEditor) {
  struct Case {
    const char* script;
    const char* problem;
  };
  // These rows pin down how far a slash, a power or a function reaches. In COS x/x the whole COS x
  // becomes the numerator, giving COS(x)/x; in x^1/2 the slash stays inside the power, giving
  // x^(1/2); in -x/2a both 2 and a fall in the denominator, giving -x/(2*a). SIN^2, Right, x puts
  // the power on the function and ends as SIN(x)^2.
  const Case cases[] = {
      {"type x^3\nkey Enter\n", "x^3"},
      {"type 5x^2\nkey Right\ntype -3x+7\nkey Enter\n", "5*x^2-3*x+7"},
      {"type SIN(2x)\nkey Enter\n", "SIN(2*x)"},
      {"type xSIN x\nkey Enter\n", "x*SIN(x)"},
      {"type COS x/x\nkey Enter\n", "COS(x)/x"},
      {"type (x+1)^3\nkey Enter\n", "(x+1)^3"},
      {"type e^2x\nkey Enter\n", "e^(2*x)"},
      {"type 2^x\nkey Enter\n", "2^x"},
      {"type a^x\nkey Enter\n", "a^x"},
      {"type LN(x^2\nkey Right\ntype )\nkey Enter\n", "LN(x^2)"},
      {"type 1/x^2\nkey Enter\n", "1/x^2"},
      {"type x^1/2\nkey Enter\n", "x^(1/2)"},
      {"type SIN^2\nkey Right\ntype x\nkey Enter\n", "SIN(x)^2"},
      {"type TAN(3x+1)\nkey Enter\n", "TAN(3*x+1)"},
      {"type x^2\nkey Right\ntype e^x\nkey Enter\n", "x^2*e^x"},
      {"type ARCTAN(x^2\nkey Right\ntype )\nkey Enter\n", "ARCTAN(x^2)"},
      {"type SINH(x)COSH(x)\nkey Enter\n", "SINH(x)*COSH(x)"},
      {"type (x^2\nkey Right\ntype +1)/x-1\nkey Enter\n", "(x^2+1)/(x-1)"},
      {"type SIN(COS x)\nkey Enter\n", "SIN(COS(x))"},
      {"type -x/2a\nkey Enter\n", "-x/(2*a)"},
      {"type x^7\nkey Enter\n", "x^7"},
      {"type x^-1\nkey Enter\n", "x^(-1)"},
      {"type x^2/3\nkey Enter\n", "x^(2/3)"},
      {"type x^.5\nkey Enter\n", "x^.5"},
      {"type x/2\nkey Enter\n", "x/2"},
      {"type 3x/4\nkey Enter\n", "3*x/4"},
      {"type 2/x\nkey Enter\n", "2/x"},
      {"type a/x^3\nkey Enter\n", "a/x^3"},
      {"type x^2\nkey Right\ntype /2a\nkey Enter\n", "x^2/(2*a)"},
      {"type x/a\nkey Enter\n", "x/a"},
      {"type ax^2\nkey Right\ntype +bx+c\nkey Enter\n", "a*x^2+b*x+c"},
      {"type x^3\nkey Right\ntype -2x^2\nkey Right\ntype +x-1\nkey Enter\n", "x^3-2*x^2+x-1"},
      {"type SIN x\nkey Enter\n", "SIN(x)"},
      {"type SINH x\nkey Enter\n", "SINH(x)"},
  };
  const std::vector<std::string> file = test::test_problems("problems.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Ties the table to the problem file: a row whose text is no longer a line of that file fails
    // here. It is an EXPECT, so the typing of that row is still tested.
    EXPECT_NE(std::find(file.begin(), file.end(), c.problem), file.end()) << c.problem;
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    std::string solved = problem;
    // Looser than the test above, which demands Solved: here a run may end with another status as
    // long as it was not abandoned and left an expression for the oracle to check.
    ASSERT_NE(run_differentiate(s.cx, solved, "x").status, SolveStatus::Abandoned);
    const SolutionRecord& rec = s.cx.record;
    ASSERT_GE(rec.current, 0);
    EXPECT_ORACLE(c.problem, std::string(without_continuation(rec.at(rec.current).expression)));
  }
}

TEST(EditorPrompt, EscLeavesTheProblemAsItWas) {
  Session s("type y+1\nkey Esc\n");
  // Starts with a text unlike the typed y+1, so a write to the caller's string on Esc would show.
  std::string problem = "x^2";
  EXPECT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Abandoned);
  EXPECT_EQ(problem, "x^2");
}

TEST(EditorPrompt, TheEditorOpensOnTheProblem) {
  // End moves the cursor behind the whole text and out of the exponent, so +1 makes x^2+1 and not
  // x^(2+1).
  Session s("key End\ntype +1\nkey Enter\n");
  std::string problem = "x^2";
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(problem, "x^2+1");
}

TEST(EditorPrompt, ARejectedStringStaysForEditing) {
  // An unmatched bracket is pointed at; the string stays and is mended.
  Session s("type (x+1\nkey Enter\ntype )\nkey Enter\n");
  // The first Enter is refused with a message and the editor stays open; the typed bracket
  // completes (x+1) and the second Enter succeeds. The pair then encloses the whole expression and
  // is dropped, which is why x+1 is expected.
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(problem, "x+1");
  EXPECT_FALSE(s.channel.entries.empty());
}

TEST(EditorPrompt, FindTakesIntegralsAndDerivatives) {
  struct Case {
    const char* script;
    const char* problem;
    const char* differentiated;  // what the derivative operators work out to
  };
  // In the last row the first Right leaves the inner power x^2 and the second leaves the power of
  // e, so the closing bracket lands on the base line. Its value is 2 times the derivative of
  // e^(x^2), which is 2*2*x*e^(x^2), or 4*x*e^(x^2).
  const Case cases[] = {
      // Symbols list: entry 3 is d/dx.
      {"alt S\nkey Down\nkey Down\nkey Enter\ntype (x^3\nkey Right\ntype )\nkey Enter\n",
       "Dx(x^3)", "3*x^2"},
      {"alt S\nkey Down\nkey Down\nkey Enter\ntype (SIN x)+x\nkey Enter\n",
       "Dx(SIN(x))+x", "COS(x)+x"},
      {"type 2\nalt S\nkey Down\nkey Down\nkey Enter\ntype (e^x^2\nkey Right\nkey Right\ntype )\n"
       "key Enter\n", "2*Dx(e^(x^2))", "4*x*e^(x^2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Find, problem), EditOutcome::Confirmed)
        << (s.channel.entries.empty() ? "" : s.channel.entries.back().text);
    EXPECT_EQ(problem, c.problem);
    std::string solved = problem;
    // No variable is passed, unlike run_differentiate: the operator in the text, such as Dx,
    // already carries it.
    ASSERT_EQ(run_find(s.cx, solved).status, SolveStatus::Solved);
    const SolutionRecord& rec = s.cx.record;
    ASSERT_GE(rec.current, 0);
    // The problem contains its own derivative operator, so the result is compared with a
    // worked-out expression instead of being checked as the derivative of the problem.
    EXPECT_TRUE(test::SameValue(c.differentiated,
                                std::string(without_continuation(rec.at(rec.current).expression))));
  }
}

TEST(EditorPrompt, IntegralsWithAndWithoutLimits) {
  struct Case {
    const char* script;
    const char* problem;
  };
  // Down then Enter picks the second symbol, an integral that comes with limits 0 and 1; Enter
  // alone picks the first, whose limits stay empty. The typed dx does not stay in the integrand:
  // its x moves into the name Ix.
  const Case cases[] = {
      {"alt S\nkey Down\nkey Enter\ntype x^2\nkey Right\ntype dx\nkey Enter\n", "Ix[0,1](x^2)"},
      {"alt S\nkey Enter\ntype x^2\nkey Right\ntype dx\nkey Enter\n", "Ix[,](x^2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    std::string problem;
    ASSERT_EQ(s.edit(EditMode::Find, problem), EditOutcome::Confirmed);
    EXPECT_EQ(problem, c.problem);
    // Differentiate refuses the symbol: nothing is inserted.
    Session d(std::string("alt S\nkey Down\nkey Enter\nkey Esc\n"));
    std::string untouched = "x";
    // The refused symbol does not close the editor, so the script needs its own Esc, and Abandoned
    // comes from that key.
    EXPECT_EQ(d.edit(EditMode::Differentiate, untouched), EditOutcome::Abandoned);
    EXPECT_EQ(d.channel.count(kIntegralOnlyFind), 1);
  }
}

TEST(EditorPrompt, ButtonsByAltHotkey) {
  // Alt-H: help; Alt-C on a short string clears without asking.
  Session s("type x+y\nalt H\nalt C\ntype z\nkey Enter\n");
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  EXPECT_EQ(s.help_shown, 1);
  // A result of z alone shows that x+y was removed and that typing carried on after both buttons.
  EXPECT_EQ(problem, "z");
}

TEST(EditorPrompt, TheSnapshotShowsTheEditor) {
  Session s("type x^2\nalt H\nkey Esc\n");
  std::string seen;
  // Built by hand because Session::edit installs a help service that merely counts.
  EditRequest r{s.t.screen(), s.cx, s.display, s.t.fonts(), s.main, s.power};
  r.prompt = "Enter an expression to differentiate. ESC key to quit.";
  r.services.show_help = [&] { seen = s.t.snapshot(); };
  std::string problem;
  EXPECT_EQ(edit_problem(r, problem, s.hints), EditOutcome::Abandoned);
  // The string is the editor's own form, where ^ opens a power, ? closes it and @ ends the text.
  // Right was not pressed after the 2, so the cursor has not left the power; counted from zero, 4
  // is the place of the question mark.
  EXPECT_NE(seen.find("\"editor\":{\"string\":\"x^2&?@\",\"cursor\":4"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"kind\":\"editor_prompt\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("Enter an expression to differentiate. ESC key to quit."), std::string::npos);
  EXPECT_NE(seen.find("open Gaps"), std::string::npos);
  // Closing the prompt window puts the screen back.
  EXPECT_EQ(s.t.snapshot().find("editor_prompt"), std::string::npos);
}

}  // namespace
}  // namespace tangra::editor

namespace tangra::editor {
namespace {

// What the editor showed when Help was pressed: the snapshot and the
// pixels of the edit box.
struct Seen {
  std::string snapshot;
  // Row by row, in the order pixels_of gives, so that it can be compared directly with a second
  // drawing of the same box.
  std::vector<int> box_pixels;
};

// Reads left, top, width and height from the snapshot text. The offset 12 is the length of the
// searched key with its quotes, colon and bracket. Without the key the rectangle is returned as
// constructed, which the caller's check for a positive width is there to notice.
ui::Rect edit_box_of(const std::string& snapshot) {
  const std::size_t at = snapshot.find("\"edit_box\":[");
  ui::Rect r;
  if (at == std::string::npos) return r;
  std::sscanf(snapshot.c_str() + at + 12, "%d,%d,%d,%d", &r.left, &r.top, &r.width, &r.height);
  return r;
}

// Reads the integer after the first occurrence of the key. The added 3 covers two quotes and the
// colon: for cursor, 6 + 3 skips 9 characters. A missing key gives -1.
int number_after(const std::string& snapshot, const std::string& key) {
  const std::size_t at = snapshot.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atoi(snapshot.c_str() + at + key.size() + 3);
}

// Both loops include their end value, so right() and bottom() are taken as the last column and row
// of the box.
std::vector<int> pixels_of(const ui::Framebuffer& fb, const ui::Rect& r) {
  std::vector<int> out;
  for (int y = r.top; y <= r.bottom(); ++y)
    for (int x = r.left; x <= r.right(); ++x) out.push_back(fb.get_pixel(x, y));
  return out;
}

// Plays the whole script and returns what was on show at Alt-H. The script must therefore contain
// alt H and then a key that ends the editor; with several presses the last one wins. The outcome
// and the problem text are dropped.
Seen edit_until_help(Session& s, EditMode mode = EditMode::Differentiate) {
  Seen seen;
  EditRequest r{s.t.screen(), s.cx, s.display, s.t.fonts(), s.main, s.power};
  r.mode = mode;
  r.prompt = "Enter an expression to differentiate. ESC key to quit.";
  r.services.show_help = [&] {
    seen.snapshot = s.t.snapshot();
    // Depends on the snapshot taken just before, since the position of the box is read from it.
    seen.box_pixels = pixels_of(s.t.fb(), edit_box_of(seen.snapshot));
  };
  std::string problem;
  edit_problem(r, problem, s.hints);
  return seen;
}

// After any run of keys the box shows what one drawing of the string and
// its cursor from scratch shows: the partial redraws leave nothing behind.
TEST(EditorPrompt, PartialRedrawsMatchAFreshDrawing) {
  // The runs mix typing with cursor moves, deletions, Clear, the gaps switch and scrolling, since
  // each changes what an incremental redraw has to erase or move.
  const char* scripts[] = {
      "type x^2\nkey Right\ntype +1/x+1\nkey Right\ntype -SIN x\nkey Home\nkey Right\nkey Right\n",
      "type ab/c\nkey Up\nkey Backspace\nkey Delete\ntype 22\nalt G\nkey Left\n",
      "type (1/x\nkey Right\ntype )^3\nkey Left\nkey Left\nkey Backspace\ntype y\nalt C\ntype q\n",
      "type x/y\nalt G\ntype 7\nkey Tab\nkey Tab\ntype 8\nalt T\nalt D\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Session s(std::string(script) + "alt H\nkey Esc\n");
    const Seen seen = edit_until_help(s);
    const ui::Rect box = edit_box_of(seen.snapshot);
    ASSERT_GT(box.width, 0) << seen.snapshot;
    // The same string, cursor and scroll drawn once on a cleared box.
    const std::size_t at = seen.snapshot.find("\"editor\":{\"string\":\"");
    ASSERT_NE(at, std::string::npos);
    std::string text;
    // The offset 20 skips the searched text up to the first character of the string. A backslash
    // is dropped and the character after it copied unchecked, so an escaped quote does not end the
    // loop.
    for (std::size_t i = at + 20; seen.snapshot[i] != '"'; ++i) {
      if (seen.snapshot[i] == '\\') ++i;
      text += seen.snapshot[i];
    }
    ASSERT_EQ(text.find("\\u"), std::string::npos) << "escaped characters in " << text;
    const int cursor = number_after(seen.snapshot, "cursor");
    const bool gaps = seen.snapshot.find("\"gaps_open\":true") != std::string::npos;
    const int row = number_after(seen.snapshot, "row_line");
    const int x = number_after(seen.snapshot, "scroll_x");
    // A separate framebuffer, so nothing the editor drew earlier can be in it. The colours come
    // from the session's theme, because the comparison is by pixel value.
    ui::Framebuffer fb(640, 350, 16);
    const ui::Theme& theme = s.t.screen().theme();
    ui::fill_rect(fb, box, theme.window);
    test::RecordingChannel quiet;
    MathLayout fresh(s.t.fonts(), s.main, s.power, quiet);
    // Set after the fill and reset before the pixels are read, since both of those use the box in
    // full-screen coordinates.
    fb.set_view(box);
    fresh.lay_out_and_draw(fb, text, x, row, theme.window, theme.window_text,
                           gaps ? kGapsOpen : 0);
    // Must follow lay_out_and_draw on the same object: it receives just an index, so the place of
    // the cursor comes from the layout made there.
    fresh.draw_cursor(fb, cursor, theme.window_text, theme.window, true, gaps);
    fb.reset_view();
    EXPECT_EQ(pixels_of(fb, box), seen.box_pixels) << text << " cursor " << cursor;
  }
}

TEST(EditorPrompt, ScrollButtonsMoveTheOrigin) {
  // Help is pressed three times: before scrolling, after it, and after Clear. L twice and T once
  // leave one step left, 15 pixels; U three times and D once leave two steps up, 20 pixels.
  Session s("alt H\nalt L\nalt L\nalt T\nalt U\nalt U\nalt D\nalt U\nalt H\nalt C\nalt H\nkey Esc\n");
  std::vector<std::string> snaps;
  EditRequest r{s.t.screen(), s.cx, s.display, s.t.fonts(), s.main, s.power};
  r.services.show_help = [&] { snaps.push_back(s.t.snapshot()); };
  std::string problem = "x+1";
  edit_problem(r, problem, s.hints);
  ASSERT_EQ(snaps.size(), 3u);
  // The starting origin is read from the first snapshot, so the checks cover the distance moved
  // and not the position itself.
  const int x0 = number_after(snaps[0], "scroll_x"), y0 = number_after(snaps[0], "row_line");
  EXPECT_EQ(number_after(snaps[1], "scroll_x"), x0 - 15);
  EXPECT_EQ(number_after(snaps[1], "row_line"), y0 - 20);
  // Clear puts them back.
  EXPECT_EQ(number_after(snaps[2], "scroll_x"), x0);
  EXPECT_EQ(number_after(snaps[2], "row_line"), y0);
}

TEST(EditorPrompt, AClickPutsTheCursorOnTheCharacter) {
  // The edit box starts at (15, 50); the pen at x 35 on the row line 104.
  Session s("type ab+c\nclick 38 104\ntype 9\nkey Enter\n");
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Differentiate, problem), EditOutcome::Confirmed);
  // The click at x 38 is just past the pen start at 35 and so hits the a. The cursor goes in front
  // of it, and the 9 becomes the first factor.
  EXPECT_EQ(problem, "9*a*b+c");
  // A click outside every character leaves the cursor.
  Session t("type ab\nclick 500 60\ntype 9\nkey Enter\n");
  std::string second;
  ASSERT_EQ(t.edit(EditMode::Differentiate, second), EditOutcome::Confirmed);
  EXPECT_EQ(second, "a*b*9");
}

TEST(EditorPrompt, FontsComeFromTheChooser) {
  Session s("type x^2\nalt F\nalt H\nkey Esc\n");
  int asked = 0;
  EditRequest r{s.t.screen(), s.cx, s.display, s.t.fonts(), s.main, s.power};
  const int small = s.power;
  // The service gets both fonts by reference and returns true to have its choice taken.
  r.services.change_fonts = [&](int& main, int& power) {
    ++asked;
    main = small;  // both fonts the small one
    power = small;
    return true;
  };
  std::string problem;
  edit_problem(r, problem, s.hints);
  EXPECT_EQ(asked, 1);
  // The choice is written back to the request, where the caller can pick it up after the editor
  // has closed.
  EXPECT_EQ(r.main_font, small);
}

}  // namespace
}  // namespace tangra::editor

namespace tangra::editor {
namespace {

TEST(EditorPrompt, BeginnersHintsOncePerRun) {
  // No mouse: the note on the Alt keys when the editor opens; the power
  // hint before the action after the first power.
  Session s("type x^2\nkey Right\ntype +x^3\nkey Esc\n");
  // Undoes the silencing done by the constructor. The script types two powers, so a count of 1
  // shows that the hint is not repeated within one edit.
  s.hints = EditorHints{};
  std::string problem;
  s.edit(EditMode::Differentiate, problem);
  EXPECT_EQ(s.channel.count(kEditButtonHint), 1);
  EXPECT_EQ(s.channel.count(kPowerHint), 1);
  // The flags carry over to the next edit: nothing is shown again.
  Session again("type x^2\nkey Esc\n");
  again.hints = s.hints;
  again.edit(EditMode::Differentiate, problem);
  EXPECT_TRUE(again.channel.entries.empty());
}

}  // namespace
}  // namespace tangra::editor

namespace tangra::editor {
namespace {

TEST(EditorPrompt, WithAMouseTheSymbolsComeAsAPalette) {
  // The click gives the run a mouse; key 3 is the derivative operator.
  Session s("click 600 300\nalt S\nstate palette.json\nkey 3\ntype (x^3\nkey Right\ntype )\nkey Enter\n");
  std::string problem;
  ASSERT_EQ(s.edit(EditMode::Find, problem), EditOutcome::Confirmed);
  // The key 3 picks the same operator that the list reaches with two Downs and Enter.
  EXPECT_EQ(problem, "Dx(x^3)");
}

}  // namespace
}  // namespace tangra::editor
