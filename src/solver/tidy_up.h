// Tidy up: the last pass of every solve, bringing the answer into the form a
// teacher writes.
#pragma once

#include <string>

#include "core/context.h"

namespace tangra {

// Returns true if part changed or the root display step was recorded.
bool tidy_up(Context& cx, std::string& whole, int depth, std::string& part);

// The rules of the tidy-up. Each records its steps at depth and returns
// true if it changed part.

// x^(-n) as a reciprocal; a divisor with a negative power into the numerator.
bool negative_powers(Context& cx, std::string& whole, int depth, std::string& part);
// A power of a bracketed product as a product of powers, (-1)^n split off.
bool minus_one_powers(Context& cx, std::string& whole, int depth, std::string& part);
// Small powers of sums written out, kept only when that simplifies.
bool expand_small_powers(Context& cx, std::string& whole, int depth, std::string& part);
// Fractions combined, kept only when the simplifier can go on from there.
bool quotient_fractions(Context& cx, std::string& whole, int depth, std::string& part);
// x^(N/2) and x^(N/3) as roots of x^N.
bool root_form(Context& cx, std::string& whole, int depth, std::string& part);
// Whole powers taken out of a square or cube root.
bool out_of_root(Context& cx, std::string& whole, int depth, std::string& part);
// Roots of the same kind in one term combined into one root.
bool combine_roots(Context& cx, std::string& whole, int depth, std::string& part);
// The greatest common numeric factor of a bracketed sum taken out.
bool common_factor(Context& cx, std::string& whole, int depth, std::string& part);
// x^n*y^n as (x*y)^n where that is shorter (whole-number n only).
bool common_power(Context& cx, std::string& whole, int depth, std::string& part);

}  // namespace tangra
