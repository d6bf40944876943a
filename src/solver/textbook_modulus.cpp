// The closing pass's rewrite of a power over a modulus: since A^2 is
// ABS(A)^2, x^2/ABS(x) is ABS(x) and x^3/ABS(x) is x*ABS(x).
#include <algorithm>

#include "core/expression_text.h"
#include "solver/textbook_form.h"
#include "solver/textbook_terms.h"

namespace tangra {

namespace {

// The argument A of a text that is exactly ABS(A).
bool modulus_argument(const std::string& text, std::string& argument) {
  if (text.size() < 6 || text.compare(0, 4, "ABS(") != 0) return false;
  std::string inside = text.substr(3);
  if (!strip_brackets(inside)) return false;
  argument = inside;
  return true;
}

}  // namespace

bool power_over_modulus(Context& cx, std::string_view sum, std::string& out,
                        std::string& identity, const textbook::Accept& accept) {
  textbook::SplitSum split(sum);
  return power_over_modulus(cx, split, out, identity, accept);
}

bool power_over_modulus(Context& cx, textbook::SplitSum& sum, std::string& out,
                        std::string& identity, const textbook::Accept& accept) {
  using textbook::base_and_power;
  using textbook::power_text;
  if (sum.text().find("ABS(") == std::string_view::npos) return false;
  return textbook::rewrite_a_term(cx, sum, out, [&](textbook::Quotient& q) {
    for (std::size_t j = 0; j < q.divisors.size(); ++j) {
      std::string bd, a;
      int k = 0;
      if (!base_and_power(q.divisors[j], bd, k) || !modulus_argument(bd, a)) continue;
      for (std::size_t i = 0; i < q.multipliers.size(); ++i) {
        std::string bm;
        int n = 0;
        if (!base_and_power(q.multipliers[i], bm, n) || bm != a || n < 2) continue;
        // A^n/ABS(A)^k: each A^2 on top is ABS(A)^2; as many as the bottom
        // needs (or the top has) are written so, then the moduli cancel.
        const int pairs = std::min(n / 2, (k + 1) / 2);
        const int net = 2 * pairs - k;
        identity = power_text(a, 2) + "|=|" + power_text(bd, 2);
        if (n > 2 * pairs) q.multipliers[i] = power_text(a, n - 2 * pairs);
        else q.multipliers.erase(q.multipliers.begin() + static_cast<std::ptrdiff_t>(i));
        q.divisors.erase(q.divisors.begin() + static_cast<std::ptrdiff_t>(j));
        if (net > 0) q.multipliers.push_back(power_text(bd, net));
        if (net < 0) q.divisors.push_back(power_text(bd, -net));
        return true;
      }
    }
    // The other way up: ABS(A)^k/A^n, with each A^2 below written ABS(A)^2.
    for (std::size_t i = 0; i < q.multipliers.size(); ++i) {
      std::string bm, a;
      int k = 0;
      if (!base_and_power(q.multipliers[i], bm, k) || !modulus_argument(bm, a)) continue;
      for (std::size_t j = 0; j < q.divisors.size(); ++j) {
        std::string bd;
        int n = 0;
        if (!base_and_power(q.divisors[j], bd, n) || bd != a || n < 2) continue;
        const int pairs = std::min(n / 2, (k + 1) / 2);
        const int net = k - 2 * pairs;
        identity = power_text(a, 2) + "|=|" + power_text(bm, 2);
        if (n > 2 * pairs) q.divisors[j] = power_text(a, n - 2 * pairs);
        else q.divisors.erase(q.divisors.begin() + static_cast<std::ptrdiff_t>(j));
        q.multipliers.erase(q.multipliers.begin() + static_cast<std::ptrdiff_t>(i));
        if (net > 0) q.multipliers.push_back(power_text(bm, net));
        if (net < 0) q.divisors.push_back(power_text(bm, -net));
        return true;
      }
    }
    return false;
  }, accept);
}

}  // namespace tangra
