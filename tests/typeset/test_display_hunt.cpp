// Every step of real solutions can be displayed: the expressions and the
// maths words of the descriptions of the problem files' solutions and of a
// random hunt all convert into display texts, none of them "too large".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/limits.h"
#include "core/notation.h"
#include "input/translate.h"
#include "support/problem_file.h"
#include "support/oracle.h"
#include "support/problem_maker.h"
#include "support/recording_channel.h"
#include "support/solve_fixture.h"
#include "typeset/word_layout.h"

namespace tangra {
namespace {

// The display settings as they start, and every one switched on (the most
// blanks and signs).
std::vector<DisplaySettings> settings_to_try() {
  DisplaySettings all_on;
  all_on.upper_case_names = true;
  all_on.all_function_brackets = true;
  all_on.spaced_terms = true;
  all_on.spaced_functions = true;
  return {DisplaySettings{}, all_on};
}

// The texts of a step that are drawn as maths: its expression and the maths
// words of its description (split at blanks, a final '.' or ',' taken off).
std::vector<std::string> maths_of_step(const Context& cx, const Step& s) {
  std::vector<std::string> out{std::string(without_continuation(s.expression))};
  std::size_t i = 0;
  const std::string& d = s.description;
  while (i < d.size()) {
    std::size_t j = d.find(' ', i);
    if (j == std::string::npos) j = d.size();
    std::string w = d.substr(i, j - i);
    if (w.size() > 1 && (w.back() == '.' || w.back() == ',')) w.pop_back();
    if (!w.empty() && is_maths_word(cx, w)) out.push_back(w);
    i = j + 1;
  }
  return out;
}

struct HuntCount {
  int steps = 0;
  int words = 0;
  int longest = 0;  // the longest display text met
};

// Converts every maths text of the solution; failures name the problem and step.
void expect_all_displayed(const std::string& problem, const test::Solved& solved, HuntCount& n) {
  test::RecordingChannel channel;
  Context cx(channel);
  cx.variables = variable_letters(problem);
  if (cx.variables.empty()) cx.variables = "x";
  for (std::size_t k = 0; k < solved.steps.size(); ++k) {
    const Step& s = solved.steps[k];
    cx.root_display = s.root_display;
    ++n.steps;
    for (const std::string& maths : maths_of_step(cx, s)) {
      ++n.words;
      for (const DisplaySettings& d : settings_to_try()) {
        const std::string shown = maths_word_form(cx, d, maths);
        n.longest = std::max(n.longest, static_cast<int>(shown.size()));
        EXPECT_EQ(shown.find("too large"), std::string::npos)
            << problem << " step " << k << ": " << maths;
      }
    }
  }
  for (const auto& e : channel.entries)
    EXPECT_NE(e.text, kTooLargeMessage) << problem;
}

// Differentiates or finds, and checks every step of a derivative with the
// numeric oracle.
test::Solved solved_and_checked(const std::string& p, bool find) {
  if (find) return test::solve_find(p);
  test::Solved s = test::solve_differentiate(p, 'x');
  EXPECT_TRUE(test::EveryStepKeepsTheValue(p, s.steps)) << s.dump();
  return s;
}

TEST(DisplayHunt, NoStepOfTheProblemFilesIsTooLarge) {
  HuntCount n;
  for (const auto& entry : std::filesystem::directory_iterator(TANGRA_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    // Typed lines go through the typed reader first.
    if (entry.path().extension() != ".txt" || name.find("typed") != std::string::npos) continue;
    for (const std::string& p : test::test_problems(name)) {
      if (!validate_expression(p).empty()) continue;
      for (bool find : {false, true}) expect_all_displayed(p, solved_and_checked(p, find), n);
    }
  }
  EXPECT_GT(n.steps, 5000);
  EXPECT_LT(n.longest, kDisplayBuffer);
}

TEST(DisplayHunt, NoStepOfARandomHuntIsTooLarge) {
  const char* count_env = std::getenv("COUNT");
  const int count = count_env ? std::atoi(count_env) : 5000;
  test::ProblemMaker maker(19u);
  HuntCount n;
  for (int i = 0; i < count; ++i) {
    const bool find = i % 2 == 1;
    const std::string p = find ? maker.make_find(2) : maker.make(2);
    if (!validate_expression(p).empty()) continue;
    expect_all_displayed(p, solved_and_checked(p, find), n);
  }
  EXPECT_GT(n.steps, count);
  EXPECT_LT(n.longest, kDisplayBuffer);
}

}  // namespace
}  // namespace tangra
