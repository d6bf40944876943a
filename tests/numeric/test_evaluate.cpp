// The solver's numeric evaluator: values, statuses, the six-figure constants,
// negative bases, functions and their failures, and the messages it gives.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/internal_error.h"
#include "numeric/evaluate.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

TEST(Evaluate, FailureValueBits) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(eval_failure_value()), 0xC0F86C8CFBE769FFull);
  EXPECT_NEAR(eval_failure_value(), -100040.8115, 1e-3);
}

TEST(Evaluate, Values) {
  struct Row {
    const char* text;
    double expected;
  };
  const Row rows[] = {
      {"2-3+4", 3},
      {"2+3-4", 1},
      {"2-3-4", -5},
      {"2/4*2", 1},
      {"2*3/4", 1.5},
      {"8/4/2", 1},
      {"2*6/3/2", 2},
      {"2^3^2", 512},
      {"1/0.0001", 10000},
      {"~/2", 1.570795},
      {"e^2", 2.71828 * 2.71828},
      {"2*~", 6.28318},
      {"(-8)^(1/3)", -2},
      {"(-8)^(2/3)", 4},
      {"(-2)^3", -8},
      {"(-2)^2", 4},
      {"(-8)^.3333", -std::pow(8, .3333)},  // a whole number of thirds within 0.01
      {"-2^2", -4},               // unary minus binds looser than ^
      {"-2^2+5", 1},
      {"3-2^2", -1},
      {"2^-1", 0.5},
      {"2^-1^2", 0.5},            // 2^(-(1^2))
      {"2*-3", -6},
      {"--2", 2},
      {"SEC(0)", 1},
      {"ABS(-3)", 3},
      {"ABS(-2^2)", 4},
      {"LN(1)", 0},
      {"LOG(100)", 2},
      {"SIN(0)", 0},
      {"COS(0)", 1},
      {"TAN(0)", 0},
      {"ARCSIN(1)", std::asin(1.0)},
      {"ARCCOS(0)", std::acos(0.0)},
      {"ARCTAN(1)", std::atan(1.0)},
      {"ARCSEC(2)", std::acos(0.5)},
      {"ARCCOSEC(2)", std::asin(0.5)},
      {"ARCCOT(2)", std::atan(0.5)},
      {"ARCCOT(0)", std::acos(0.0)},  // atan(1/0) is pi/2
      {"SINH(1)", std::sinh(1.0)},
      {"COSH(1)", std::cosh(1.0)},
      {"TANH(1)", std::tanh(1.0)},
      {"SECH(1)", 1 / std::cosh(1.0)},
      {"COSEC(1)", 1 / std::sin(1.0)},
      {"COSECH(1)", 1 / std::sinh(1.0)},
      {"COT(1)", 1 / std::tan(1.0)},
      {"COTH(1)", 1 / std::tanh(1.0)},
      {"SIN(~/6)^2", std::pow(std::sin(3.14159 / 6), 2)},
      {"-SIN(1)", -std::sin(1.0)},
      {" 2 + 3 ", 5},             // spaces are skipped
      {"2)+3", 2},                // parsing stops at the stray bracket
      {"2,3", 2},
      {"1.5.5", 1.5},             // conversion stops at the second point
      {".5", 0.5},
      {"LN(e)", std::log(2.71828)},
  };
  for (const Row& r : rows) {
    TestContext t;
    int status = -1;
    double v = evaluate(t.cx, r.text, 'V', 0, status);
    EXPECT_EQ(status, kEvalOk) << r.text;
    EXPECT_NEAR(v, r.expected, 1e-9) << r.text;
    EXPECT_TRUE(t.channel.entries.empty()) << r.text;
  }
}

// A number is read to the same double as strtod reads it, in its short
// exact form and past it (more figures than 2^53 holds, more than 22
// decimals), up to a second point.
TEST(Evaluate, NumbersReadAsStrtodReadsThem) {
  std::vector<std::string> numbers = {
      "0",    "0.0",  ".",   "..5",  "5.",    ".5",   "1.5.5", "0.1",   "0.3",   "3.14159",
      "2.71828", "3.141592653589793", "2.718281828459045", "9007199254740992",
      "9007199254740993", "90071992547409921", "0.9007199254740993", "123456789012345678901234567890",
      "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000000",
      "0000000000000000000000000000012.5", "4.9406564584124654e", "17976931348623157" + std::string(292, '0'),
      "1" + std::string(300, '0'), "0." + std::string(400, '0') + "1"};
  std::mt19937 random(17);
  for (int i = 0; i < 4000; ++i) {
    std::string n;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) n += random() % 12 == 0 ? '.' : static_cast<char>('0' + random() % 10);
    numbers.push_back(n);
  }
  for (const std::string& n : numbers) {
    const std::string digits = n.substr(0, n.find_first_not_of("0123456789."));
    TestContext t;
    int status = -1;
    const double got = evaluate(t.cx, digits, 'V', 0, status);
    EXPECT_EQ(status, kEvalOk) << digits;
    const std::uint64_t want = std::bit_cast<std::uint64_t>(std::strtod(digits.c_str(), nullptr));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), want) << digits;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(decimal_value(digits)), want) << digits;
  }
}

TEST(Evaluate, ArithmeticFailures) {
  const char* rows[] = {
      "1/0.00005", "1/0",       "2/(1-1)",  "(-4)^(1/2)", "(-32)^(1/5)", "(-2)^.5",
      "LN(0)",     "LN(-1)",    "LOG(0)",   "ARCSIN(2)",  "ARCCOS(-1.5)", "ARCSEC(.5)",
      "ARCCOSEC(0)", "COSEC(0)", "COT(0)",  "COTH(0)",    "COSECH(0)",   "0^(-1)",
      "10^400",    "SINH(1000)", "",        "2+",         "2*",          "(",
      "*3",
  };
  for (const char* r : rows) {
    TestContext t;
    int status = -1;
    double v = evaluate(t.cx, r, 'V', 0, status);
    EXPECT_EQ(status, kEvalArithmetic) << r;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(eval_failure_value()))
        << r;
  }
}

// The evaluator tells a failing maths function by its result alone (not a
// finite number). Here the native library's own verdict (errno, the invalid
// and overflow flags) is taken for every function over a sweep of values,
// domain edges and extremes included, and the evaluator must agree with it.
double library_value(const std::string& name, double v) {
  if (name == "ABS") return std::fabs(v);
  if (name == "SIN") return std::sin(v);
  if (name == "COS") return std::cos(v);
  if (name == "TAN") return std::tan(v);
  if (name == "ARCSIN") return std::asin(v);
  if (name == "ARCCOS") return std::acos(v);
  if (name == "ARCTAN") return std::atan(v);
  if (name == "ARCSEC") return std::acos(1 / v);
  if (name == "ARCCOSEC") return std::asin(1 / v);
  if (name == "ARCCOT") return std::atan(1 / v);
  if (name == "SINH") return std::sinh(v);
  if (name == "COSH") return std::cosh(v);
  if (name == "TANH") return std::tanh(v);
  if (name == "LN") return std::log(v);
  if (name == "LOG") return std::log10(v);
  if (name == "SEC") return 1 / std::cos(v);
  if (name == "SECH") return 1 / std::cosh(v);
  if (name == "COSEC") return 1 / std::sin(v);
  if (name == "COSECH") return 1 / std::sinh(v);
  if (name == "COT") return 1 / std::tan(v);
  return 1 / std::tanh(v);  // COTH
}

TEST(Evaluate, FunctionFailuresMatchTheLibraryFlags) {
  const char* names[] = {"ABS",  "SIN",    "COS",  "TAN",  "ARCSIN", "ARCCOS", "ARCTAN",
                         "ARCSEC", "ARCCOSEC", "ARCCOT", "SINH", "COSH", "TANH", "LN",
                         "LOG",  "SEC",    "SECH", "COSEC", "COSECH", "COT",   "COTH"};
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e-300, 4.9e-324, 1e300, -1e300,
                                709.0, 710.0, 711.0, -710.0, 1e308, 3.14159 / 2, 3.14159};
  const double inf = std::numeric_limits<double>::infinity();
  for (double extreme : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e-310, -1e-310,
                         std::numeric_limits<double>::min(), std::numeric_limits<double>::max()})
    values.push_back(extreme);
  for (double edge : {1.0, -1.0, 710.4758600739439, -710.4758600739439, 1 / std::numeric_limits<double>::max()}) {
    values.push_back(std::nextafter(edge, 2.0));
    values.push_back(std::nextafter(edge, -2.0));
  }
  for (int i = -2000; i <= 2000; ++i) values.push_back(i / 250.0);
  for (int p = -320; p <= 308; p += 7) {
    values.push_back(std::pow(10.0, p));
    values.push_back(-std::pow(10.0, p));
  }
  int failures = 0;
  for (const char* name : names) {
    for (double v : values) {
      errno = 0;
      std::feclearexcept(FE_ALL_EXCEPT);
      const double r = library_value(name, v);
      const bool library_fails =
          errno != 0 || std::fetestexcept(FE_INVALID | FE_OVERFLOW) || !std::isfinite(r);
      TestContext t("x");
      int status = -1;
      const double got = evaluate(t.cx, std::string(name) + "(x)", 'x', v, status);
      ASSERT_EQ(status == kEvalArithmetic, library_fails) << name << "(" << v << ")";
      if (!library_fails) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(r)) << name << "(" << v << ")";
      }
      failures += library_fails;
    }
  }
  EXPECT_GT(failures, 1000);  // the sweep reaches the failing edges
}

TEST(Evaluate, MissingCloseBracketGoesOn) {
  TestContext t;
  int status = -1;
  EXPECT_EQ(evaluate(t.cx, "(2+3", 'V', 0, status), 5);
  EXPECT_EQ(status, kEvalOk);
  ASSERT_EQ(t.channel.entries.size(), 1u);
  EXPECT_EQ(t.channel.entries[0].text, "Missing ) in subfactor()");
}

TEST(Evaluate, InverseHyperbolicEndsTheSolve) {
  const char* names[] = {"ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCOSECH", "ARCCOTH",
                         "EXP", "sin"};
  for (const char* name : names) {
    TestContext t;
    int status = -1;
    std::string text = std::string(name) + "(.5)";
    try {
      evaluate(t.cx, text, 'V', 0, status);
      ADD_FAILURE() << text << " did not raise";
    } catch (const InternalError& e) {
      EXPECT_EQ(e.number(), 31);
      EXPECT_EQ(e.message(), "Error 31: can't evaluate '" + std::string(name) + "' function.");
    }
    ASSERT_FALSE(t.channel.entries.empty());
    EXPECT_EQ(t.channel.entries.back().text,
              "Error 31: can't evaluate '" + std::string(name) + "' function.");
  }
}

TEST(Evaluate, ForeignVariables) {
  struct Row {
    const char* variables;
    const char* text;
    char letter;
    int status;
    double value;
  };
  const Row rows[] = {
      {"xy", "x+1", 'V', kEvalForeignVariable, 0},
      {"xy", "x+1", 'x', kEvalOk, 3},       // x is given the value 2
      {"xy", "x+y", 'x', kEvalForeignVariable, 0},
      {"x", "x+1", 'V', kEvalOk, 1},        // one variable: no test, slot of x is 0
      {"XYxy", "SIN(1)*2", 'V', kEvalOk, 2 * std::sin(1.0)},
      {"XYxy", "y", 'V', kEvalForeignVariable, 0},
      {"tx", "t^2", 't', kEvalOk, 4},
      {"tx", "T^2", 'T', kEvalOk, 4},       // upper case uses the lower-case slot
  };
  for (const Row& r : rows) {
    TestContext t(r.variables);
    int status = -1;
    double v = evaluate(t.cx, r.text, r.letter, 2, status);
    EXPECT_EQ(status, r.status) << r.variables << " " << r.text;
    if (r.status == kEvalOk)
      EXPECT_NEAR(v, r.value, 1e-12) << r.text;
    else
      EXPECT_EQ(v, eval_failure_value()) << r.text;
  }
}

TEST(Evaluate, SlotsKeepTheirValues) {
  TestContext t("x");
  int status = -1;
  evaluate(t.cx, "x", 'x', 7, status);
  EXPECT_EQ(evaluate(t.cx, "x*2", 'V', 0, status), 14);
  EXPECT_EQ(status, kEvalOk);
  EXPECT_EQ(t.cx.eval_slots['v' - 'a'], 0);
}

TEST(Evaluate, ConstantsGrowTheWorkingText) {
  // Each ~ becomes seven characters: 22 of them fit in 159, 23 do not.
  auto pis = [](int n) {
    std::string s = "~";
    for (int i = 1; i < n; ++i) s += "+~";
    return s;
  };
  {
    TestContext t;
    std::string text = pis(19);  // 19*7 + 18 = 151 characters after replacement
    int status = -1;
    EXPECT_NEAR(evaluate(t.cx, text, 'V', 0, status), 19 * 3.14159, 1e-9);
    EXPECT_EQ(status, kEvalOk);
  }
  {
    TestContext t;
    std::string text = pis(21);  // 21*7 + 20 = 167 characters
    int status = -1;
    EXPECT_THROW(evaluate(t.cx, text, 'V', 0, status), InternalError);
    ASSERT_FALSE(t.channel.entries.empty());
    EXPECT_NE(t.channel.entries.back().text.find("Problem grows too long"), std::string::npos);
  }
}

// A text read once and evaluated at many values gives, value by value, what
// evaluate gives: the same bits, statuses, messages and stop polls, and an
// error of the text at the first value that reaches it.
TEST(Evaluate, PreparedTextMatchesEvaluateAtEachValue) {
  const char* texts[] = {"x^2-3*x+e",      "1/(x-1)+SIN(x)", "(-x)^(1/3)", "LN(x)*~",
                         "(x+2",           "x+y",            "ABS(x)-COSEC(x)", "2*x-",
                         "x/(x-0.5)^.5",   "--x^-2"};
  const double values[] = {0.5, 1, -1, 2.25, 0, -8, 1e-5};
  for (const char* text : texts) {
    TestContext fresh("xy");
    TestContext prepared("xy");
    fresh.cx.solving = prepared.cx.solving = true;  // so that stop polls are made
    PreparedEvaluation once(prepared.cx, text, 'x');
    for (double v : values) {
      int fresh_status = -1, prepared_status = -1;
      const double want = evaluate(fresh.cx, text, 'x', v, fresh_status);
      const double got = once.at(v, prepared_status);
      EXPECT_EQ(prepared_status, fresh_status) << text << " at " << v;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
          << text << " at " << v;
      EXPECT_EQ(prepared.channel.entries.size(), fresh.channel.entries.size()) << text;
      EXPECT_EQ(prepared.channel.polls, fresh.channel.polls) << text;
    }
  }
  // An unknown function raises when a value first gets as far as it: not at
  // x = 1, where the division fails before it.
  TestContext t("x");
  PreparedEvaluation once(t.cx, "1/(x-1)+EXP(x)", 'x');
  int status = -1;
  once.at(1, status);
  EXPECT_EQ(status, kEvalArithmetic);
  EXPECT_THROW(once.at(2, status), InternalError);
}

// A caller that keeps the values of a prepared text makes, for a value it
// gives again, the stop polls a call of at() makes, and gives no kept value
// of a text whose working out shows a message.
TEST(Evaluate, PollsOfACallMatchAt) {
  struct Row {
    const char* variables;
    const char* text;
    bool shows_messages;
  };
  const Row rows[] = {
      {"x", "x^2-3*x+e", false}, {"xy", "x^2-3*x+e", false}, {"xy", "x+y", false},
      {"x", "(x+2", true},       {"xy", "1/(x-1)", false},   {"x", "LN(x)*~", false},
  };
  for (const Row& row : rows) {
    TestContext t(row.variables);
    t.cx.solving = true;  // so that stop polls are made
    PreparedEvaluation once(t.cx, row.text, 'x');
    int status = -1;
    once.at(2, status);
    const long before_call = t.channel.polls;
    once.at(3, status);
    const long polls_of_call = t.channel.polls - before_call;
    once.make_polls_of_a_call();
    EXPECT_EQ(t.channel.polls - before_call - polls_of_call, polls_of_call) << row.text;
    EXPECT_EQ(once.shows_messages(), row.shows_messages) << row.text;
  }
}

TEST(Evaluate, ConstantShortForm) {
  TestContext t("xy");
  double v = 0;
  EXPECT_TRUE(evaluate_constant(t.cx, "6/4", v));
  EXPECT_EQ(v, 1.5);
  EXPECT_FALSE(evaluate_constant(t.cx, "6/x", v));
  EXPECT_FALSE(evaluate_constant(t.cx, "LN(-2)", v));
  EXPECT_EQ(v, eval_failure_value());
}

}  // namespace
}  // namespace tangra
