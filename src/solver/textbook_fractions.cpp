// The closing pass's rewrites of quotients: a fraction nested in a
// denominator cleared, and a factor shared by the top and the bottom
// cancelled.
#include <algorithm>

#include "core/expression_text.h"
#include "solver/textbook_form.h"
#include "solver/textbook_terms.h"

namespace tangra {

namespace {

using textbook::base_and_power;
using textbook::power_text;
using textbook::Quotient;
using textbook::split_sum;
using textbook::Term;

// Whether every term of a sum has at most one divisor, every divisor is a
// power of one base, and at least one term has a divisor; powers gets each
// term's power of that base (0: none), most the highest.
bool over_one_base(const std::vector<Term>& terms, std::string& base, std::vector<int>& powers,
                   int& most) {
  base.clear();
  powers.clear();
  most = 0;
  for (const Term& term : terms) {
    int divisors = 0, power = 0;
    for (const textbook::Factor& f : term.factors) {
      if (f.op != "/") continue;
      std::string b;
      if (++divisors > 1 || !base_and_power(f.text, b, power)) return false;
      if (!base.empty() && b != base) return false;
      base = b;
    }
    powers.push_back(power);
    most = std::max(most, power);
  }
  return !base.empty() && most > 0;
}

// The sum times base^most, term by term: each term's divisor goes, and the
// power of base it lacks is multiplied in (merged with a power of base that
// is already a multiplier of the term).
std::string numerator_over(const std::vector<Term>& terms, const std::string& base,
                           const std::vector<int>& powers, int most) {
  std::vector<Term> out;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    Term t;
    t.minus = terms[i].minus;
    int missing = most - powers[i];
    for (const textbook::Factor& f : terms[i].factors) {
      if (f.op != "*") continue;
      std::string b;
      int p = 0;
      if (missing > 0 && base_and_power(f.text, b, p) && b == base) {
        t.factors.push_back({"*", power_text(base, p + missing)});
        missing = 0;
      } else if (f.text != "1") {
        t.factors.push_back(f);
      }
    }
    if (missing > 0) t.factors.push_back({"*", power_text(base, missing)});
    out.push_back(std::move(t));
  }
  return textbook::join_sum(out);
}

}  // namespace

bool clear_nested_fraction(Context& cx, std::string_view sum, std::string& out,
                           std::string& multiplier, const textbook::Accept& accept) {
  textbook::SplitSum split(sum);
  return clear_nested_fraction(cx, split, out, multiplier, accept);
}

bool clear_nested_fraction(Context& cx, textbook::SplitSum& sum, std::string& out,
                           std::string& multiplier, const textbook::Accept& accept) {
  // A fraction under a fraction line needs two of them.
  const std::string_view text = sum.text();
  if (std::count(text.begin(), text.end(), '/') < 2) return false;
  return textbook::rewrite_a_term(cx, sum, out, [&](Quotient& q) {
    for (std::size_t i = 0; i < q.divisors.size(); ++i) {
      std::string inside;
      int n = 0;
      if (!base_and_power(q.divisors[i], inside, n) || count_terms(inside) < 2) continue;
      const std::vector<Term> terms = split_sum(inside);
      std::string base;
      std::vector<int> powers;
      int most = 0;
      if (terms.size() < 2 || !over_one_base(terms, base, powers, most)) continue;
      // (S/base^most)^n: the bottom loses base^(most*n), which goes on top
      // unless another divisor, a power of base, takes it.
      int gain = most * n;
      multiplier = power_text(base, gain);
      std::vector<std::string> divisors;
      for (std::size_t k = 0; k < q.divisors.size(); ++k) {
        if (k == i) {
          divisors.push_back(power_text(numerator_over(terms, base, powers, most), n));
          continue;
        }
        std::string b;
        int p = 0;
        if (gain > 0 && base_and_power(q.divisors[k], b, p) && b == base) {
          const int c = std::min(p, gain);
          gain -= c;
          if (p > c) divisors.push_back(power_text(base, p - c));
          continue;
        }
        divisors.push_back(q.divisors[k]);
      }
      q.divisors = std::move(divisors);
      // What is left of the power joins a power of base already on top:
      // e^x*e^x is written e^(2*x).
      for (std::string& m : q.multipliers) {
        std::string b;
        int p = 0;
        if (gain > 0 && base_and_power(m, b, p) && b == base) {
          m = power_text(base, p + gain);
          gain = 0;
        }
      }
      if (gain > 0) q.multipliers.push_back(power_text(base, gain));
      return true;
    }
    return false;
  }, accept);
}

bool cancel_shared_factor(Context& cx, std::string_view sum, std::string& out, std::string& top,
                          std::string& bottom, bool& negated, const textbook::Accept& accept) {
  textbook::SplitSum split(sum);
  return cancel_shared_factor(cx, split, out, top, bottom, negated, accept);
}

bool cancel_shared_factor(Context& cx, textbook::SplitSum& sum, std::string& out,
                          std::string& top, std::string& bottom, bool& negated,
                          const textbook::Accept& accept) {
  if (sum.text().find('/') == std::string_view::npos) return false;
  return textbook::rewrite_a_term(cx, sum, out, [&](Quotient& q) {
    for (std::size_t i = 0; i < q.multipliers.size(); ++i) {
      std::string bm;
      int a = 0;
      if (!base_and_power(q.multipliers[i], bm, a)) continue;
      for (std::size_t j = 0; j < q.divisors.size(); ++j) {
        std::string bd;
        int b = 0;
        if (!base_and_power(q.divisors[j], bd, b)) continue;
        negated = !textbook::same_sum(bm, bd);
        if (negated && !textbook::negated_sum(bm, bd)) continue;
        const int c = std::min(a, b);
        // -S/S is -1: each power cancelled with a changed sign changes the
        // sign of the term.
        if (negated && c % 2 == 1) q.minus = !q.minus;
        top = power_text(bm, c);
        bottom = power_text(bd, c);
        if (a > c) q.multipliers[i] = power_text(bm, a - c);
        else q.multipliers.erase(q.multipliers.begin() + static_cast<std::ptrdiff_t>(i));
        if (b > c) q.divisors[j] = power_text(bd, b - c);
        else q.divisors.erase(q.divisors.begin() + static_cast<std::ptrdiff_t>(j));
        return true;
      }
    }
    return false;
  }, accept);
}

}  // namespace tangra
