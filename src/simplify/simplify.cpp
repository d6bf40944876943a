// The simplifier's three drivers and the rules about 0 and 1.
//
// Sections:
//   drivers        - simplify, simplify_pass, expand_and_simplify
//   zero/one rules - zero_to_power, zero_factor, power_of_zero
#include "simplify/simplify.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/kept_text.h"
#include "core/text_find.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/combine_factors.h"
#include "simplify/combine_fractions.h"
#include "simplify/exact_values.h"
#include "simplify/expand.h"
#include "simplify/quotients.h"
#include "simplify/scan.h"
#include "simplify/sort_order.h"

namespace tangra {

namespace {

// Free-stack thresholds of the drivers (units of the recursion budget).
constexpr int kSimplifyGuard = 6880;
constexpr int kSimplifyPassGuard = 6400;

constexpr std::string_view kSimplifyTitle = "Simplify.";
constexpr std::string_view kSimplifyTemplate = "Simplifying D1 gives us D2.";

constexpr std::string_view kZeroToZero = "Warning: 0 to the power 0 is indeterminate";
constexpr std::string_view kZeroDivisor = "Zero as divisor";
constexpr std::string_view kZeroOverZero = "Warning: 0 divided by 0 is indeterminate";

// The limit of expand_powers in the expansion trial: terms in the bracket
// times the power.
constexpr int kTrialPowerLimit = 4;

// Removes a trailing "+C" (an integration constant) from expr; true if it did.
bool take_off_constant(std::string& expr) {
  if (expr.size() < 2 || last_char(expr) != 'C') return false;
  expr.erase(expr.size() - 2);
  return true;
}

// One sweep of the simplify pass: every rule family once, in order.
void simplify_sweep(Context& cx, std::string& whole, int depth, std::string& expr) {
  restructure_quotients(cx, whole, depth, expr);
  exact_function_values(cx, whole, depth, expr);
  zero_rules(cx, whole, depth, expr);
  clean_up(cx, whole, depth, expr);
  if (expr != cx.memos.combine_pass && !combine_pass(cx, whole, depth, expr))
    cx.memos.combine_pass = expr;
  cancel_quotient_factors(cx, whole, depth, expr);
  power_of_power(cx, whole, depth, expr);
}

}  // namespace

// ---- drivers ---------------------------------------------------------------------------

bool simplify(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kSimplifyGuard);
  if (!guard.ok()) return false;
  const PassStart start = begin_pass(cx, whole, expr);
  const bool had_constant = take_off_constant(expr);
  const bool changed = simplify_pass(cx, whole, depth + 1, expr);
  if (changed) {
    if (had_constant) expr += "+C";
    close_pass(cx, start, whole, expr, depth, kSimplifyTitle, kSimplifyTemplate);
  } else if (had_constant) {
    whole = start.whole;
    expr = start.part;
  }
  return changed;
}

bool simplify_pass(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kSimplifyPassGuard);
  if (!guard.ok()) return false;
  if (expr == cx.memos.simplify_pass) return false;
  const KeptText before(expr);
  // Sweeps repeat while they change expr. A sweep that brings back an
  // expression seen at the start of an earlier sweep would cycle for ever;
  // the pass stops there instead. The first sweep started from before; the
  // starts of the later ones are kept only once there are later ones.
  std::vector<KeptText> later_starts;
  simplify_sweep(cx, whole, depth, expr);
  while (expr != before &&
         std::find(later_starts.begin(), later_starts.end(), expr) == later_starts.end()) {
    later_starts.emplace_back(expr);
    simplify_sweep(cx, whole, depth, expr);
  }
  if (expr != before) {
    sort_usual_order(cx, whole, depth, expr);
    return true;
  }
  cx.memos.simplify_pass = expr;
  return false;
}

namespace {

// One side of a quotient in the expansion trial: distribute powers over
// quotients, combine the fractions that produces, then try the expansion.
bool expand_quotient_side(Context& cx, std::string& whole, int depth, std::string& side) {
  if (power_of_quotient(cx, whole, depth, side, "!"))
    combine_fractions(cx, whole, depth, side, false, true);
  return expand_and_simplify(cx, whole, depth, side);
}

// The quotient case of the expansion trial. Returns 1 when it applied and
// changed expr, 0 when it applied and changed nothing, -1 when expr is not
// such a quotient.
int expand_quotient(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (!single_term(expr) || expr.find('/') == std::string::npos) return -1;
  QuotientParts parts;
  bool negative = false;
  if (!quotient_parts(expr, parts, negative)) return -1;
  if (find_plain(whole, parts.numerator) == 0 || find_plain(whole, parts.denominator) == 0)
    return -1;
  const bool top = expand_quotient_side(cx, whole, depth, parts.numerator);
  const bool bottom = expand_quotient_side(cx, whole, depth, parts.denominator);
  if (!top && !bottom) return 0;
  std::string next;
  concat(cx, next, {negative ? "-" : "", "(", parts.numerator, ")/(", parts.denominator, ")"});
  normalise(cx, next);
  expr = std::move(next);
  simplify_pass(cx, whole, depth, expr);
  return 1;
}

// Multiplying out and removing minus brackets, at depth; true if either changed expr.
bool expand_products(Context& cx, std::string& whole, int depth, std::string& expr) {
  const bool multiplied = multiply_out(cx, whole, depth, expr);
  const bool minus = expand_minus(cx, whole, depth, expr);
  return multiplied || minus;
}

}  // namespace

namespace {

// start: whole and expr as the trial began (nothing changes them before the
// first rewrite below).
bool try_expand_and_simplify(Context& cx, std::string& whole, int depth, std::string& expr,
                             const PassStart& start) {
  if (cx.record.size() >= kStepReserve) return false;
  DepthGuard guard(cx, kSimplifyPassGuard);
  if (!guard.ok()) return false;

  const int quotient = expand_quotient(cx, whole, depth, expr);
  if (quotient == 1) return true;
  if (quotient == 0) {
    take_back(cx, start, whole, expr);
    return false;
  }

  const int deeper = depth + 1;
  if (!expand_products(cx, whole, deeper, expr) &&
      !expand_quotients(cx, whole, deeper, expr, true)) {
    take_back(cx, start, whole, expr);
    return false;
  }
  simplify(cx, whole, deeper, expr);
  if (expr.size() >= start.part.size() &&
      expand_powers(cx, whole, deeper, expr, kTrialPowerLimit)) {
    expand_products(cx, whole, deeper, expr);
    simplify(cx, whole, deeper, expr);
  }
  if (expr.size() >= start.part.size()) {
    take_back(cx, start, whole, expr);
    return false;
  }
  close_pass(cx, start, whole, expr, depth, kSimplifyTitle, kSimplifyTemplate);
  return true;
}

}  // namespace

bool expand_and_simplify(Context& cx, std::string& whole, int depth, std::string& expr) {
  return run_trial(cx, whole, expr, [&](const PassStart& start) {
    return try_expand_and_simplify(cx, whole, depth, expr, start);
  });
}

// ---- zero/one rules --------------------------------------------------------------------

namespace {

// The first factor of a term for which pick is true; false when none.
template <typename Pick>
bool first_factor(std::string_view term, Pick pick, PieceView& out) {
  int pos = 1;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    if (pick(f)) {
      out = f;
      return true;
    }
  }
  return false;
}

// The term with the characters of one factor (after its operator, to the end
// of its exponent) replaced by text.
std::string replace_factor(std::string_view term, const PiecePlace& f, std::string_view text) {
  std::string out(term.substr(0, static_cast<std::size_t>(f.body_start - 1)));
  out += text;
  out += term.substr(static_cast<std::size_t>(f.piece_end));
  return out;
}

// A negative exponent makes 0 a divisor: 0^(-1) is 1/0, not 0.
bool negative_exponent(std::string_view exponent) { return exponent.rfind("(-", 0) == 0; }

bool is_zero_base(const PieceView& f) { return f.base == "0"; }

}  // namespace

bool zero_to_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (expr.size() <= 2) return false;
  auto rule = [&](std::string& piece, const PieceHit&) {
    if (!single_term(piece)) return false;
    PieceView f;
    if (!first_factor(piece, is_zero_base, f)) return false;
    if (f.exponent == "0") {
      cx.channel->show_message(kZeroToZero);
      return false;
    }
    // 0 to a negative power is a division by 0; zero_factor warns about it.
    if (negative_exponent(f.exponent)) return false;
    std::string power = "0^";
    power += f.exponent;
    const std::string next = replace_factor(piece, f, "0");
    record_change(cx, step_kind::zero_to_any_power,
                  {"0 raised to any power is ", "just 0. So ", power, " is 0.",
                   " ( Note though that 0^0 is indeterminate )."},
                  whole, piece, next, depth);
    piece = next;
    return true;
  };
  return occurrence_scan(cx, expr, "0^", kFactorBounds, AfterRewrite::Behind, rule);
}

bool zero_factor(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (expr.size() <= 2) return false;
  auto rule = [&](std::string& term, const PieceHit&) {
    if (term == "0" || !single_term(term)) return false;
    PieceView f;
    if (!first_factor(term, is_zero_base, f)) return false;
    if (f.exponent == "0") {
      cx.channel->show_message(kZeroToZero);
      return false;
    }
    if (f.op == "/" || negative_exponent(f.exponent)) {
      cx.channel->show_message(kZeroDivisor);
      return false;
    }
    if (find_text(term, "/0") != std::string_view::npos) {
      cx.channel->show_message(kZeroOverZero);
      return false;
    }
    record_change(cx, step_kind::zero_factor, {"The factor of 0 means that ", term, " is just 0."},
                  whole, term, "0", depth);
    term = "0";
    return true;
  };
  return occurrence_scan(cx, expr, "0", kTermBounds, AfterRewrite::Behind, rule);
}

bool power_of_zero(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (expr.size() <= 2) return false;
  // Every "^0" holds a '0', which most texts have none of, while they hold
  // many a '^': a text without a '0' is told by one search for it, making
  // the one stop poll the scan makes on a text without "^0".
  if (no_occurrence(cx, expr, "0")) return false;
  auto rule = [&](std::string& piece, const PieceHit&) {
    if (!single_term(piece)) return false;
    PieceView f;
    if (!first_factor(piece, [](const PieceView& p) { return p.exponent == "0"; }, f)) return false;
    if (f.base == "0") {
      cx.channel->show_message(kZeroToZero);
      return false;
    }
    const std::string next = replace_factor(piece, f, "1");
    std::string rest = "he power of 0 means that ";
    rest += f.base;
    rest += "^0 is simply 1.";
    record_change(cx, step_kind::power_of_zero, {in_prefix(whole, piece, "T", rest)}, whole, piece,
                  next, depth);
    piece = next;
    return true;
  };
  return occurrence_scan(cx, expr, "^0", kFactorBounds, AfterRewrite::Behind, rule);
}

namespace {

bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The stop polls that the scans of the three rules make on text when no 0 in
// it stands alone, or -1 when one does. Only a 0 with no digit or '.' beside
// it can be a factor's base or its power (it stands between a character that
// ends a piece or a factor, an operator, a bracket or the end, and '^' or
// another such character; a 0 beside a digit or '.' is part of a number: 10,
// 0.5, x^2.05), and each rule takes only a factor with the base 0 or the
// power 0. Otherwise each scan takes nothing: it polls once at each place of
// its pattern ("0^", "0", "^0", all read at their '0') and once more past
// the last, unless the last is a '0' that ends the text.
int polls_of_zero_scans(std::string_view text) {
  int zero_powers = 0, zeros = 0, powers_of_zero = 0;
  bool zero_ends = false;
  for (std::size_t at = text.find('0'); at != std::string_view::npos; at = text.find('0', at + 1)) {
    const char before = at > 0 ? text[at - 1] : '\0';
    const char after = at + 1 < text.size() ? text[at + 1] : '\0';
    if (!is_number_char(before) && !is_number_char(after)) return -1;
    ++zeros;
    zero_powers += after == '^';
    powers_of_zero += before == '^';
    zero_ends = at + 1 == text.size();
  }
  return (zero_powers + 1) + (zeros + (zero_ends ? 0 : 1)) + (powers_of_zero + 1);
}

}  // namespace

void zero_rules(Context& cx, std::string& whole, int depth, std::string& expr) {
  // Each rule leaves a text of two characters or fewer alone at once. On a
  // longer text without a lone '0' (every pattern holds a '0', and each rule
  // needs a factor with the base 0 or the power 0) each rule's scan takes
  // nothing and only polls, once at each place of its pattern and once past
  // the last: those polls are made without the scans. Most texts hold no
  // '0' at all: one search tells them, and each scan polls once.
  if (expr.size() <= 2) return;
  if (const int polls = polls_of_zero_scans(expr); polls >= 0) {
    make_stop_polls(cx, polls);
    return;
  }
  zero_to_power(cx, whole, depth, expr);
  zero_factor(cx, whole, depth, expr);
  power_of_zero(cx, whole, depth, expr);
}

}  // namespace tangra
