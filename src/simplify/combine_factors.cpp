// Combining like factors of a term by the laws of exponents, the combining
// pass that runs it with term combining, and the power of a power.
//
// Sections:
//   factor lists      - a term split into its factors with their positions
//   adding powers     - x^2*x^3 is x^(2+3)
//   subtracting powers - x^3/x is x^(3-1), x/x^3 is 1/x^(3-1), x/x is 1
//   combine_factors, combine_pass
//   power_of_power    - (x^2)^3 is x^(3*2)
#include "simplify/combine_factors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "record/steps.h"
#include "simplify/combine_terms.h"
#include "simplify/compare.h"
#include "simplify/real_powers.h"
#include "simplify/scan.h"

namespace tangra {

namespace {

constexpr int kCombinePassGuard = 640;
constexpr int kCombineFactorsGuard = 1120;
constexpr int kCombineTermGuard = 2400;
// The texts known to hold nothing to combine are forgotten at this many.
constexpr std::size_t kNothingToCombineSize = 8192;


// ---- factor lists ---------------------------------------------------------------------

// The factors of a term, the first kUsualPieces kept in place.
using FactorList = InPlaceList<PieceView, kUsualPieces>;

FactorList factor_list(std::string_view term) {
  FactorList out;
  int pos = 1;
  PieceView f;
  while (next_piece(term, pos, '*', f)) out.push_back(f);
  return out;
}

// The term with factor `keep` changed to `text` (its operator stays) and
// factor `drop` removed together with its operator.
std::string rewrite_pair(std::string_view term, const PieceView& keep, const std::string& text,
                         const PieceView& drop) {
  std::string t(term);
  auto replace_keep = [&] {
    t.replace(static_cast<std::size_t>(keep.body_start - 1),
              static_cast<std::size_t>(keep.piece_end - keep.body_start + 1), text);
  };
  auto remove_drop = [&] {
    t.erase(static_cast<std::size_t>(drop.piece_start - 1),
            static_cast<std::size_t>(drop.piece_end - drop.piece_start + 1));
  };
  // Edit the later factor first so the positions of the earlier one hold.
  if (keep.piece_start > drop.piece_start) {
    replace_keep();
    remove_drop();
  } else {
    remove_drop();
    replace_keep();
  }
  if (!t.empty() && t.back() == '*') t.pop_back();
  return t;
}

struct Rewrite {
  int kind = step_kind::none;
  std::string term;
  std::string sentence;
};

// ---- adding powers -----------------------------------------------------------------------

Rewrite adding_powers(Context& cx, std::string_view whole, std::string_view t, const PieceView& i,
                      const PieceView& j) {
  const std::string b(i.base);
  const std::string m(i.exponent);
  const std::string n(j.exponent);
  std::string combined = b + "^(" + m + "+" + n + ")";
  normalise(cx, combined);
  Rewrite r;
  r.kind = step_kind::adding_powers;
  r.term = rewrite_pair(t, i, combined, j);
  r.sentence = in_prefix(whole, t, "T",
                         "he factor of " + b + " occurs twice, as " + b + "^" + m + " and as " + b +
                             "^" + n +
                             ". We can combine them into a single factor, by adding their powers "
                             "together, i.e. " +
                             m + " and " + n + ".  So we get " + combined + ".");
  return r;
}

// ---- subtracting powers --------------------------------------------------------------------

// N is the multiplied factor (power m), D the divisor (power n).
Rewrite equal_powers(std::string_view t, const PieceView& num, const PieceView& den) {
  const std::string b(num.base);
  const std::string m(num.exponent);
  const std::string n(den.exponent);
  Rewrite r;
  r.term = rewrite_pair(t, num, "1", den);
  if (m != "1") {
    r.kind = step_kind::equal_powers;
    r.sentence = b + "^" + m + "/" + b + "^" + n + " is 1.";
  } else {
    r.kind = step_kind::equal_bare_factors;
    r.sentence = (t.size() == 3 ? "" : "In " + std::string(t) + " the ") + b + "/" + b + " is 1.";
  }
  return r;
}

Rewrite rest_in_denominator(std::string_view whole, std::string_view t, const PieceView& num,
                            const PieceView& den) {
  const std::string b(num.base);
  const std::string left =
      b + "^(" + std::string(den.exponent) + "-" + std::string(num.exponent) + ")";
  Rewrite r;
  r.kind = step_kind::rest_in_denominator;
  r.term = rewrite_pair(t, den, left, num);  // den keeps its "/"
  r.sentence = in_prefix(whole, t, "W",
                         "e can combine the " + b + " 's. This will leave " + left +
                             " as the denominator.");
  return r;
}

Rewrite into_numerator(std::string_view whole, std::string_view t, const PieceView& num,
                       const PieceView& den) {
  const std::string b(num.base);
  const std::string m(num.exponent);
  const std::string n(den.exponent);
  const std::string combined = b + "^(" + m + "-" + n + ")";
  Rewrite r;
  r.kind = step_kind::subtracting_powers;
  // The divisor, "/" included, becomes "*" + the combined factor.
  std::string t2(t);
  auto put_combined = [&] {
    t2.replace(static_cast<std::size_t>(den.piece_start - 1),
               static_cast<std::size_t>(den.piece_end - den.piece_start + 1), "*" + combined);
  };
  auto remove_num = [&] {
    t2.erase(static_cast<std::size_t>(num.piece_start - 1),
             static_cast<std::size_t>(num.piece_end - num.piece_start + 1));
  };
  if (den.piece_start > num.piece_start) {
    put_combined();
    remove_num();
  } else {
    remove_num();
    put_combined();
  }
  r.term = t2;
  r.sentence = in_prefix(whole, t, "W",
                         "e can take both the " + b +
                             " 's into the numerator, by subtracting their powers, i.e. " +
                             m + " minus " + n + ".");
  return r;
}

bool numeric_exponent(Context& cx, std::string_view e, double& value) {
  if (has_variable(cx, e) || contains_any(e, kConstantLetters) || contains_any(e, kFunctionLetters))
    return false;
  return real_powers::constant_value(cx, e, value);
}

bool subtracting_powers(Context& cx, std::string_view whole, std::string_view t,
                        const PieceView& num, const PieceView& den, Rewrite& out) {
  // 0/0 is never cancelled.
  if (num.base == "0") return false;
  double m = 0, n = 0;
  if (numeric_exponent(cx, num.exponent, m) && numeric_exponent(cx, den.exponent, n)) {
    if (n > m) {
      out = rest_in_denominator(whole, t, num, den);
      return true;
    }
    if (std::fabs(n - m) < kWholeTolerance) {
      out = equal_powers(t, num, den);
      return true;
    }
  }
  if (equal_expressions(cx, num.exponent, den.exponent)) {
    out = equal_powers(t, num, den);
    return true;
  }
  out = into_numerator(whole, t, num, den);
  return true;
}

// The first merge of two like factors of t, if any.
bool merge_like_factors(Context& cx, std::string_view whole, std::string_view t, Rewrite& out) {
  const FactorList factors = factor_list(t);
  for (std::size_t i = 0; i < factors.size(); ++i) {
    for (std::size_t j = i + 1; j < factors.size(); ++j) {
      const PieceView& a = factors[i];
      const PieceView& b = factors[j];
      if (a.base.empty() || !equal_expressions(cx, a.base, b.base)) continue;
      if (a.op == b.op) {
        out = adding_powers(cx, whole, t, a, b);
        return true;
      }
      const bool a_divides = a.op == "/";
      if (subtracting_powers(cx, whole, t, a_divides ? b : a, a_divides ? a : b, out)) return true;
    }
  }
  return false;
}

// ---- power_of_power ------------------------------------------------------------------------

// Whether b can be negative: anything but a constant that evaluates >= 0.
bool may_be_negative(Context& cx, std::string_view b) {
  double v = 0;
  if (has_variable(cx, b) || !real_powers::constant_value(cx, b, v)) return true;
  return v < 0;
}

bool symbolic(std::string_view e) {
  for (char c : e)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '~') return true;
  return false;
}

// (b^m)^n = b^(m*n) for whole n and for b >= 0, but not always for a
// negative b: (x^2)^(1/2) is |x|, not x. Numeric powers are checked by the
// sign each side has for a negative b; an even inner power under a
// symbolic outer one is left alone; other symbolic powers follow the law.
bool power_law_holds(Context& cx, std::string_view b, std::string_view m, std::string_view n) {
  if (symbolic(m)) return true;
  double mv = 0, nv = 0;
  if (!real_powers::constant_value(cx, m, mv)) return false;
  if (!may_be_negative(cx, b)) return true;
  if (symbolic(n)) return real_powers::sign_of_minus_one_power(mv) != 1;
  if (!real_powers::constant_value(cx, n, nv)) return false;
  if (real_powers::whole(nv)) return true;
  return real_powers::power_of_power_holds_for_negative_base(mv, nv);
}

// Whether the inside of the bracket that closes at close may be the base
// of a power split_power finds: read back to its '(', a '^' at the
// bracket's own level and no operator there but a leading '-'. A bracket
// with no '(' of its own may be anything.
bool inside_may_be_power(std::string_view expr, std::size_t close) {
  int level = 0;  // brackets closed inside on the way back
  bool power = false;
  std::size_t operators = 0;     // at the bracket's own level
  std::size_t first_operator = 0;
  for (std::size_t j = close; j-- > 0;) {
    const char c = expr[j];
    if (c == ')') {
      ++level;
    } else if (c == '(') {
      if (level-- == 0) {
        const bool leading_minus = operators == 1 && first_operator == j + 1 && expr[j + 1] == '-';
        return power && (operators == 0 || leading_minus);
      }
    } else if (level == 0 && c == '^') {
      power = true;
    } else if (level == 0 && (c == '+' || c == '-' || c == '*' || c == '/')) {
      ++operators;
      first_operator = j;
    }
  }
  return true;
}

// Whether expr may hold a power of a power: a ")^" whose bracket may be the
// base of a power. The outer '^' stands at the top of its piece, so the
// outer base, a bracket, closes at the level it opened at, and read back
// from its ')' ends at its own '('; what is inside is the inner power.
// Square brackets count as levels for split_power but not here, so a text
// with them may always hold one.
bool may_hold_power_of_power(std::string_view expr) {
  if (expr.find('[') != std::string_view::npos || expr.find(']') != std::string_view::npos)
    return true;
  for (auto close = expr.find(")^"); close != std::string_view::npos;
       close = expr.find(")^", close + 1))
    if (inside_may_be_power(expr, close)) return true;
  return false;
}

bool power_of_power_piece(Context& cx, std::string& whole, int depth, std::string& p) {
  if (p.find(")^") == std::string::npos || count_str("^", p) < 2) return false;
  const int outer = split_power(p);
  if (outer == 0) return false;
  std::string a = p.substr(0, static_cast<std::size_t>(outer - 1));
  const std::string n = p.substr(static_cast<std::size_t>(outer));
  if (!strip_brackets(a)) return false;
  const int inner = split_power(a);
  if (inner == 0) return false;
  std::string b = a.substr(0, static_cast<std::size_t>(inner - 1));
  const std::string m = a.substr(static_cast<std::size_t>(inner));
  std::string prefix;
  if (drop_minus(b)) {
    if (n.empty() || !is_number(n)) return false;
    prefix = "(-1)^" + n + "*";
  }
  if (!power_law_holds(cx, b, m, n)) return false;
  const std::string shown = prefix + "(" + b + "^(" + n + "*" + m + "))";
  std::string r = shown;
  normalise(cx, r);
  record_change(cx, step_kind::power_of_power,
                {"The 'power of a power' is just the product of the two powers.",
                 " So we can rewrite ", p, " as ", shown, "."},
                whole, p, r, depth);
  p = r;
  return true;
}

}  // namespace

namespace {

// Where expr begins in whole: at when known, else where its text first stands.
int start_in_whole(std::string_view whole, std::string_view expr, int at) {
  return at > 0 ? at : piece_position_in_whole(whole, expr, 2);
}

// Whether text stands in whole at position at (1-based).
bool stands_at(std::string_view whole, std::string_view text, int at) {
  return at >= 1 && static_cast<std::size_t>(at - 1) + text.size() <= whole.size() &&
         whole.substr(static_cast<std::size_t>(at - 1), text.size()) == text;
}

// combine_factors for an expr that begins at position at of whole (0: where
// its text first stands), so that a bracket whose text also stands earlier
// in whole is rewritten in its own place.
bool combine_factors_at(Context& cx, std::string& whole, int depth, std::string& expr, int at) {
  DepthGuard guard(cx, kCombineFactorsGuard);
  if (!guard.ok()) return false;
  // Without a '*' or a '/' no term has two factors. Every term would be
  // looked at under the same guard, which refuses at the first one or not
  // at all.
  if (expr.find('*') == std::string::npos && expr.find('/') == std::string::npos) {
    if (!expr.empty()) DepthGuard term_guard(cx, kCombineTermGuard);
    return false;
  }
  int pos = 1;
  PieceView term;
  while (next_piece(expr, pos, '+', term)) {
    DepthGuard term_guard(cx, kCombineTermGuard);
    if (!term_guard.ok()) return false;
    if (term.piece_end < term.body_start) continue;
    // The term as it stands in expr, which is read and not changed until
    // the merge has been recorded.
    const std::string_view t = std::string_view(expr).substr(
        static_cast<std::size_t>(term.body_start - 1),
        static_cast<std::size_t>(term.piece_end - term.body_start + 1));
    // Without a '*' or a '/' the term is one factor (its body holds no sign
    // at its own level), with nothing to merge.
    if (t.find('*') == std::string_view::npos && t.find('/') == std::string_view::npos) continue;
    Rewrite r;
    if (!merge_like_factors(cx, whole, t, r)) continue;
    std::string neu = r.term;
    normalise(cx, neu);
    if (neu == t) continue;
    // The search starts just before the term: x*x^2 in 2*x*x^2-1/(x*x^2) is
    // the second one when this is the bracket.
    const int term_at = start_in_whole(whole, expr, at) + term.body_start - 1;
    const int from = stands_at(whole, t, term_at) && term_at > 1 ? term_at - 1 : 1;
    record_change(cx, r.kind, {r.sentence}, whole, t, neu, depth, from);
    std::string next = expr.substr(0, static_cast<std::size_t>(term.body_start - 1)) + "(" + neu +
                       ")" + expr.substr(static_cast<std::size_t>(term.piece_end));
    check_fits(cx, next.size(), err::substitute_result);
    normalise(cx, next);
    expr = std::move(next);
    return true;
  }
  return false;
}

bool combine_pass_at(Context& cx, std::string& whole, int depth, std::string& expr, int at);

// Whether combine_pass_at finds nothing to merge in a text is a matter of the
// text and the variables alone: the whole and the depth only place the steps
// of a merge. So a text on which it found nothing, no guard refusing, is
// known to hold nothing at any budget at least as large.
std::string combine_key(const Context& cx, std::string_view expr) {
  std::string key;
  key.reserve(expr.size() + 1 + cx.variables.size());
  key += expr;
  key += '\x01';
  key += cx.variables;
  return key;
}

bool combine_pass_cached(Context& cx, std::string& whole, int depth, std::string& expr, int at) {
  if (expr.size() <= 2) return combine_pass_at(cx, whole, depth, expr, at);
  std::string key = combine_key(cx, expr);
  if (const auto* hit = cx.nothing_to_combine.find(key);
      hit != nullptr && cx.stack_used <= hit->value) {
    // A text known to hold nothing costs a look-up, but a stop request is
    // still seen.
    poll_for_stop(cx);
    return false;
  }
  const int refusals = cx.guard_refusals;
  const int stack_used = cx.stack_used;
  const int step = cx.record.current;
  const bool changed = combine_pass_at(cx, whole, depth, expr, at);
  if (changed || cx.guard_refusals != refusals || cx.record.current != step) return changed;
  if (cx.nothing_to_combine.size() >= kNothingToCombineSize) cx.nothing_to_combine.clear();
  int& kept = cx.nothing_to_combine.try_emplace(key).first->value;
  kept = std::max(kept, stack_used);
  return false;
}

bool combine_pass_at(Context& cx, std::string& whole, int depth, std::string& expr, int at) {
  DepthGuard guard(cx, kCombinePassGuard);
  if (!guard.ok()) return false;
  if (expr.size() <= 2) return false;
  const KeptText start(expr);
  occurrence_scan(cx, expr, "(", kBracketInside, AfterRewrite::Behind,
                  [&](std::string& piece, const PieceHit& where) {
                    int here = start_in_whole(whole, expr, at) + where.start - 1;
                    if (!stands_at(whole, piece, here)) here = 0;
                    return combine_pass_cached(cx, whole, depth, piece, here);
                  });
  if (at > 0 && !stands_at(whole, expr, at)) at = 0;
  // Each merge removes a factor or a term, so these loops end; the bound
  // guards against a rule that reports a change it did not make.
  for (int i = 0; i < kMaxExprLen && combine_factors_at(cx, whole, depth, expr, at); ++i) {
  }
  for (int i = 0; i < kMaxExprLen && combine_terms(cx, whole, depth, expr); ++i) {
  }
  return expr != start;
}

}  // namespace

bool combine_factors(Context& cx, std::string& whole, int depth, std::string& expr) {
  return combine_factors_at(cx, whole, depth, expr, 0);
}

bool combine_pass(Context& cx, std::string& whole, int depth, std::string& expr) {
  return combine_pass_cached(cx, whole, depth, expr, 0);
}

bool power_of_power(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (expr.size() <= 6 || expr.find(")^") == std::string::npos ||
      expr == cx.memos.power_of_power)
    return false;
  if (!may_hold_power_of_power(expr)) {
    // The scan of the pieces would find nothing; it would have polled for
    // a stop at each '^' and once more past the last unless that ends expr.
    poll_as_scan_rewriting_none(cx, expr, '^');
    cx.memos.power_of_power = expr;
    return false;
  }
  const bool changed = occurrence_scan(
      cx, expr, "^", kFactorBounds, AfterRewrite::Behind,
      [&](std::string& piece, const PieceHit&) { return power_of_power_piece(cx, whole, depth, piece); });
  if (!changed) cx.memos.power_of_power = expr;
  return changed;
}

}  // namespace tangra
