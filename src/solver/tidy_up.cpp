// Tidy up: negative powers become reciprocals, fractional powers become
// roots, whole powers come out of roots, roots of one kind are combined,
// common factors come out of brackets, and the simplifier runs between.
// Rewrites that make the answer longer, or that end where they started,
// are taken back with their steps.
//
// Sections:
//   helpers          - splicing, remembering and taking back, numbers
//   negative powers  - negative_powers
//   powers of products - minus_one_powers, common_power
//   trial rewrites   - expand_small_powers, quotient_fractions
//   roots            - root_form, out_of_root, combine_roots
//   common factors   - common_factor
//   the pass         - tidy_up
#include "solver/tidy_up.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "numeric/evaluate.h"
#include "record/record_rewrite.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/combine_fractions.h"
#include "simplify/compare.h"
#include "simplify/expand.h"
#include "simplify/logs.h"
#include "simplify/simplify.h"
#include "simplify/sort_order.h"
#include "solver/roots.h"

namespace tangra {

namespace {


constexpr int kSmallPowerLimit = 4;
constexpr double kSmallestCommonFactor = 1.001;

// Bounds of the scanning loops and of the repetition of step 2; every
// rewrite moves the scan on, the bounds only stop a rule that undoes another.
constexpr int kMaxRounds = 2 * kMaxExprLen;
constexpr int kMaxRepetitions = 12;

constexpr std::string_view kTitle = "Tidy up.";
constexpr std::string_view kTemplate = "Tidying up D1 gives us D2.";

// ---- helpers ---------------------------------------------------------------------------

std::string splice_bracketed(std::string_view text, int start, int end, std::string_view piece) {
  std::string out(text.substr(0, static_cast<std::size_t>(start - 1)));
  out += '(';
  out += piece;
  out += ')';
  if (end < static_cast<int>(text.size())) out += text.substr(static_cast<std::size_t>(end));
  return out;
}

// Puts a rewritten piece (from start to end of part) back in brackets and
// normalises part.
void put_back(Context& cx, std::string& part, int start, int end, std::string_view piece) {
  std::string next = splice_bracketed(part, start, end, piece);
  check_fits(cx, next.size(), err::substitute_result);
  normalise(cx, next);
  part = std::move(next);
}

char char_at(std::string_view text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return '\0';
  return text[static_cast<std::size_t>(pos - 1)];
}

// What "remember" notes: the length of part, copies of both buffers and
// the current step index; taking back restores them all.
// What a trial on a region of part comes to.
enum class RegionResult { Untouched, TakeBack, Keep };

struct Remembered {
  std::size_t length = 0;
  PassStart start;
};

Remembered remember(const Context& cx, const std::string& whole, const std::string& part) {
  return Remembered{part.size(), begin_pass(cx, whole, part)};
}

void take_back_to(Context& cx, const Remembered& r, std::string& whole, std::string& part) {
  take_back(cx, r.start, whole, part);
}

// A whole number written as digits only.
bool is_whole_number_text(std::string_view text) {
  return !text.empty() && is_number(text) && text.find('.') == std::string_view::npos;
}

// A base whose powers are always real and positive.
bool positive_base(std::string_view base) { return is_number(base) && !base.empty(); }

// Where part stands in whole, for change_ok.
int position_in_whole(std::string_view whole, std::string_view part) {
  const int at = find_plain(whole, part);
  return at == 0 ? 1 : at;
}

// A factor of a term, viewing the term's text: read while the term stands
// unchanged.
struct Factor {
  std::string_view op;  // "*" or "/" ("*" for the first)
  std::string_view base;
  std::string_view exponent;
  int start = 0;   // first position of the factor's operator (or text)
  int end = 0;     // last position
  std::string text() const { return join_power(base, exponent); }
};

std::vector<Factor> factors_of(std::string_view term) {
  std::vector<Factor> out;
  int pos = 1;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    if (f.piece_end < f.body_start) continue;
    Factor x;
    x.op = f.op == "/" ? "/" : "*";
    x.base = f.base;
    x.exponent = f.exponent;
    x.start = f.piece_start;
    x.end = f.piece_end;
    out.push_back(x);
  }
  return out;
}

// Factors written back with their operators; a leading "*" dropped and a
// leading "/" given a "1".
std::string join_factors(const std::vector<std::string>& pieces) {
  std::string out;
  for (const auto& p : pieces) out += p;
  if (!out.empty() && out[0] == '*') out.erase(0, 1);
  if (!out.empty() && out[0] == '/') out.insert(0, "1");
  return out;
}

}  // namespace

// ---- negative powers ---------------------------------------------------------------------

namespace {

struct Rewrite {
  std::string text;
  std::string sentence;
};

// The first factor of term with a negative power, rewritten.
bool rewrite_negative_power(Context& cx, std::string_view term, Rewrite& out) {
  // A negative power is written ^(-n): most terms around a '^' have none.
  if (find_plain(term, "^(-") == 0) return false;
  for (const Factor& f : factors_of(term)) {
    if (!f.exponent.starts_with("(-") || f.exponent.back() != ')') continue;
    std::string inner(f.exponent);
    if (!strip_brackets(inner) || !single_term(inner)) continue;
    const std::string base(f.base), exponent(f.exponent);
    const std::string n(f.exponent.substr(2, f.exponent.size() - 3));
    const std::string power = base + "^(" + n + ")";
    const std::string before(term.substr(0, static_cast<std::size_t>(f.start - 1)));
    const std::string after(term.substr(static_cast<std::size_t>(f.end)));
    if (f.op == "/") {
      out.text = before + "*" + power + after;
      out.sentence = "By changing the sign of the power of " + base + "^" + exponent +
                     ", we can take it up into the numerator.";
      return true;
    }
    // The factor's own "*" (none for the first factor) goes with it.
    std::string front = before;
    if (!front.empty() && front.back() == '*') front.pop_back();
    const std::string rest = join_factors({front.empty() ? "" : "*" + front, after});
    QuotientParts q;
    bool negative = false;
    if (!rest.empty() && quotient_parts(rest, q, negative) && !negative) {
      std::string quotient = "(" + q.numerator + "/(" + q.denominator + "*" + power + "))";
      normalise(cx, quotient);
      sort_expression(cx, quotient);
      out.text = "(" + quotient + ")";
    } else {
      out.text = "((" + (front.empty() ? std::string("1") : front) + ")/" + power + ")" + after;
    }
    out.sentence = "Since " + base + "^" + exponent +
                   " has a negative power, we'll rewrite it as a reciprocal, like this: 1/(" +
                   base + "^(" + n + ")).";
    return true;
  }
  return false;
}

}  // namespace

bool negative_powers(Context& cx, std::string& whole, int depth, std::string& part) {
  if (find_plain(part, "^(-") == 0) return false;
  const KeptText before(part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "^", kTermBounds, from);
    if (hit.hit == 0 || hit.end < hit.start) break;
    Rewrite r;
    bool done = false;
    if (single_term(hit.piece) && rewrite_negative_power(cx, hit.piece, r) &&
        record_rewrite(cx, step_kind::negative_powers, {r.sentence}, whole, hit.piece, r.text, depth,
                       position_in_whole(whole, part))) {
      put_back(cx, part, hit.start, hit.end, r.text);
      done = true;
    }
    from = done ? hit.start : hit.hit + 1;
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

// ---- powers of products ------------------------------------------------------------------

namespace {

// (I)^E with I a single term as a product of powers.
bool rewrite_power_of_product(Context& cx, std::string_view factor, std::string& out) {
  // The base, a bracket, is the front of the factor (power_parts gives a
  // prefix of it).
  if (!factor.starts_with('(') || find_plain(factor, ")^") == 0) return false;
  std::string base, exponent;
  if (!power_parts(factor, base, exponent) || exponent == "1") return false;
  std::string inside = base;
  if (!strip_brackets(inside) || !single_term(inside)) return false;
  const bool whole_power = is_whole_number_text(exponent);
  std::string result;
  if (drop_minus(inside)) {
    // Only a whole power of a negative base is real; (-1)^n is as simple
    // as it gets.
    if (!whole_power || inside == "1") return false;
    result = "(-1)^" + exponent + "*";
  }
  const std::vector<Factor> factors = factors_of(inside);
  if (factors.empty()) return false;
  // (f*g)^E is f^E*g^E for a fractional E only while at most one factor can
  // be negative: with a and b both negative, (a*b)^(1/2) has a value and
  // a^(1/2)*b^(1/2) has none, and later cancelling gives the wrong sign.
  if (!whole_power) {
    int unknown_signs = 0;
    for (const Factor& f : factors) unknown_signs += positive_base(f.base) ? 0 : 1;
    if (unknown_signs > 1) return false;
  }
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const Factor& f = factors[i];
    // (f^g)^E is f^(E*g) only for a whole E, or a base that is never negative.
    if (!whole_power && f.exponent != "1" && !positive_base(f.base)) return false;
    if (i > 0) result += f.op;
    result += f.base;
    result += "^(" + exponent + "*";
    result += f.exponent;
    result += ")";
  }
  normalise(cx, result);
  out = result;
  return true;
}

}  // namespace

bool minus_one_powers(Context& cx, std::string& whole, int depth, std::string& part) {
  if (part.size() <= 8 || find_plain(part, ")^") == 0) return false;
  const Remembered mark = remember(cx, whole, part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "^", kFactorBounds | kTermBounds, from);
    if (hit.hit == 0 || hit.end < hit.start) break;
    std::string result;
    bool done = false;
    if (rewrite_power_of_product(cx, hit.piece, result) &&
        record_rewrite(cx, step_kind::minus_one_powers, {"We can rewrite ", hit.piece, " as ", result, "."},
                       whole, hit.piece, result, depth)) {
      put_back(cx, part, hit.start, hit.end, result);
      done = true;
    }
    from = done ? hit.start + static_cast<int>(result.size()) : hit.hit + 1;
    if (from > static_cast<int>(part.size())) break;
  }
  if (part == mark.start.part) return false;
  if (!simplify_pass(cx, whole, depth, part)) {
    take_back_to(cx, mark, whole, part);
    return false;
  }
  return true;
}

bool common_power(Context& cx, std::string& whole, int depth, std::string& part) {
  if (count_str("^", part) < 2) return false;
  const KeptText before(part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "^", kTermBounds, from);
    if (hit.hit == 0 || hit.end < hit.start) break;
    bool done = false;
    if (single_term(hit.piece)) {
      const std::vector<Factor> factors = factors_of(hit.piece);
      for (const Factor& f : factors) {
        if (f.op != "*" || !is_whole_number_text(f.exponent)) continue;
        // At least two factors must share the power before the others are set apart.
        const auto shares_power = [&](const Factor& g) {
          return g.op == "*" && g.exponent == f.exponent;
        };
        if (std::count_if(factors.begin(), factors.end(), shares_power) < 2) continue;
        std::vector<std::string> others;
        std::string bases;
        int shared = 0;
        for (const Factor& g : factors) {
          if (shares_power(g)) {
            bases += shared++ ? "*(" : "(";
            bases += g.base;
            bases += ")";
          } else {
            others.push_back(std::string(g.op) + g.text());
          }
        }
        std::string rest = join_factors(others);
        std::string result = (rest.empty() ? "" : rest + "*") + "(" + bases + ")^";
        result += f.exponent;
        normalise(cx, result);
        std::string old = hit.piece;
        normalise(cx, old);
        if (result.size() < old.size() &&
            record_rewrite(cx, step_kind::none,
                           {"Combine those factors which have a common power of ", f.exponent,
                            "."},
                           whole, hit.piece, result, depth)) {
          put_back(cx, part, hit.start, hit.end, result);
          done = true;
        }
        break;
      }
    }
    from = done ? hit.start + 1 : hit.hit + 1;
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

// ---- trial rewrites -----------------------------------------------------------------------

namespace {

// Visits each region of part that contains pattern (the inside of the
// innermost bracket around it, or all of part), each distinct region once.
// try_region rewrites a copy of the region; when it reports success the
// region is put back in place of the old one, otherwise every step it
// recorded is taken back and whole restored.
template <typename TryRegion>
bool rewrite_regions(Context& cx, std::string& whole, std::string& part, std::string_view pattern,
                     TryRegion try_region) {
  if (find_plain(part, pattern) == 0) return false;
  const KeptText before(part);
  std::set<std::string> tried;
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    PieceHit hit = find_piece(cx, part, pattern, kBracketBounds | kSkipPattern, from);
    if (hit.hit == 0) break;
    from = hit.hit + 1;
    if (hit.end < hit.start || !tried.insert(hit.piece).second) continue;
    // The piece is not read again: only its place is.
    std::string region = std::move(hit.piece);
    const Remembered mark = remember(cx, whole, region);
    switch (try_region(region, mark)) {
      case RegionResult::Untouched: continue;
      case RegionResult::TakeBack: take_back_to(cx, mark, whole, region); continue;
      case RegionResult::Keep: break;
    }
    put_back(cx, part, hit.start, hit.end, region);
    from = hit.start + static_cast<int>(region.size()) + 1;
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

}  // namespace

bool expand_small_powers(Context& cx, std::string& whole, int depth, std::string& part) {
  return rewrite_regions(cx, whole, part, "^", [&](std::string& region, const Remembered&) {
    if (single_term(region)) return RegionResult::Untouched;
    if (!expand_powers(cx, whole, depth, region, kSmallPowerLimit)) return RegionResult::Untouched;
    return expand_and_simplify(cx, whole, depth, region) ? RegionResult::Keep
                                                         : RegionResult::TakeBack;
  });
}

bool quotient_fractions(Context& cx, std::string& whole, int depth, std::string& part) {
  return rewrite_regions(cx, whole, part, "/", [&](std::string& region, const Remembered& mark) {
    if (!combine_fractions(cx, whole, depth, region, false, false)) return RegionResult::Untouched;
    const bool simplified = simplify_pass(cx, whole, depth, region);
    // An expansion counts only when it did not lead back to where we began.
    const bool expanded = expand_and_simplify(cx, whole, depth, region) &&
                          !equal_expressions(cx, whole, mark.start.whole);
    const bool powers = expand_small_powers(cx, whole, depth, region);
    return simplified || expanded || powers ? RegionResult::Keep : RegionResult::TakeBack;
  });
}

// ---- roots --------------------------------------------------------------------------------

namespace {

// B^(N/M), M 2 or 3, as (B^N)^(1/M).
bool rewrite_root_form(Context& cx, std::string_view factor, std::string& out) {
  if (find_plain(factor, "/2") == 0 && find_plain(factor, "/3") == 0) return false;
  std::string base, exponent;
  if (!power_parts(factor, base, exponent) || exponent.empty() || exponent[0] != '(') return false;
  std::string inside = exponent;
  if (!strip_brackets(inside) || inside.empty() || inside[0] == '-') return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(inside, q, negative) || negative) return false;
  if ((q.denominator != "2" && q.denominator != "3") || q.numerator == "1") return false;
  // The root of an even power is the modulus: (x^2)^(1/2) is not x. Only a
  // whole power that keeps the sign of its base goes under a square root.
  if (!is_whole_number_text(q.numerator)) return false;
  if (q.denominator == "2" && (q.numerator.back() - '0') % 2 == 0) return false;
  out = "(" + base + "^(" + q.numerator + "))^(1/(" + q.denominator + "))";
  normalise(cx, out);
  return true;
}

}  // namespace

bool root_form(Context& cx, std::string& whole, int depth, std::string& part) {
  if (find_plain(part, "^(") == 0) return false;
  const KeptText before(part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "^", kFactorBounds | kTermBounds, from);
    if (hit.hit == 0 || hit.end < hit.start) break;
    std::string rooted;
    if (!rewrite_root_form(cx, hit.piece, rooted) ||
        !record_rewrite(cx, step_kind::root_form,
                        {"Let's put ", hit.piece, " into root form, giving ", rooted, "."}, whole,
                        hit.piece, rooted, depth)) {
      from = hit.hit + 1;
      continue;
    }
    // The power under the root may split further: (-2*x)^3 under a root.
    std::string factor = rooted;
    std::string radicand, root;
    if (power_parts(rooted, radicand, root) && strip_brackets(radicand)) {
      const Remembered mark = remember(cx, whole, radicand);
      std::string inner = radicand;
      if (minus_one_powers(cx, whole, depth + 1, inner)) simplify_pass(cx, whole, depth + 1, inner);
      if (inner.size() > radicand.size()) {
        take_back_to(cx, mark, whole, inner);
      } else if (inner != radicand) {
        factor = "(" + inner + ")^" + root;
      }
    }
    put_back(cx, part, hit.start, hit.end, factor);
    from = hit.start + static_cast<int>(factor.size()) + 2;
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

namespace {

struct OutOfRoot {
  std::string result;
  std::string outside;
  std::string inside;
};

// (R)^(1/n): the first whole power above n in R partly taken out.
bool rewrite_out_of_root(Context& cx, std::string_view factor, OutOfRoot& out) {
  if (find_plain(factor, "/2") == 0 && find_plain(factor, "/3") == 0) return false;
  std::string base, exponent;
  if (!power_parts(factor, base, exponent)) return false;
  int n = 0;
  if (exponent == "(1/2)") n = 2;
  else if (exponent == "(1/3)") n = 3;
  else return false;
  std::string radicand = base;
  strip_brackets(radicand);
  if (!single_term(radicand) || (!radicand.empty() && radicand[0] == '-')) return false;
  std::string inside_text;
  bool split = false;
  const std::vector<Factor> radicand_factors = factors_of(radicand);
  int unknown_signs = 0;
  for (const Factor& f : radicand_factors) unknown_signs += positive_base(f.base) ? 0 : 1;
  for (const Factor& f : radicand_factors) {
    std::string piece = f.text();
    double k = 0;
    if (!split && f.op == "*" && !has_variable(cx, f.exponent) &&
        contains_none(f.exponent, "+-SCTLabcde~") && evaluate_constant(cx, f.exponent, k) &&
        k > n && is_whole(k)) {
      const long whole_k = std::lround(k);
      const long q = whole_k / n;
      const long r = whole_k - q * n;
      // An even power under a square root is the modulus: b^q is only the
      // same for an even q or a base that is never negative. The b left
      // inside by an odd power keeps b from being negative only when no
      // other factor can be negative: (x^3*(x-2))^(1/2) is
      // ABS(x)*(x*(x-2))^(1/2), (2*x^3)^(1/2) is x*(2*x)^(1/2).
      const bool b_never_negative = r != 0 && unknown_signs <= 1;
      if (n == 2 && q % 2 != 0 && !b_never_negative && !positive_base(f.base)) {
        inside_text += f.op;
        inside_text += piece;
        continue;
      }
      const std::string b(f.base);
      out.outside = "((" + b + ")^" + num_to_str(static_cast<double>(q)) + ")";
      out.inside = "((" + b + ")^" + num_to_str(static_cast<double>(r)) + ")";
      piece = out.inside;
      split = true;
    }
    inside_text += f.op;
    inside_text += piece;
  }
  if (!split) return false;
  if (!inside_text.empty() && inside_text[0] == '*') inside_text.erase(0, 1);
  out.result = "(" + out.outside + "*(" + inside_text + ")^(" + (n == 2 ? "1/2" : "1/3") + "))";
  normalise(cx, out.result);
  normalise(cx, out.outside);
  normalise(cx, out.inside);
  return true;
}

}  // namespace

bool out_of_root(Context& cx, std::string& whole, int depth, std::string& part) {
  if (find_plain(part, "^(") == 0) return false;
  const KeptText before(part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "^", kFactorBounds | kTermBounds, from);
    if (hit.hit == 0 || hit.end < hit.start) break;
    OutOfRoot r;
    if (rewrite_out_of_root(cx, hit.piece, r) &&
        record_rewrite(cx, step_kind::out_of_root,
                       {"We can take ", r.outside, " outside the root, leaving ", r.inside,
                        " inside the root. So ", hit.piece, " becomes ", r.result, "."},
                       whole, hit.piece, r.result, depth)) {
      put_back(cx, part, hit.start, hit.end, r.result);
      from = hit.start + static_cast<int>(r.result.size()) + 2;
    } else {
      from = hit.hit + 1;
    }
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

namespace {

// Two or more roots with exponent e in term as one root.
bool rewrite_combined_roots(Context& cx, std::string_view term, std::string_view e,
                            std::string& out) {
  if (count_str(e, term) < 2) return false;
  std::string rest, radicands;
  int roots = 0;
  for (const Factor& f : factors_of(term)) {
    if (f.exponent == e) {
      radicands += roots == 0 ? (f.op == "/" ? "1/" : "") : f.op;
      radicands += "(";
      radicands += f.base;
      radicands += ")";
      ++roots;
    } else {
      rest += rest.empty() ? (f.op == "/" ? "1/" : "") : f.op;
      rest += "(" + f.text() + ")";
    }
  }
  if (roots < 2) return false;
  out = "(" + rest + "*(" + radicands + ")^" + std::string(e) + ")";
  normalise(cx, out);
  sort_expression(cx, out);
  return true;
}

}  // namespace

bool combine_roots(Context& cx, std::string& whole, int depth, std::string& part) {
  if (find_plain(part, "^(") == 0) return false;
  const KeptText before(part);
  for (const std::string_view e : {std::string_view("(1/2)"), std::string_view("(1/3)")}) {
    const std::string pattern = "^" + std::string(e);
    const std::string_view kind = e == "(1/2)" ? "square" : "cube";
    int from = 1;
    for (int round = 0; round < kMaxRounds; ++round) {
      const PieceHit hit = find_piece(cx, part, pattern, kTermBounds, from);
      if (hit.hit == 0 || hit.end < hit.start) break;
      std::string combined;
      if (rewrite_combined_roots(cx, hit.piece, e, combined) &&
          record_rewrite(cx, step_kind::combine_roots,
                         {"In ", hit.piece, " we can combine the ", kind,
                          " roots together, giving us ", combined, "."},
                         whole, hit.piece, combined, depth)) {
        put_back(cx, part, hit.start, hit.end, combined);
        from = hit.start + static_cast<int>(combined.size()) + 2;
      } else {
        from = hit.hit + 1;
      }
      if (from > static_cast<int>(part.size())) break;
    }
  }
  return part != before;
}

// ---- common factors -----------------------------------------------------------------------

namespace {

struct NumericTerm {
  bool minus = false;
  double multiplier = 0;
  std::string divisors;
  std::string lettered;  // each factor preceded by its operator
};

// Whether num_to_str writes v without rounding it: 5*5^(1/2) is 11.18 only
// to four figures, and taking out that factor would change the value.
bool written_exactly(double v) {
  const double back = std::strtod(num_to_str(v).c_str(), nullptr);
  return std::fabs(back - v) <= 1e-9 * std::max(1.0, std::fabs(v));
}

// The sum inside with its greatest common numeric factor taken out.
bool take_out_common_factor(Context& cx, std::string_view inside, std::string& factor_text,
                            std::string& result) {
  if (single_term(inside)) return false;
  const std::string letters = cx.variables + std::string(kConstantLetters);
  std::vector<NumericTerm> terms;
  int pos = 1;
  PieceView p;
  while (next_piece(inside, pos, '+', p)) {
    if (p.piece_end < p.body_start) return false;
    const std::string body = copy_part(inside, p.body_start, p.piece_end - p.body_start + 1);
    if (split_power(body) > 0) return false;  // a single power has no multiplier
    NumericTerm t;
    t.minus = p.op == "-";
    std::string multiplier;
    if (is_number(body)) {
      multiplier = body;
    } else {
      ConstantParts parts;
      if (!constant_parts(cx, body, letters, parts) || parts.multipliers.empty()) return false;
      multiplier = parts.multipliers;
      drop_last(multiplier);
      t.divisors = parts.divisors;
      t.lettered = parts.variable_factors;
    }
    if (!evaluate_constant(cx, multiplier, t.multiplier) ||
        std::fabs(t.multiplier) > kCoefficientLimit || t.multiplier <= 0)
      return false;
    terms.push_back(std::move(t));
  }
  double g = terms.front().multiplier;
  for (const NumericTerm& t : terms) g = number_gcd(g, t.multiplier);
  if (!(g > kSmallestCommonFactor) || !written_exactly(g)) return false;
  for (const NumericTerm& t : terms)
    if (!written_exactly(t.multiplier / g)) return false;
  std::string sum;
  for (const NumericTerm& t : terms) {
    sum += t.minus ? "-" : "+";
    sum += num_to_str(t.multiplier / g) + t.divisors + t.lettered;
  }
  normalise(cx, sum);
  factor_text = num_to_str(g);
  result = factor_text + "*(" + sum + ")";
  return true;
}

}  // namespace

bool common_factor(Context& cx, std::string& whole, int depth, std::string& part) {
  if (part.size() <= 2) return false;
  const KeptText before(part);
  int from = 1;
  for (int round = 0; round < kMaxRounds; ++round) {
    const PieceHit hit = find_piece(cx, part, "(", kBracketBounds | kSkipPattern, from);
    if (hit.hit == 0) break;
    from = hit.hit;
    if (hit.end < hit.start) continue;
    const char front = char_at(part, hit.start - 2);
    const char behind = char_at(part, hit.end + 2);
    if ((front != '\0' && std::string_view("NSHGCT").find(front) != std::string_view::npos) ||
        behind == '^')
      continue;
    std::string g, result;
    if (!take_out_common_factor(cx, hit.piece, g, result)) continue;
    const std::string sentence = "Taking out the common factor of " + g + " in " + hit.piece +
                                 " leaves us with " + result + ".";
    if (sentence.size() > static_cast<std::size_t>(kMaxDescripLen)) continue;
    // The bracket with its neighbours, so that only this use of the sum is
    // matched; the new product keeps a bracket of its own (after a "/" it
    // must stay one divisor).
    std::string around_old, around_new;
    if (front != '\0') around_old += front;
    around_old += "(" + hit.piece + ")";
    if (behind != '\0') around_old += behind;
    if (front != '\0') around_new += front;
    around_new += "(" + result + ")";
    if (behind != '\0') around_new += behind;
    std::string new_whole = whole;
    if (replace_all(cx, new_whole, around_old, around_new) == 0) continue;
    normalise(cx, new_whole);
    if (new_whole == whole) continue;
    whole = new_whole;
    record_step(cx, step_kind::common_factor, {sentence}, whole, depth, true);
    replace_all(cx, part, around_old, around_new);
    normalise(cx, part);
    from = hit.start;
    if (from > static_cast<int>(part.size())) break;
  }
  return part != before;
}

// ---- the pass -----------------------------------------------------------------------------

bool tidy_up(Context& cx, std::string& whole, int depth, std::string& part) {
  const int d = depth + 1;
  const PassStart start = begin_pass(cx, whole, part);

  // 2. Reciprocals and the simplifier until nothing changes.
  for (int round = 0; round < kMaxRepetitions; ++round) {
    const KeptText before(part);
    drop_modulus(cx, whole, d, part);
    log_power_rule(cx, whole, d, part);
    negative_powers(cx, whole, d, part);
    simplify_pass(cx, whole, d, part);
    if (part == before) break;
  }

  // 3. Powers of products, kept only if not longer.
  {
    const Remembered mark = remember(cx, whole, part);
    if (minus_one_powers(cx, whole, d, part)) simplify_pass(cx, whole, d, part);
    if (part.size() > mark.length) take_back_to(cx, mark, whole, part);
  }

  // 4. Common powers; an expansion that leaves a negative power to rewrite.
  common_power(cx, whole, d, part);
  if (expand_and_simplify(cx, whole, d, part) && negative_powers(cx, whole, d, part))
    simplify(cx, whole, d, part);

  // 5. Fractions combined where the simplifier can go on.
  negative_powers(cx, whole, d, part);
  if (quotient_fractions(cx, whole, d, part) && expand_and_simplify(cx, whole, d, part) &&
      negative_powers(cx, whole, d, part))
    simplify_pass(cx, whole, d, part);

  // 6.
  simplify_pass(cx, whole, d, part);

  // 7. Small powers of sums; powers of products again.
  expand_small_powers(cx, whole, d, part);
  {
    const Remembered mark = remember(cx, whole, part);
    if (minus_one_powers(cx, whole, d, part)) simplify_pass(cx, whole, d, part);
    if (part.size() > mark.length) take_back_to(cx, mark, whole, part);
  }

  // 8. Arithmetic and common factors.
  clean_up(cx, whole, d, part);
  if (common_factor(cx, whole, d, part)) clean_up(cx, whole, d, part);

  // 9. Back where it started: nothing of it is kept.
  if (equal_expressions(cx, part, start.part)) {
    truncate_steps(cx, start.step);
    whole = start.whole;
    part = start.part;
  }

  // 10. The root display.
  const bool roots_step = powers_to_roots(cx, whole, d, part);

  // 11. Root form and whole powers out of roots.
  const std::string kept = part;
  root_form(cx, whole, d, part);
  {
    const Remembered mark = remember(cx, whole, part);
    if (out_of_root(cx, whole, d, part)) {
      simplify_pass(cx, whole, d, part);
      if (equal_expressions(cx, part, kept)) take_back_to(cx, mark, whole, part);
    }
  }

  // 12.
  if (combine_roots(cx, whole, d, part)) simplify_pass(cx, whole, d, part);

  // 13.
  sort_usual_order(cx, whole, d, part);

  // 14.
  if (part != start.part || roots_step) {
    close_pass(cx, start, whole, part, depth, kTitle, kTemplate);
    return true;
  }
  if (cx.record.current > start.step) truncate_steps(cx, start.step);
  whole = start.whole;
  return false;
}

}  // namespace tangra
