// An independent evaluator of expression notation for tests, in full double
// precision (real pi and e, all 27 functions), and a numeric check that one
// expression is the derivative of another. It shares no code with the
// solver's own evaluator, so it can judge the solver's results.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/solution_record.h"

namespace tangra::test {

// Value of an expression-notation text with the letters taken from vars
// ('e' and '~' are always Euler's number and pi). False when the text cannot
// be evaluated: domain error, pole, unknown letter, syntax error, or a
// derivative or integral operator. A leading "=@" (a stored step) is skipped.
bool oracle_value(std::string_view expr, const std::map<char, double>& vars, double& out);

// Value of a stored step: as oracle_value, and besides a letter of letters
// (a substitution letter) stands for its text, and a derivative operator
// D<letter>(E) is worked out numerically in that letter.
bool oracle_step_value(std::string_view expr, const std::map<char, double>& vars,
                       const std::map<char, std::string>& letters, double& out);

// Checks that every step of a solution of d/dvar problem has the value of
// that derivative at the sample points where both evaluate: the derivative
// operators the steps still hold are worked out numerically, and the letters
// of "Let's try the substitution u|=|g." stand for g from that step on.
// Returns "" on success, else names the first step that differs.
std::string check_every_step(std::string_view problem, const std::vector<Step>& steps,
                             char var = 'x', double tolerance = 1e-4);
::testing::AssertionResult EveryStepKeepsTheValue(std::string_view problem,
                                                  const std::vector<Step>& steps, char var = 'x',
                                                  double tolerance = 1e-4);

// Fixed values of the letters other than the variable: a=1.3, b=0.7, c=2.1,
// d=1.7, and distinct values for the other letters.
std::map<char, double> oracle_letters(char var);

// Checks that derivative equals d/dvar of problem at a set of sample points
// (central differences with extrapolation). Points where either side cannot
// be evaluated or is huge are skipped; every other point must match within
// tolerance (relative and absolute), and at least 3 points must be usable.
// Returns "" on success, else a message saying where it differs.
std::string check_derivative(std::string_view problem, std::string_view derivative,
                             char var = 'x', double tolerance = 1e-5);

// The same as an assertion: EXPECT_TRUE(DerivativeMatches(problem, result)).
::testing::AssertionResult DerivativeMatches(std::string_view problem, std::string_view derivative,
                                             char var = 'x', double tolerance = 1e-5);

// Checks that two expressions have the same value at the sample points (the
// letter var takes each point's value), e.g. before and after a rewrite.
std::string check_same_value(std::string_view before, std::string_view after, char var = 'x',
                             double tolerance = 1e-7);
::testing::AssertionResult SameValue(std::string_view before, std::string_view after,
                                     char var = 'x', double tolerance = 1e-7);

}  // namespace tangra::test

#define EXPECT_ORACLE(problem, result) EXPECT_TRUE(::tangra::test::DerivativeMatches((problem), (result)))
