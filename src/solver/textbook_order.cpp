// The closing pass's ordering of a bracketed polynomial as a textbook
// writes it: the highest power of the variable first, and a minus that
// would lead the bracket taken outside.
#include <algorithm>

#include "core/expression_text.h"
#include "core/limits.h"
#include "solver/textbook_form.h"
#include "solver/textbook_terms.h"

namespace tangra {

namespace {

// The power of the variable in a term made of numbers and whole powers of
// the variable (3 is 0, 2*x is 1, x^2/2 is 2); -1 for any other term.
int degree_of(const textbook::Term& term, std::string_view variable) {
  int degree = 0;
  for (const textbook::Factor& f : term.factors) {
    if (is_number(f.text)) continue;
    std::string base;
    int power = 0;
    if (f.op != "*" || !textbook::whole_power_of(f.text, base, power) || base != variable)
      return -1;
    degree += power;
  }
  return degree;
}

// Whether sum holds a character that no polynomial in the letter holds (a
// bracket, a function's name, another letter): a polynomial's terms are made
// of numbers and whole powers of the letter (3, x^2, 3*x/2), and every
// character but the operators between them stands in one of their factors.
bool holds_more_than_powers_of(std::string_view sum, char letter) {
  for (const char c : sum) {
    const bool number = (c >= '0' && c <= '9') || c == '.';
    if (!number && c != letter && c != '^' && c != '*' && c != '/' && c != '+' && c != '-')
      return true;
  }
  return false;
}

// The sum in textbook order, the minus taken out when its first term has
// one; false when the sum is no polynomial in the variable or is already so.
bool ordered_polynomial(std::string_view sum, std::string_view variable, std::string& ordered,
                        bool& minus_out) {
  if (variable.size() == 1 && holds_more_than_powers_of(sum, variable[0])) return false;
  std::vector<textbook::Term> terms = textbook::split_sum(sum);
  if (terms.size() < 2) return false;
  std::vector<std::pair<int, textbook::Term>> graded;
  int highest = 0;
  for (textbook::Term& t : terms) {
    const int d = degree_of(t, variable);
    if (d < 0) return false;
    highest = std::max(highest, d);
    graded.emplace_back(d, std::move(t));
  }
  if (highest == 0) return false;
  std::stable_sort(graded.begin(), graded.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  terms.clear();
  for (auto& g : graded) terms.push_back(std::move(g.second));
  minus_out = terms[0].minus;
  if (minus_out)
    for (textbook::Term& t : terms) t.minus = !t.minus;
  ordered = textbook::join_sum(terms);
  return ordered != sum;
}

// Puts the skip-th bracket of the term that can be put in order (0: the
// first) in textbook order; false when the term has no such bracket.
bool order_a_bracket(textbook::Quotient& q, std::string_view variable, int skip,
                     std::string& before, std::string& after) {
  int seen = 0;
  for (std::vector<std::string>* list : {&q.multipliers, &q.divisors})
    for (std::string& factor : *list) {
      // Only a factor that opens with a bracket has a bracket to strip (its
      // base, or the factor itself, is its front); any other is put in order
      // only if its base is a sum, and the base of a single term is one too.
      if (!factor.starts_with('(') && single_term(factor)) continue;
      std::string inside, ordered, power;
      int n = 0;
      bool minus_out = false;
      // Under a power that is no whole number, such as a root, a minus
      // cannot come out: such a bracket is only put in order when its
      // highest power has a plus, (x+x^2)^(1/2) -> (x^2+x)^(1/2).
      if (power_parts(factor, inside, power) && !textbook::small_whole_number(power) &&
          strip_brackets(inside)) {
        if (single_term(inside) || !ordered_polynomial(inside, variable, ordered, minus_out) ||
            minus_out || seen++ < skip)
          continue;
        factor = "(" + ordered + ")^" + power;
        before = inside;
        after = ordered;
        return true;
      }
      if (!textbook::base_and_power(factor, inside, n) || single_term(inside) ||
          !ordered_polynomial(inside, variable, ordered, minus_out) || seen++ < skip)
        continue;
      factor = textbook::power_text(ordered, n);
      // (-S)^n is -S^n for an odd n and S^n for an even one.
      if (minus_out && n % 2 == 1) q.minus = !q.minus;
      before = inside;
      after = minus_out ? "-(" + ordered + ")" : ordered;
      return true;
    }
  return false;
}

}  // namespace

bool textbook_order(Context& cx, std::string_view sum, std::string_view variable,
                    std::string& out, std::string& before, std::string& after,
                    const textbook::Accept& accept) {
  textbook::SplitSum split(sum);
  return textbook_order(cx, split, variable, out, before, after, accept);
}

bool textbook_order(Context& cx, textbook::SplitSum& sum, std::string_view variable,
                    std::string& out, std::string& before, std::string& after,
                    const textbook::Accept& accept) {
  // Only a bracket can be put in order.
  if (sum.text().find('(') == std::string_view::npos) return false;
  // Each bracket of a term in turn: when accept refuses the first (its minus
  // would lengthen the answer), the next may still be put in order.
  for (int skip = 0; skip < kMaxExprLen; ++skip) {
    bool any = false;
    if (textbook::rewrite_a_term(cx, sum, out, [&](textbook::Quotient& q) {
          const bool changed = order_a_bracket(q, variable, skip, before, after);
          any = any || changed;
          return changed;
        }, accept))
      return true;
    if (!any) break;
  }
  return false;
}

}  // namespace tangra
