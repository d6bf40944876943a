// The closing pass: the answer rewritten into the form a textbook prints,
// one step per rewrite, kept only when it is shorter and keeps its value.
// Every problem of tests/data/textbook_form.txt is solved and checked with
// the numeric oracle on every step.
#include <gtest/gtest.h>

#include <string>

#include "record/step_kinds.h"
#include "solver/textbook_form.h"
#include "support/oracle.h"
#include "support/pass_run.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::Solved;

bool closing_step(int kind) {
  return kind >= step_kind::take_out_common_factor && kind <= step_kind::textbook_order;
}

// The two rewrites kept when the answer does not grow; every other one must
// shorten it.
bool may_keep_length(int kind) {
  return kind == step_kind::power_over_modulus || kind == step_kind::textbook_order;
}

TEST(TextbookForm, EveryProblemOfTheTableIsShorterAndEveryStepKeepsTheValue) {
  const std::vector<std::string> problems = test::test_problems("textbook_form.txt");
  ASSERT_GE(problems.size(), 15u);
  int rewritten = 0;
  for (const std::string& problem : problems) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    ASSERT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
    EXPECT_TRUE(test::EveryStepKeepsTheValue(problem, s.steps)) << s.dump();
    // Each closing step shortens the answer and stands one depth under the
    // pass (or at depth 1 when it is the pass's only step).
    for (std::size_t i = 1; i < s.steps.size(); ++i) {
      if (!closing_step(s.steps[i].kind)) continue;
      ++rewritten;
      if (may_keep_length(s.steps[i].kind))
        EXPECT_LE(textbook_length(s.steps[i].expression),
                  textbook_length(s.steps[i - 1].expression))
            << s.dump();
      else
        EXPECT_LT(textbook_length(s.steps[i].expression),
                  textbook_length(s.steps[i - 1].expression))
            << s.dump();
      EXPECT_LE(s.steps[i].depth, 2);
    }
  }
  EXPECT_GE(rewritten, 15);
}

TEST(TextbookForm, Answers) {
  struct Row {
    const char* problem;
    const char* answer;
    int kind;
  } rows[] = {
      {"x*e^x", "e^x*(x+1)", step_kind::take_out_common_factor},
      {"e^(2*x)*SIN(3*x)", "e^(2*x)*(3*COS(3*x)+2*SIN(3*x))", step_kind::take_out_common_factor},
      {"e^x*COS(x)", "e^x*(COS(x)-SIN(x))", step_kind::take_out_common_factor},
      {"e^(-x)*SIN(x)", "(COS(x)-SIN(x))/e^x", step_kind::take_out_common_factor},
      {"SIN(x)/COS(x)", "SEC(x)^2", step_kind::pythagorean_identity},
      {"COS(x)/SIN(x)", "-COSEC(x)^2", step_kind::reciprocal_identity},
      {"LN(COS(x))", "-TAN(x)", step_kind::quotient_identity},
      {"LN(SIN(3*x))", "3*COT(3*x)", step_kind::quotient_identity},
      {"LN(x)+1/x", "(x-1)/x^2", step_kind::one_denominator},
      {"1/(1+e^(-x))", "e^x/(e^x+1)^2", step_kind::clear_nested_fraction},
      {"1/(1+1/x)", "1/(x+1)^2", step_kind::clear_nested_fraction},
      {"1/(2+e^(-x))", "e^x/(2*e^x+1)^2", step_kind::clear_nested_fraction},
      {"LN(SEC(x)+TAN(x))", "SEC(x)", step_kind::cancel_shared_factor},
      {"LN(COSEC(x)-COT(x))", "COSEC(x)", step_kind::cancel_shared_factor},
      {"COS(x)/(1+SIN(x))", "-1/(1+SIN(x))", step_kind::cancel_shared_factor},
      {"x^2*ABS(x)", "3*x*ABS(x)", step_kind::power_over_modulus},
      {"x^3*ABS(x)", "4*x^2*ABS(x)", step_kind::power_over_modulus},
      {"x*ABS(x)", "2*ABS(x)", step_kind::power_over_modulus},
      {"ABS(x)/x", "0", step_kind::power_over_modulus},
      {"(x+1)/(x^2+3)", "-(x^2+2*x-3)/(x^2+3)^2", step_kind::textbook_order},
      {"x/(x^2+1)", "-(x^2-1)/(x^2+1)^2", step_kind::textbook_order},
      {"x/(1-x^2)", "(x^2+1)/(x^2-1)^2", step_kind::textbook_order},
      // A bracket inside a bracket too; a function's argument stays as typed.
      {"SINH(x)/(x-x^2)", "((x-x^2)*COSH(x)+SINH(x)*(2*x-1))/(x^2-x)^2",
       step_kind::textbook_order},
      {"COS(x+x^2)", "-SIN(x+x^2)*(2*x+1)", step_kind::textbook_order},
      {"(x+x^2)^(1/2)", "(2*x+1)/(2*(x^2+x)^(1/2))", step_kind::textbook_order},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    const Solved s = test::solve_differentiate(r.problem, 'x');
    EXPECT_EQ(s.result, r.answer) << s.dump();
    EXPECT_FALSE(s.sentences_of_kind(r.kind).empty()) << s.dump();
  }
}

TEST(TextbookForm, Sentences) {
  const Solved s = test::solve_differentiate("LN(COS(x))", 'x');
  EXPECT_TRUE(s.has_sentence("Since SIN(x)/COS(x)|=|TAN(x), the answer becomes -TAN(x).")) << s.dump();
  const Solved f = test::solve_differentiate("x*e^x", 'x');
  EXPECT_TRUE(f.has_sentence("Every term has a factor in common, so take it outside a bracket: "
                             "x*e^x+e^x|=|e^x*(x+1)."))
      << f.dump();
  const Solved p = test::solve_differentiate("SIN(x)/COS(x)", 'x');
  EXPECT_TRUE(p.has_sentence("Write the answer as a textbook prints it.")) << p.dump();
  const Solved n = test::solve_differentiate("1/(1+e^(-x))", 'x');
  EXPECT_TRUE(n.has_sentence("Clear the fraction inside the denominator: multiply the top and the "
                             "bottom by e^(2*x), so 1/(e^x*(1+1/e^x)^2)|=|e^x/(e^x+1)^2."))
      << n.dump();
  const Solved c = test::solve_differentiate("LN(SEC(x)+TAN(x))", 'x');
  EXPECT_TRUE(c.has_sentence("The factor (TAN(x)+SEC(x)) on the top is (SEC(x)+TAN(x)) on the "
                             "bottom with its terms in another order, so they cancel: "
                             "SEC(x)*(TAN(x)+SEC(x))/(SEC(x)+TAN(x))|=|SEC(x)."))
      << c.dump();
  const Solved m = test::solve_differentiate("x^2*ABS(x)", 'x');
  EXPECT_TRUE(m.has_sentence("Since x^2|=|ABS(x)^2, the modulus cancels: "
                             "x^3/ABS(x)+2*x*ABS(x)|=|x*ABS(x)+2*x*ABS(x)."))
      << m.dump();
  const Solved o = test::solve_differentiate("(x+1)/(x^2+3)", 'x');
  EXPECT_TRUE(o.has_sentence("A textbook writes the highest power of x first and takes a leading "
                             "minus outside the bracket: -x^2+3-2*x|=|-(x^2+2*x-3)."))
      << o.dump();
}

TEST(TextbookForm, LengthCountsSymbolsFunctionsAndOperators) {
  struct Row {
    const char* text;
    int length;
  } rows[] = {{"x", 1}, {"12.5", 1}, {"COS(x)^2+SIN(x)^2", 9}, {"-x", 2}, {"(x+1)", 3},
              {"e^x*(x+1)", 7}, {"ARCTAN(x)", 2}};
  for (const Row& r : rows) EXPECT_EQ(textbook_length(r.text), r.length) << r.text;
}

// The rewrites on their own, and the shapes they must leave alone.
TEST(TextbookForm, Rewrites) {
  test::TestContext t("x");
  std::string out, identity;
  struct Row {
    const char* text;
    const char* result;  // "" when the rewrite does not apply
  };
  for (const Row& r : std::initializer_list<Row>{
           {"x*e^x+e^x", "e^x*(x+1)"},
           {"2*x*SIN(x)-x*COS(x)", "x*(2*SIN(x)-COS(x))"},
           {"COS(x)/e^x-SIN(x)/e^x", "(COS(x)-SIN(x))/e^x"},
           {"-SIN(x)*e^x+COS(x)*e^x", "e^x*(COS(x)-SIN(x))"},
           {"-SIN(x)*e^x-e^x*COS(x)", "-e^x*(SIN(x)+COS(x))"},
           {"x^3+3*x^2", "x^2*(x+3)"},
           {"x^2+3*x^2*LN(x)", "x^2*(1+3*LN(x))"},
           {"2*x^4*e^x-x^2*e^x", "e^x*x^2*(2*x^2-1)"},
           {"2*x+2", ""},
           {"x+1", ""},
           {"x*e^x", ""},
           // A term of numbers alone (1/2, 9) leaves nothing common; a
           // number under a power or beside a letter is no such term.
           {"x^2/2-x/2", "x*(x/2-1/2)"},
           {"3*x^2-6*x+9", ""},
           {"x*e^x+e^x-1/2", ""},
           {"2^x*x+x", "x*(2^x+1)"},
           {"x*2+x/3", "x*(2+1/3)"}}) {
    SCOPED_TRACE(r.text);
    const bool applies = take_out_common_factor(t.cx, r.text, out);
    EXPECT_EQ(applies, *r.result != '\0');
    if (applies) {
      EXPECT_EQ(out, r.result);
      EXPECT_TRUE(test::SameValue(r.text, out));
    }
  }
  for (const Row& r : std::initializer_list<Row>{{"1/x-1/x^2", "(x-1)/x^2"},
                                                 {"-1/x^2-2/x^3", "-(x+2)/x^3"},
                                                 {"2*x-3/x^2", "(2*x^3-3)/x^2"},
                                                 {"1/x+1/(x+1)", ""},
                                                 {"1/x-1/x", ""},
                                                 {"x+1", ""}}) {
    SCOPED_TRACE(r.text);
    const bool applies = one_denominator(t.cx, r.text, out);
    EXPECT_EQ(applies, *r.result != '\0');
    if (applies) {
      EXPECT_EQ(out, r.result);
      EXPECT_TRUE(test::SameValue(r.text, out));
    }
  }
  for (const Row& r : std::initializer_list<Row>{
           {"(COS(x)^2+SIN(x)^2)/COS(x)^2", "1/COS(x)^2"},
           {"SIN(2*x)^2+COS(2*x)^2+x", "1+x"},
           {"(-SIN(x)^2-COS(x)^2)/SIN(x)^2", "-1/SIN(x)^2"},
           {"COS(x)^2-SIN(x)^2", ""},
           {"ARCCOS(x)^2+SIN(x)^2", ""},
           // Only whole terms of a sum: a factor or a minus sign on one of
           // them is not the identity.
           {"2*COS(x)^2+SIN(x)^2", ""},
           {"x-COS(x)^2+SIN(x)^2", ""},
           {"SIN(x)^2+COS(x)^2*x", ""},
           {"x-SIN(x)^2-COS(x)^2", "x-1"}}) {
    SCOPED_TRACE(r.text);
    const bool applies = pythagorean_identity(t.cx, r.text, out, identity);
    EXPECT_EQ(applies, *r.result != '\0');
    if (applies) {
      EXPECT_EQ(out, r.result);
    }
  }
  for (const Row& r : std::initializer_list<Row>{{"-SIN(x)/COS(x)", "-TAN(x)"},
                                                 {"3*COS(3*x)/SIN(3*x)", "3*COT(3*x)"},
                                                 {"SIN(2*x)/COS(x)", ""},
                                                 // Only a whole factor: not under a
                                                 // power, a divisor or an exponent.
                                                 {"COS(x)/SIN(x)^2", ""},
                                                 {"-a^(1/2)*COS(x)/SIN(x)^2", ""},
                                                 {"x/SIN(x)/COS(x)", ""},
                                                 {"e^SIN(x)/COS(x)", ""},
                                                 {"COS(x)/SIN(x)^2*SIN(x)/COS(x)", "COS(x)/SIN(x)^2*TAN(x)"}}) {
    SCOPED_TRACE(r.text);
    const bool applies = quotient_identity(t.cx, r.text, out, identity);
    EXPECT_EQ(applies, *r.result != '\0');
    if (applies) {
      EXPECT_EQ(out, r.result);
    }
  }
  for (const Row& r : std::initializer_list<Row>{{"1/COS(x)^2", "SEC(x)^2"},
                                                 {"-1/SIN(x)^2", "-COSEC(x)^2"},
                                                 {"x/COS(x)", ""},
                                                 {"21/COS(x)", ""},
                                                 {"x/1/COS(x)", ""}}) {
    SCOPED_TRACE(r.text);
    const bool applies = reciprocal_identity(t.cx, r.text, out, identity);
    EXPECT_EQ(applies, *r.result != '\0');
    if (applies) {
      EXPECT_EQ(out, r.result);
    }
  }
}

// The rewrites of one term, each with the value kept wherever it applies.
TEST(TextbookForm, TermRewrites) {
  test::TestContext t("x");
  struct Row {
    const char* text;
    const char* result;  // "" when the rewrite does not apply
  };
  auto check = [](const Row& r, bool applies, const std::string& out) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(applies, *r.result != '\0') << out;
    if (!applies) return;
    EXPECT_EQ(out, r.result);
    EXPECT_TRUE(test::SameValue(r.text, out));
  };
  std::string out, a, b;
  for (const Row& r : std::initializer_list<Row>{
           {"1/(e^x*(1+1/e^x)^2)", "e^x/(e^x+1)^2"},
           {"1/(x^2*(1+1/x)^2)", "1/(x+1)^2"},
           {"1/(1+1/x)", "x/(x+1)"},
           {"3/(x*(x+2/x^2))", "3*x/(x^3+2)"},
           {"x+1/(2-1/x)", "x+x/(2*x-1)"},
           {"-1/(x*(1-1/x)^3)", "-x^2/(x-1)^3"},
           {"1/(1+x)", ""},
           {"(1+1/x)^2", ""},
           {"1/(1+1/x+1/(x+1))", ""},
           {"1/(1+2/3)", ""}})
    check(r, clear_nested_fraction(t.cx, r.text, out, a), out);
  bool negated = false;
  for (const Row& r : std::initializer_list<Row>{
           {"SEC(x)*(TAN(x)+SEC(x))/(SEC(x)+TAN(x))", "SEC(x)"},
           {"(x+1)^3/(1+x)", "(x+1)^2"},
           {"(1+x)/(x+1)^2", "1/(x+1)"},
           {"(-SIN(x)-1)/(1+SIN(x))^2", "-1/(1+SIN(x))"},
           {"x-(1-x)^2/(x-1)", "x+1-x"},
           {"(x+1)/(x+2)", ""},
           {"(x-1)/(x+1)", ""},
           {"(x+1)*(x+2)", ""}})
    check(r, cancel_shared_factor(t.cx, r.text, out, a, b, negated), out);
  for (const Row& r : std::initializer_list<Row>{
           {"x^2/ABS(x)", "ABS(x)"},
           {"x^3/ABS(x)+2*x*ABS(x)", "x*ABS(x)+2*x*ABS(x)"},
           {"x^4/ABS(x)", "x^2*ABS(x)"},
           {"3*(x+1)^2/ABS(x+1)", "3*ABS(x+1)"},
           {"ABS(x)/x^2", "1/ABS(x)"},
           {"ABS(x)/x^3", "1/(x*ABS(x))"},
           {"x/ABS(x)", ""},
           {"x^2/ABS(x+1)", ""},
           {"ABS(x)/x", ""}})
    check(r, power_over_modulus(t.cx, r.text, out, a), out);
  for (const Row& r : std::initializer_list<Row>{
           {"2*(-x^2+3-x)/(x^2+3)^2", "-2*(x^2+x-3)/(x^2+3)^2"},
           {"(-x^2+3)/(x^2+3)^2", "-(x^2-3)/(x^2+3)^2"},
           {"(3+x^2)*x", "(x^2+3)*x"},
           {"x/(1-x^2)^2", "x/(x^2-1)^2"},
           {"1/(1-x)", "-1/(x-1)"},
           {"x*(x+x^2)^(1/2)", "x*(x^2+x)^(1/2)"},
           {"1/(1-x^2)^(1/2)", ""},
           {"(x^2+3)/(x^2+1)^2", ""},
           {"(SIN(x)+x)/x", ""},
           {"(a-x)*x", ""},
           {"3-x^2", ""},
           // Beside factors that open with no bracket (a function, a power
           // of x, a number), which are never put in order themselves.
           {"SIN(x)*e^x*(3+x^2)/x^2", "SIN(x)*e^x*(x^2+3)/x^2"},
           {"LN(x)^2*(1-x)^3", "-LN(x)^2*(x-1)^3"},
           {"2*SIN(x+x^2)/(1+x)", "2*SIN(x+x^2)/(x+1)"},
           // A bracket with another letter or a function in it is no
           // polynomial in x; one of numbers, x, powers and quotients is.
           {"(0.5-x^2/2)/(a+x)", "-(x^2/2-0.5)/(a+x)"},
           {"(1-x)*(x+e)*(1+x^3)", "-(x-1)*(x+e)*(1+x^3)"}})
    check(r, textbook_order(t.cx, r.text, "x", out, a, b), out);
  // When the first bracket of a term is refused (its minus would lengthen
  // the answer), the next one is still put in order.
  const textbook::Accept no_leading_minus = [](const std::string& s) { return s[0] != '-'; };
  ASSERT_TRUE(textbook_order(t.cx, "(x-x^3)*(1-x^2)^2", "x", out, a, b, no_leading_minus));
  EXPECT_EQ(out, "(x-x^3)*(x^2-1)^2");
}

// The rewrites tried in turn on one split of a sum give what each gives on
// the text: none of them changes the terms or quotients the split keeps.
TEST(TextbookForm, RewritesShareOneSplit) {
  test::TestContext t("x");
  for (const char* text :
       {"1/(e^x*(1+1/e^x)^2)", "(x+1)^3/(1+x)+x^4/ABS(x)", "x^3/ABS(x)+2*x*(3-x^2)/(1-x)",
        "2*(-x^2+3-x)/(x^2+3)^2", "(x-x^3)*(1-x^2)^2", "(-SIN(x)-1)/(1+SIN(x))^2+1/(1+1/x)"}) {
    SCOPED_TRACE(text);
    textbook::SplitSum split(text);
    std::string alone, shared, a, b;
    bool negated = false;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(clear_nested_fraction(t.cx, text, alone, a),
                clear_nested_fraction(t.cx, split, shared, b));
      EXPECT_EQ(shared, alone);
      EXPECT_EQ(cancel_shared_factor(t.cx, text, alone, a, b, negated),
                cancel_shared_factor(t.cx, split, shared, a, b, negated));
      EXPECT_EQ(shared, alone);
      EXPECT_EQ(power_over_modulus(t.cx, text, alone, a),
                power_over_modulus(t.cx, split, shared, b));
      EXPECT_EQ(shared, alone);
      EXPECT_EQ(textbook_order(t.cx, text, "x", alone, a, b),
                textbook_order(t.cx, split, "x", shared, a, b));
      EXPECT_EQ(shared, alone);
    }
  }
}

// The ordering is kept only when the answer does not grow: (1-x)/e^x is not
// made -(x-1)/e^x. And it never undoes itself or repeats.
TEST(TextbookForm, OrderingKeepsTheLength) {
  const Solved s = test::solve_differentiate("x*e^(-x)", 'x');
  EXPECT_EQ(s.result, "(1-x)/e^x") << s.dump();
  EXPECT_TRUE(s.sentences_of_kind(step_kind::textbook_order).empty()) << s.dump();
  const Solved q = test::solve_differentiate("x/(1-x^2)", 'x');
  EXPECT_EQ(q.sentences_of_kind(step_kind::textbook_order).size(), 2u) << q.dump();
}

// A rewrite that would not shorten the answer, or would change its value,
// is not made: the pass then records nothing and leaves the answer.
TEST(TextbookForm, NothingShorterOrNothingEqualLeavesTheAnswer) {
  for (const char* answer : {"x/COS(x)", "2*SIN(x)*COS(x)", "x^2+1", "2*x*SIN(x)/COS(x)^2+x",
                             "-a^(1/2)*COS(x)/SIN(x)^2"}) {
    SCOPED_TRACE(answer);
    test::TestContext t("x");
    const test::PassRun run = test::run_pass(
        t,
        [](Context& cx, std::string& whole, int depth, std::string& part) {
          return textbook_form(cx, whole, depth, part, "x");
        },
        answer);
    if (run.changed) {
      EXPECT_LT(textbook_length(run.part), textbook_length(answer));
      EXPECT_TRUE(test::SameValue(answer, run.part));
    } else {
      EXPECT_TRUE(run.steps.empty()) << run.dump();
      EXPECT_EQ(run.part, answer);
    }
  }
  // "SIN(x)/COS(x)" inside x/SIN(x)/COS(x) is no quotient of its own:
  // written as TAN(x) the value would change, so nothing is done.
  test::TestContext t("x");
  const test::PassRun run = test::run_pass(
      t,
      [](Context& cx, std::string& whole, int depth, std::string& part) {
        return textbook_form(cx, whole, depth, part, "x");
      },
      "x/SIN(x)/COS(x)");
  EXPECT_FALSE(run.changed) << run.dump();
  EXPECT_EQ(run.part, "x/SIN(x)/COS(x)");
  EXPECT_TRUE(same_value_at_samples(t.cx, "x*e^x+e^x", "e^x*(x+1)", "x"));
  EXPECT_FALSE(same_value_at_samples(t.cx, "x/SIN(x)/COS(x)", "x/TAN(x)", "x"));
}

}  // namespace

// The value check gives the constants values of their own: with a constant
// factor left at 0 both sides would be 0 and any rewrite would pass.
TEST(TextbookForm, ValueCheckSeesTheConstants) {
  test::TestContext t("x");
  EXPECT_FALSE(same_value_at_samples(t.cx, "a*COS(x)/SIN(x)^2", "a*COT(x)^2", "x"));
  EXPECT_FALSE(same_value_at_samples(t.cx, "a^(1/2)*COS(x)", "a^(1/2)*SIN(x)", "x"));
  EXPECT_TRUE(same_value_at_samples(t.cx, "a*SIN(x)/COS(x)", "a*TAN(x)", "x"));
}

// The evaluator cannot work out an inverse hyperbolic function (it would end
// the solve with an internal error), so an answer holding one is left as it
// is and the solve ends normally.
TEST(TextbookForm, AnAnswerTheEvaluatorCannotWorkOutIsLeft) {
  test::TestContext t("x");
  EXPECT_FALSE(same_value_at_samples(t.cx, "ARCSINH(x)/(1+x^2)^(1/2)",
                                     "ARCSINH(x)/(x^2+1)^(1/2)", "x"));
  for (const char* problem : {"SIN(ARCSINH(x))", "x^2*ARCSINH(x)", "ARCSINH(x)^2",
                              "(x+2)*ARCTANH(x)", "ARCCOSH(x)/LN(x)"}) {
    SCOPED_TRACE(problem);
    const Solved s = test::solve_differentiate(problem, 'x');
    EXPECT_EQ(s.outcome.status, SolveStatus::Solved) << s.dump();
    EXPECT_TRUE(test::DerivativeMatches(problem, s.result)) << s.dump();
  }
}

}  // namespace tangra
