// The explanation files shipped in data/: every step kind the solver records
// has its MATHn.DOC, every file keeps the byte rules and fits the box, and
// every formula a file teaches (before its "A common mistake" paragraph) is
// right, checked with the numeric oracle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "record/step_kinds.h"
#include "screen_fixture.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"
#include "ui/data_files.h"
#include "ui/scroll_box.h"
#include "viewer/explanation_box.h"
#include "viewer/explanation_file.h"
#include "viewer/explanation_scroll.h"
#include "viewer/viewer_limits.h"

namespace tangra {
namespace {

// Where a file teaches a mistake; what follows is wrong on purpose.
constexpr std::string_view kMistakes = "A common mistake";

std::vector<std::string> shipped_names() {
  std::vector<std::string> names;
  for (const StepKindInfo& k : all_step_kinds())
    if (k.number != step_kind::none) names.push_back(explanation_file_name(k.number));
  return names;
}

std::string file_bytes(const std::string& name) {
  std::ifstream in(data_path(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedExplanations, EveryStepKindHasItsFileAndEveryFileAKind) {
  const std::vector<std::string> names = shipped_names();
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::is_regular_file(data_path(name))) << name << " is missing";

  const std::set<std::string> wanted(names.begin(), names.end());
  const std::filesystem::path folder = std::filesystem::path(data_path(names.front())).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("MATH", 0) == 0 && entry.path().extension() == ".DOC") {
      EXPECT_TRUE(wanted.count(file)) << file << " belongs to no step kind";
    }
  }
}

// Printable characters, every line ended by CR LF, a title line of its own,
// why the rule holds, an example and a common mistake.
TEST(ShippedExplanations, EveryFileKeepsTheByteRulesAndTheShapeOfAnExplanation) {
  for (const std::string& name : shipped_names()) {
    SCOPED_TRACE(name);
    const std::string bytes = file_bytes(name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), kMaxExplanationFile);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line has no line end";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
      } else if (c == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
      } else {
        EXPECT_TRUE(c >= 32 && c <= 126) << "byte " << int(c) << " at " << i;
      }
    }
    const std::string title = bytes.substr(0, bytes.find('\r'));
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(bytes.find("\r\n\r\n"), title.size()) << "the title stands alone";
    EXPECT_NE(bytes.find("Why"), std::string::npos) << "no paragraph on why the rule holds";
    EXPECT_NE(bytes.find("Example"), std::string::npos);
    EXPECT_NE(bytes.find(kMistakes), std::string::npos);
  }
}

// Laid out for the box's text area with the box's letter sets, as the
// explanation box does: no warning, no more than the 80 lines, and no line
// wider or taller than the area.
TEST(ShippedExplanations, EveryFileLoadsAndFitsTheBox) {
  test::ScreenFixture f("");
  const ui::Rect area = explanation_text_rect(ui::ScrollBox(f.screen(), "probe").text_area());
  int most_lines = 0;
  std::string longest;
  for (const std::string& name : shipped_names()) {
    SCOPED_TRACE(name);
    ExplanationText file;
    ASSERT_EQ(load_explanation_file(data_path(name), name, f.channel, file),
              ExplanationLoad::loaded);
    TextLayout text;
    {
      const ExplanationLetters letters(f.cx);
      WordLayout words = make_word_layout(f.cx, f.display, f.fonts);
      words.set_indent(0);
      words.lay_out_long_text(file.text(), area.width, text);
    }
    EXPECT_TRUE(f.channel.entries.empty()) << f.channel.entries.front().text;
    f.channel.entries.clear();
    EXPECT_LT(text.line_count(), kMaxLines);
    for (const Line& line : text.lines) {
      EXPECT_LE(line.width, area.width);
      EXPECT_LE(line.ascent + line.descent + kLineGap, area.height) << "a line taller than the box";
    }
    if (text.line_count() > most_lines) {
      most_lines = text.line_count();
      longest = name;
    }
  }
  RecordProperty("longest_file", longest);
  RecordProperty("most_lines", most_lines);
}

// Every maths word of every file is laid out as the step pictures lay out
// an expression: the same wherever it stands. The box lays its words out
// from row line 0, the pictures well inside the screen; a word laid out on
// row line 200 is the box's word moved down by 200, record by record (a
// bracket in a numerator or an exponent once reached down to row line 0,
// across the fraction bar).
TEST(ShippedExplanations, MathsWordsAreLaidOutAsInTheStepPictures) {
  test::ScreenFixture f("");
  const ui::Rect area = explanation_text_rect(ui::ScrollBox(f.screen(), "probe").text_area());
  constexpr int kLower = 200;
  int words_checked = 0;
  for (const std::string& name : shipped_names()) {
    SCOPED_TRACE(name);
    ExplanationText file;
    ASSERT_EQ(load_explanation_file(data_path(name), name, f.channel, file),
              ExplanationLoad::loaded);
    const ExplanationLetters letters(f.cx);
    WordLayout words = make_word_layout(f.cx, f.display, f.fonts);
    words.set_indent(0);
    TextLayout text;
    words.lay_out_long_text(file.text(), area.width, text);
    for (const Line& line : text.lines) {
      for (const Word& w : line.words) {
        if (!w.maths) continue;
        SCOPED_TRACE(w.text);
        const Word lower = words.get_word_size(w.text, {0, 0, area.width, 2 * kLower});
        ASSERT_TRUE(lower.maths);
        ASSERT_EQ(lower.row_line - w.row_line, kLower);
        EXPECT_EQ(lower.ascent, w.ascent);
        EXPECT_EQ(lower.descent, w.descent);
        ASSERT_EQ(lower.layout.size(), w.layout.size());
        for (std::size_t p = 1; p < w.layout.size(); ++p) {
          LayoutRecord moved = w.layout[p];
          moved.top += kLower;
          moved.centre += kLower;
          EXPECT_TRUE(moved.same_place(lower.layout[p])) << "position " << p;
        }
        ASSERT_EQ(lower.quotients.size(), w.quotients.size());
        for (std::size_t q = 0; q < w.quotients.size(); ++q)
          EXPECT_EQ(lower.quotients[q].bar_y, w.quotients[q].bar_y + kLower);
        ++words_checked;
      }
    }
  }
  EXPECT_GT(words_checked, 1000);
}

// ---- the formulas ---------------------------------------------------------------------

// A word of the taught part of a file (before its mistakes), with the full
// stop or comma that ends a clause taken off.
struct TaughtWord {
  std::string text;
  bool ends_clause = false;
};

std::vector<TaughtWord> taught_words(const std::string& bytes) {
  std::istringstream in(bytes.substr(0, bytes.find(kMistakes)));
  std::vector<TaughtWord> words;
  for (std::string w; in >> w;) {
    TaughtWord t;
    while (!w.empty() && (w.back() == '.' || w.back() == ',')) {
      w.pop_back();
      t.ends_clause = true;
    }
    t.text = w;
    if (!w.empty()) words.push_back(t);
  }
  return words;
}

std::vector<std::string> split_equals(const std::string& word) {
  std::vector<std::string> sides;
  std::size_t from = 0;
  for (std::size_t at; (at = word.find("|=|", from)) != std::string::npos; from = at + 3)
    sides.push_back(word.substr(from, at - from));
  sides.push_back(word.substr(from));
  return sides;
}

// "Dx(F)": F; "" for anything else.
std::string derivative_of(const std::string& side) {
  if (side.rfind("Dx(", 0) != 0 || side.back() != ')') return {};
  int depth = 0;
  for (std::size_t i = 2; i < side.size(); ++i) {
    depth += side[i] == '(' ? 1 : side[i] == ')' ? -1 : 0;
    if (depth == 0) return i + 1 == side.size() ? side.substr(3, i - 3) : std::string();
  }
  return {};
}

// Letters that name something else in a file: u, v, y and h are stand-ins
// (u|=|2*x, y|=|ARCSIN(x), the small change h), f and g are any function.
bool has_stand_in(const std::string& s) { return s.find_first_of("uvyhfg") != std::string::npos; }

// Whether a word is written in expression notation: capitals (function
// names), the variable x, the constants a to e and ~, digits and signs; an
// English word has other small letters.
bool is_formula(const std::string& s) {
  return s.find_first_of("fghijklmnopqrstuvwyz") == std::string::npos;
}

bool evaluates(const std::string& s) {
  double v = 0;
  for (double x : {0.37, 0.61, 1.27, 2.6, -0.45, -1.3, 3.3})
    if (test::oracle_value(s, {{'x', x}, {'a', 1.3}, {'b', 0.7}, {'c', 2.1}, {'d', 1.7}}, v))
      return true;
  return false;
}

struct Claim {
  std::string file;
  std::string left;
  std::string right;
  bool derivative = false;
};

// Formulas a file states that hold only where the sentence says: these are
// right as written, and the oracle's sample points go beyond them.
const std::set<std::string> kConditional = {
    // "for x>0": for x<0 the two differ by ~.
    "ARCCOT(x) = ~/2-ARCTAN(x)",
    // "For x between 0 and 1".
    "(1/x^2-1)^(1/2) = (1-x^2)^(1/2)/x",
};

// "F is G" and "F becomes G" state a formula only when F is the subject
// (not "the slope of F is ...", "x^5 divided by x^2 is ...") and G is all
// of the answer (the clause ends after it).
bool states_equality(const std::vector<TaughtWord>& words, std::size_t i) {
  static const std::set<std::string> kInPhrase = {"of", "by", "times", "over", "plus", "minus"};
  if (i + 2 >= words.size() || (words[i + 1].text != "is" && words[i + 1].text != "becomes"))
    return false;
  if (i > 0 && kInPhrase.count(words[i - 1].text)) return false;
  const std::string& left = words[i].text;
  const std::string& right = words[i + 2].text;
  if (!is_formula(left) || !is_formula(right)) return false;
  if (left.find_first_of("()^*/~") == std::string::npos &&
      right.find_first_of("()^*/~") == std::string::npos)
    return false;
  return words[i + 2].ends_clause ||
         (i + 3 < words.size() && (words[i + 3].text == "and" || words[i + 3].text == "which"));
}

std::vector<Claim> taught_claims(std::vector<std::string>& skipped) {
  std::vector<Claim> claims;
  for (const std::string& name : shipped_names()) {
    const std::vector<TaughtWord> words = taught_words(file_bytes(name));
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i].text;
      std::vector<std::pair<std::string, std::string>> pairs;
      if (w.find("|=|") != std::string::npos) {
        const std::vector<std::string> sides = split_equals(w);
        for (std::size_t s = 0; s + 1 < sides.size(); ++s) pairs.emplace_back(sides[s], sides[s + 1]);
      } else if (states_equality(words, i)) {
        pairs.emplace_back(w, words[i + 2].text);
      }
      for (const auto& [left, right] : pairs) {
        if (left.size() == 1 || has_stand_in(left + right)) continue;  // a letter's value
        if (kConditional.count(left + " = " + right)) continue;
        Claim c{name, left, right};
        const std::string f = derivative_of(left);
        if (!f.empty()) {
          c.left = f;
          c.derivative = true;
        }
        if (!evaluates(c.left) || !evaluates(c.right)) {
          skipped.push_back(name + ": " + left + " = " + right);
          continue;
        }
        claims.push_back(c);
      }
    }
  }
  return claims;
}

TEST(ShippedExplanations, EveryTaughtFormulaIsRight) {
  std::vector<std::string> skipped;
  const std::vector<Claim> claims = taught_claims(skipped);
  int derivatives = 0;
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.file + ": " + c.left + " = " + c.right);
    if (c.derivative) {
      ++derivatives;
      EXPECT_TRUE(test::DerivativeMatches(c.left, c.right, 'x', 1e-5));
    } else {
      EXPECT_TRUE(test::SameValue(c.left, c.right, 'x', 1e-3));
    }
  }
  // The check must keep meeting the formulas it is there for.
  EXPECT_GT(claims.size(), 200u);
  EXPECT_GT(derivatives, 40);
  RecordProperty("formulas", static_cast<int>(claims.size()));
  RecordProperty("derivatives", derivatives);
  RecordProperty("not_evaluated", static_cast<int>(skipped.size()));
}


// "F is not G" between two formulas, anywhere in a file (mostly in the
// mistakes): the two really differ. A mistake shown as wrong that is right
// after all would teach the opposite.
TEST(ShippedExplanations, EveryFormulaSaidToDifferDoes) {
  int checked = 0;
  for (const std::string& name : shipped_names()) {
    std::istringstream in(file_bytes(name));
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
      while (!w.empty() && (w.back() == '.' || w.back() == ',')) w.pop_back();
      words.push_back(w);
    }
    for (std::size_t i = 0; i + 3 < words.size(); ++i) {
      if (words[i + 1] != "is" || words[i + 2] != "not") continue;
      const std::string& left = words[i];
      const std::string& right = words[i + 3];
      if (!is_formula(left) || !is_formula(right) || left.size() < 2 || has_stand_in(left + right))
        continue;
      const std::string f = derivative_of(left);
      const std::string& value = f.empty() ? left : f;
      if (!evaluates(value) || !evaluates(right)) continue;
      SCOPED_TRACE(name + ": " + left + " is not " + right);
      ++checked;
      const std::string differs =
          f.empty() ? test::check_same_value(value, right) : test::check_derivative(value, right);
      EXPECT_FALSE(differs.empty()) << "they are the same";
    }
  }
  EXPECT_GT(checked, 10);
  RecordProperty("differences", checked);
}

// ---- the examples ---------------------------------------------------------------------

// The first formula of a file's Example paragraph that Tangra can be given
// as a problem: F of "Dx(F)", else the left side of the first "|=|",
// "is" or "becomes", else the first formula in x; "" when there is none.
std::string example_problem(const std::string& bytes) {
  const std::size_t at = bytes.find("Example:");
  if (at == std::string::npos) return {};
  const std::string paragraph = bytes.substr(at, bytes.find("\r\n\r\n", at) - at);
  const std::vector<TaughtWord> words = taught_words(paragraph);
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string left;
    const std::string& w = words[i].text;
    if (w.find("|=|") != std::string::npos) left = split_equals(w).front();
    else if (states_equality(words, i)) left = w;
    if (left.empty() || left.size() == 1 || has_stand_in(left)) continue;
    const std::string f = derivative_of(left);
    const std::string& problem = f.empty() ? left : f;
    // A formula that still holds a derivative is a stage of the working.
    if (problem.find("Dx(") == std::string::npos) return problem;
  }
  // No claim: the first formula in the variable ("Example: for ABS(x+1),").
  for (const TaughtWord& w : words) {
    const std::string f = derivative_of(w.text);
    const std::string& formula = f.empty() ? w.text : f;
    if (formula.size() > 1 && is_formula(formula) && formula.find('x') != std::string::npos &&
        !has_stand_in(formula) && evaluates(formula))
      return formula;
  }
  return {};
}

// Examples that cannot be a problem of their own: the root signs are only a
// way of showing powers; the exact values of COSECH and COTH that the
// examples work out are neither whole nor in the table of exact values, so
// the solver leaves them (as the files say); and a bracket multiplied out
// inside a quotient is kept only when it makes a longer expression shorter,
// which no short problem shows.
const std::set<int> kExampleNotAProblem = {
    step_kind::roots_to_powers,          step_kind::powers_to_roots,
    step_kind::exact_cosech,             step_kind::exact_coth,
    step_kind::quotient_with_multiplier, step_kind::quotient_over_terms,
};

bool uses_kind(const test::Solved& r, int kind) {
  for (const Step& step : r.steps)
    if (step.kind == kind) return true;
  return false;
}

// The example of each file, given to the solver, is worked out with the rule
// the file explains: differentiated, or else simplified by Find (which
// simplifies and tidies up a problem without derivative symbols). The answer
// is checked as well.
TEST(ShippedExplanations, EveryExampleIsSolvedWithItsOwnRule) {
  int solved = 0;
  std::vector<std::string> without;
  for (const StepKindInfo& k : all_step_kinds()) {
    if (k.number == step_kind::none || kExampleNotAProblem.count(k.number)) continue;
    const std::string name = explanation_file_name(k.number);
    const std::string problem = example_problem(file_bytes(name));
    if (problem.empty()) {
      without.push_back(name);
      continue;
    }
    SCOPED_TRACE(name + ": " + problem);
    test::Solved r = test::solve_differentiate(problem, 'x');
    bool differentiated = uses_kind(r, k.number);
    if (!differentiated && k.number < step_kind::chain_rule) r = test::solve_find(problem);
    EXPECT_TRUE(differentiated || uses_kind(r, k.number)) << r.dump();
    if (r.outcome.status != SolveStatus::Solved || r.result.find("Dx(") != std::string::npos)
      continue;
    if (differentiated) EXPECT_TRUE(test::DerivativeMatches(problem, r.result));
    else EXPECT_TRUE(test::SameValue(problem, r.result, 'x', 1e-6));
    ++solved;
  }
  RecordProperty("examples", solved);
  std::string list;
  for (const std::string& n : without) list += n + " ";
  RecordProperty("without_problem", list);
}

}  // namespace
}  // namespace tangra
