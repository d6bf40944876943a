// The table of step kinds and the table of internal errors: names and
// numbers unique, lookups, explanation file names, and every kind that the
// solver records over the problem files is in the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/internal_error.h"
#include "core/notation.h"
#include "record/step_kinds.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

// Looking each entry's number up again also proves the numbers unique: if two entries shared one,
// the lookup could return only one of their differing names, and the other entry would fail.
TEST(StepKinds, NamesAreUniqueAndLookUpTheirNumbers) {
  std::set<std::string_view> names;
  for (const StepKindInfo& k : all_step_kinds()) {
    EXPECT_TRUE(names.insert(k.rule).second) << k.rule;
    EXPECT_EQ(step_rule_name(k.number), k.rule);
  }
  EXPECT_EQ(step_rule_name(step_kind::chain_rule), "chain_rule");
  EXPECT_EQ(step_rule_name(step_kind::none), "none");
  // A number without an entry gives an empty name rather than an error, whether it is a gap,
  // negative or past the end.
  EXPECT_EQ(step_rule_name(2), "");
  EXPECT_EQ(step_rule_name(-1), "");
  EXPECT_EQ(step_rule_name(1000), "");
}

TEST(StepKinds, ExplanationFileIsMathNumberDoc) {
  EXPECT_EQ(explanation_file_name(step_kind::chain_rule), "MATH350.DOC");
  EXPECT_EQ(explanation_file_name(step_kind::minus_one_even_numerator), "MATH1.DOC");
  // The kind none has a name in the table but no explanation file.
  EXPECT_EQ(explanation_file_name(step_kind::none), "");
}

TEST(StepKinds, EveryKindTheSolverRecordsIsInTheTable) {
  int problems = 0;
  for (const char* file : {"problems.txt", "complete_problems.txt"}) {
    for (const std::string& line : test::test_problems(file)) {
      // Lines that validation refuses are skipped and not counted.
      if (!validate_expression(line).empty()) continue;
      ++problems;
      const test::Solved s = test::solve_differentiate(line);
      for (const Step& step : s.steps)
        EXPECT_NE(step_rule_name(step.kind), "") << step.kind << " in " << line;
    }
  }
  // Without this floor the test would pass with nothing checked if the files yielded no valid
  // lines.
  EXPECT_GT(problems, 300);
}

TEST(InternalErrors, TextsComeFromTheTable) {
  test::TestContext t;
  for (const InternalErrorInfo& e : all_internal_errors()) {
    // An empty text is the answer for an unknown number, so no entry may have one.
    EXPECT_FALSE(e.text.empty()) << e.number;
    EXPECT_EQ(internal_error_text(e.number), e.text);
  }
  EXPECT_EQ(internal_error_text(10), "");
  try {
    internal_error(t.cx, err::expand_minus_group);
    // Reached only if internal_error returns instead of throwing.
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_EQ(e.number(), err::expand_minus_group);
    EXPECT_EQ(e.message(), "Error 58: error in expand_minus.");
  }
  // The error is shown on the channel as well as thrown, with the same text.
  EXPECT_EQ(t.channel.entries.back().text, "Error 58: error in expand_minus.");
}

}  // namespace
}  // namespace tangra
