// Combining fractions that stand as terms of one sum.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The driver with the summary step "Combine the fractions.". constants_only:
// only terms without a variable take part; same_denominators_only: no
// common-denominator step is tried.
bool combine_fractions(Context& cx, std::string& whole, int depth, std::string& expr, bool constants_only, bool same_denominators_only);
// Combines inside brackets, then at most one pair of terms of expr.
bool combine_step(Context& cx, std::string& whole, int depth, std::string& expr,
                  bool constants_only, bool same_denominators_only);
// The first pair of fractions with equal denominators, combined.
bool same_denominator_pair(Context& cx, std::string& whole, int depth, std::string& expr,
                           bool constants_only);
// The first pair of fractions (or a fraction and another term) brought over
// a common denominator.
bool common_denominator_pair(Context& cx, std::string& whole, int depth, std::string& expr,
                             bool constants_only);

// One term of a pair: its sign, numerator, denominator and where its text
// (without the sign) stands in expr.
struct FractionTerm {
  std::string sign;         // "+" or "-"
  std::string numerator;
  std::string denominator;  // "1" for a term that is no fraction
  int first = 0;            // first position of the term's text in expr
  int last = 0;             // last position
};
// Builds the combined fraction of the pair, records its step and rewrites
// expr. same: the denominators are equal.
bool add_fractions(Context& cx, std::string& whole, int depth, std::string& expr,
                   FractionTerm a, FractionTerm b, bool same);

// The three parts of a denominator: numeric multipliers (each followed by
// "*"), numeric divisors (each "/" + factor) and the lettered factors.
struct DenominatorParts {
  std::string multiplier;
  std::string divisor;
  std::string lettered;
};
DenominatorParts split_denominator(std::string_view text);

}  // namespace tangra
