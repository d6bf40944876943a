// The pieces the closing pass's rewrites work on: a sum split into signed
// terms, a term into its multipliers and divisors, a factor read as a base
// with a whole power. Only the closing pass uses these.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace tangra::textbook {

struct Factor {
  std::string op;  // "*" or "/"
  std::string text;
};

struct Term {
  bool minus = false;
  std::vector<Factor> factors;
};

// The terms of sum with their factors as next_piece reads them.
std::vector<Term> split_sum(std::string_view sum);
// The factors written as one product: "1/x" for a lone divisor, "1" for none.
std::string join_term(const std::vector<Factor>& factors);
// The terms written as one sum, each with its sign.
std::string join_sum(const std::vector<Term>& terms);

// A power written as one or two digits: 2, 3, 12.
bool small_whole_number(std::string_view text);
// The value of a small whole number (as std::stoi reads it: 05 is 5).
int small_whole_value(std::string_view text);
// A factor as base^n with n a small whole number (x is x^1); false for any
// other power and for a number.
bool whole_power_of(std::string_view text, std::string& base, int& power);
// A factor as base^n: with a small whole power as whole_power_of reads it,
// otherwise the whole factor to the power 1 (e^x is (e^x)^1). Brackets
// around the base are dropped: (x+1)^2 is x+1 to the power 2. False for a
// number.
bool base_and_power(std::string_view text, std::string& base, int& power);
// base^power written as the pass writes it: x, x^2, (x+1)^3, e^(2*x) for
// e^x to the power 2; "1" for the power 0.
std::string power_text(std::string_view base, int power);
// Whether two sums hold the same terms, in any order: TAN(x)+SEC(x) and
// SEC(x)+TAN(x). A text that is no sum is the same only as itself.
bool same_sum(std::string_view a, std::string_view b);

// A term as the rewrites see it: multipliers and divisors, a bracketed
// product under a divisor opened into divisors of its own
// (1/(e^x*(1+1/e^x)^2) has the divisors e^x and (1+1/e^x)^2).
struct Quotient {
  bool minus = false;
  std::vector<std::string> multipliers;
  std::vector<std::string> divisors;
};
Quotient quotient_of(const Term& term);
// The quotient written as one term, without its sign: 1/x, e^x/(e^x+1)^2,
// SEC(x)*x/(x*(x+1)).
std::string quotient_text(const Quotient& q);

// A sum split into its terms once, for the rewrites of one term that are
// tried on it in turn: the split is made when first asked for, and each
// term's quotient when first asked for. The text of the sum must stand
// unchanged while the split is used.
class SplitSum {
 public:
  explicit SplitSum(std::string_view sum) : sum_(sum) {}
  std::string_view text() const { return sum_; }
  const std::vector<Term>& terms();
  const Quotient& quotient(std::size_t i);

 private:
  std::string_view sum_;
  bool split_ = false;
  std::vector<Term> terms_;
  std::vector<Quotient> quotients_;
  std::vector<bool> quotient_read_;
};

// What a caller accepts as the rewritten sum; every rewrite is accepted
// when there is none.
using Accept = std::function<bool(const std::string&)>;

// Rewrites the first term of sum that rewrite changes (rewrite gets the
// term as a quotient and returns true when it has changed it) so that
// accept takes the whole sum; out is then the whole sum, normalised.
bool rewrite_a_term(Context& cx, std::string_view sum, std::string& out,
                    const std::function<bool(Quotient&)>& rewrite, const Accept& accept);
// The same on a sum already split.
bool rewrite_a_term(Context& cx, SplitSum& sum, std::string& out,
                    const std::function<bool(Quotient&)>& rewrite, const Accept& accept);
// Whether b is the sum a with every sign changed: -SIN(x)-1 and 1+SIN(x).
bool negated_sum(std::string_view a, std::string_view b);

}  // namespace tangra::textbook
