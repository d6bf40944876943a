// Small numeric helpers of the power, exact-value and modulus rules: values
// of constant pieces, the whole-number tests, and which real powers of a negative base exist (and
// with which sign) under the evaluator's convention, where a negative base
// takes whole powers and whole numbers of thirds (cube roots are real).
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/expression_text.h"
#include "core/limits.h"
#include "numeric/evaluate.h"

namespace tangra::real_powers {

// A value within 0.01 of an integer becomes that integer.
inline double number_value(std::string_view text) {
  return std::strtod(std::string(text).c_str(), nullptr);
}

// A plain number, or a fraction of two plain numbers, optionally negated
// and in brackets: "3", "(1/2)", "(-2/3)".
inline bool simple_fraction(std::string_view text, double& value) {
  if (text.size() > 2 && text.front() == '(' && text.back() == ')' &&
      text.find('(', 1) == std::string_view::npos)
    text = text.substr(1, text.size() - 2);
  double sign = 1;
  if (!text.empty() && text.front() == '-') {
    sign = -1;
    text.remove_prefix(1);
  }
  const std::size_t slash = text.find('/');
  const std::string_view top = text.substr(0, slash);
  if (top.empty() || !is_number(top)) return false;
  if (slash == std::string_view::npos) {
    value = sign * number_value(top);
    return true;
  }
  const std::string_view bottom = text.substr(slash + 1);
  if (bottom.empty() || !is_number(bottom)) return false;
  const double d = number_value(bottom);
  if (std::fabs(d) < kWholeTolerance) return false;
  value = sign * number_value(top) / d;
  return true;
}

// The value of a constant piece: simple numbers and fractions are read
// directly, anything else goes to the evaluator. False when it cannot be
// evaluated.
inline bool constant_value(Context& cx, std::string_view text, double& value) {
  if (simple_fraction(text, value)) return true;
  return evaluate_constant(cx, text, value);
}

inline double snapped(double x) {
  const double i = std::trunc(x);
  const double f = x - i;
  if (std::fabs(f) > 0.99) return f > 0 ? i + 1 : i - 1;
  if (std::fabs(f) < 0.01) return i;
  return x;
}

// Within 0.0001 of an integer.
inline bool whole(double x) { return std::fabs(x - std::round(x)) < kWholeTolerance; }

inline bool odd_whole(double x) { return whole(x) && std::fmod(std::fabs(std::round(x)), 2.0) == 1.0; }

// The sign of (-1)^p as a real number: +1 or -1, or 0 when there is no real
// value (p neither whole nor a whole number of thirds).
inline int sign_of_minus_one_power(double p) {
  if (whole(p)) return odd_whole(p) ? -1 : 1;
  const double t = snapped(3 * p);
  if (!whole(t)) return 0;
  return odd_whole(t) ? -1 : 1;
}

// Whether (b^m)^n and b^(m*n) agree for every negative b where the first is
// real. For b >= 0 they always agree.
inline bool power_of_power_holds_for_negative_base(double m, double n) {
  const int inner = sign_of_minus_one_power(m);
  if (inner == 0) return true;  // b^m has no real value for b < 0
  // A positive b^m keeps every power positive; a negative one gives the
  // sign of (-1)^n.
  const int outer = inner > 0 ? 1 : sign_of_minus_one_power(n);
  if (outer == 0) return true;  // (negative)^n has no real value
  return sign_of_minus_one_power(m * n) == outer;
}

// A text that is never negative: a plain number (possibly bracketed), e or ~.
inline bool never_negative(std::string_view text) {
  while (text.size() > 2 && text.front() == '(' && text.back() == ')' &&
         text.find_first_of("()", 1) == text.size() - 1)
    text = text.substr(1, text.size() - 2);
  return !text.empty() && (is_number(text) || text == "e" || text == "~");
}

// Whether (p/q)^E may be written p^E/q^E: always for a whole E or a whole
// number of thirds (real cube roots keep the sign); for any other E only
// while p or q is never negative, since with both negative (p/q)^(1/2) has
// a value and p^(1/2)/q^(1/2) has none, and the derivative built from the
// split form comes out with the wrong sign where the problem is defined.
inline bool power_splits_over_quotient(std::string_view top, std::string_view bottom,
                                       std::string_view exponent) {
  double p = 0;
  if (simple_fraction(exponent, p) && sign_of_minus_one_power(p) != 0) return true;
  return never_negative(top) || never_negative(bottom);
}

}  // namespace tangra::real_powers
