#include "simplify/modulus_powers.h"

#include <cmath>
#include <cstdlib>

#include "core/expression_text.h"
#include "core/text_find.h"
#include "record/steps.h"
#include "simplify/logs.h"
#include "simplify/scan.h"

namespace tangra {

namespace {

constexpr int kFactorAround = kFactorBounds | kTermBounds;  // find_piece: the factor around the hit

// A plain even whole number: 2, 4, 6.0 (not 2.5, not a letter).
bool even_whole_number(std::string_view exponent) {
  if (exponent.empty() || !is_number(exponent)) return false;
  const double p = std::strtod(std::string(exponent).c_str(), nullptr);
  return p >= 2 && p == std::floor(p) && std::fmod(p, 2.0) == 0.0;
}

// The argument A when base is exactly one application ABS(A).
bool modulus_argument(std::string_view base, std::string& argument) {
  if (base.size() < 6 || base.substr(0, 4) != "ABS(" || base.back() != ')') return false;
  int depth = 0;
  for (std::size_t i = 3; i < base.size(); ++i) {
    if (base[i] == '(') ++depth;
    if (base[i] == ')' && --depth == 0 && i + 1 != base.size()) return false;
  }
  argument = std::string(base.substr(4, base.size() - 5));
  return true;
}

}  // namespace

bool modulus_even_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (no_occurrence(cx, expr, "ABS(")) return false;
  bool changed = false;
  for (int from = 1;;) {
    const PieceHit hit = find_piece(cx, expr, "ABS(", kFactorAround, from);
    if (hit.hit == 0) break;
    from = hit.hit + 1;
    std::string base, exponent, argument;
    if (!power_parts(hit.piece, base, exponent) || !even_whole_number(exponent) ||
        !modulus_argument(base, argument))
      continue;
    std::string neu = "(" + argument + ")^" + exponent;
    normalise(cx, neu);
    std::string rewritten;
    replace_all(cx, rewritten, hit.piece, neu, expr);
    normalise(cx, rewritten);
    if (rewritten == expr) continue;
    if (!record_change(cx, step_kind::modulus_even_power,
                       {"An even power drops any minus sign by itself, so the modulus signs are "
                        "not needed: ",
                        hit.piece, "|=|", neu, "."},
                       whole, hit.piece, neu, depth))
      continue;
    expr = std::move(rewritten);
    changed = true;
    from = 1;
  }
  return changed;
}

void modulus_rules(Context& cx, std::string& whole, int depth, std::string& expr) {
  // On a text without "ABS(" each rule finds nothing after the one search
  // its scan makes and the stop poll that goes with it: one search tells
  // both, and their two polls are made.
  if (find_text(expr, "ABS(") == std::string_view::npos) {
    make_stop_polls(cx, 2);
    return;
  }
  drop_modulus(cx, whole, depth, expr);
  modulus_even_power(cx, whole, depth, expr);
}

}  // namespace tangra
