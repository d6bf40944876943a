// Combining fractions that stand as terms of one sum: two fractions with
// the same denominator directly, otherwise one pair over a common
// denominator (a term that is no fraction counts as a fraction over 1, and
// two denominators that are powers of one base share the higher power).
// Every combination is one step; a run is closed by "Combine the fractions.".
//
// Sections:
//   helpers                - terms of a sum, fraction display, numbers
//   denominators           - split_denominator
//   building the fraction  - add_fractions
//   choosing the pair      - same_denominator_pair, common_denominator_pair
//   the drivers            - combine_step, combine_fractions
#include "simplify/combine_fractions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "numeric/evaluate.h"
#include "record/record_rewrite.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/combine_factors.h"
#include "simplify/combine_terms.h"
#include "simplify/compare.h"
#include "simplify/logs.h"
#include "simplify/quotients.h"
#include "simplify/sort_order.h"

namespace tangra {

namespace {


constexpr int kCombineFractionsGuard = 2880;
constexpr int kCombineStepGuard = 10080;

// Every combination removes a term; the bound only protects against a
// rewrite loop between the rules run after each combination.
constexpr int kMaxCombinations = 80;

constexpr std::string_view kTitle = "Combine the fractions.";
constexpr std::string_view kTemplate = "After combining fractions, D1 is D2.";

constexpr std::string_view kRootPowers[] = {"^(1/2)", "^.5", "^(1/3)", "^.33"};

// ---- helpers ---------------------------------------------------------------------------

// Whether text holds c at least twice (count_str of c is 2 or more): the
// search stops at the second.
bool holds_twice(std::string_view text, char c) {
  const std::size_t first = text.find(c);
  return first != std::string_view::npos && text.find(c, first + 1) != std::string_view::npos;
}

// A term of a sum as views of the sum's text: the terms are read, and the
// pair chosen, while the sum stands unchanged.
struct SumTerm {
  std::string_view sign;      // "+" or "-"
  std::string_view text;      // the term without its sign (base^exponent for a single power)
  std::string_view base;
  std::string_view exponent;
  int first = 0;              // first position of the text in the sum
  int last = 0;
};

std::vector<SumTerm> terms_of(std::string_view sum) {
  std::vector<SumTerm> out;
  int pos = 1;
  PieceView p;
  while (next_piece(sum, pos, '+', p)) {
    if (p.piece_end < p.body_start) continue;
    SumTerm t;
    t.sign = p.op == "-" ? "-" : "+";
    t.text = sum.substr(static_cast<std::size_t>(p.body_start - 1),
                        static_cast<std::size_t>(p.piece_end - p.body_start + 1));
    t.base = p.base;
    t.exponent = p.exponent;
    t.first = p.body_start;
    t.last = p.piece_end;
    out.push_back(t);
  }
  return out;
}

bool as_fraction(std::string_view text, FractionTerm& out) {
  // A fraction has a divisor, written after a '/'.
  if (text.find('/') == std::string_view::npos) return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(text, q, negative) || negative) return false;
  out.numerator = std::move(q.numerator);
  out.denominator = std::move(q.denominator);
  return true;
}

// A numerator or denominator put in brackets unless it is one factor.
std::string grouped(std::string_view text) {
  const std::string top = top_level(text);
  if (contains_none(top, kOperators) && !(text.size() > 0 && text[0] == '-'))
    return std::string(text);
  return "(" + std::string(text) + ")";
}

// N/M as it reads in a sentence.
std::string fraction_text(const FractionTerm& t) {
  if (t.denominator == "1") return t.numerator;
  return grouped(t.numerator) + "/" + grouped(t.denominator);
}

bool has_lower_case(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// Factors joined by "*", each bracketed; empty pieces (the number 1) left out.
std::string product_of(std::initializer_list<std::string_view> factors) {
  std::string out;
  for (auto f : factors) {
    if (f.empty()) continue;
    if (!out.empty()) out += '*';
    out += "(" + std::string(f) + ")";
  }
  return out.empty() ? "1" : out;
}

}  // namespace

// ---- denominators ---------------------------------------------------------------------------

DenominatorParts split_denominator(std::string_view text) {
  DenominatorParts out;
  int pos = 1;
  PieceView f;
  while (next_piece(text, pos, '*', f)) {
    const std::string factor = f.text();
    if (factor.empty()) continue;
    if (!has_lower_case(factor)) {
      if (f.op == "/") {
        out.divisor += "/" + factor;
      } else {
        if (f.op == "-") out.multiplier += "-";
        out.multiplier += factor + "*";
      }
    } else {
      out.lettered += (f.op == "/" ? "/" : "*") + factor;
    }
  }
  if (!out.lettered.empty() && out.lettered[0] == '*') out.lettered.erase(0, 1);
  if (!out.lettered.empty() && out.lettered[0] == '/') out.lettered.insert(0, "1");
  return out;
}

namespace {

struct SplitDenominator {
  std::string numeric;   // the numeric multiplier and divisor as one factor; "" for 1
  std::string lettered;
};

SplitDenominator split_for_common(std::string_view denominator) {
  std::string inside(denominator);
  std::string bare = inside;
  if (strip_brackets(bare) && single_term(bare)) inside = bare;
  const DenominatorParts p = split_denominator(inside);
  SplitDenominator out;
  std::string multiplier = p.multiplier;
  drop_last(multiplier);  // the "*" behind the last multiplier
  if (!p.divisor.empty()) {
    if (multiplier.empty()) multiplier = "1";
    multiplier += p.divisor;
  }
  out.numeric = multiplier;
  out.lettered = p.lettered;
  return out;
}

// A lettered part that is one factor b^e.
bool single_power(std::string_view lettered, std::string& base, std::string& exponent) {
  if (lettered.empty() || contains_any(top_level(lettered), kOperators)) return false;
  return power_parts(lettered, base, exponent);
}

// The exponent difference t as text: a whole number written out, otherwise
// the two exponents subtracted.
std::string exponent_difference(double larger, double smaller, std::string_view larger_text,
                                std::string_view smaller_text) {
  const double t = larger - smaller;
  if (is_whole(t)) return num_to_str(std::round(t));
  return "(" + std::string(larger_text) + ")-(" + std::string(smaller_text) + ")";
}

struct Combined {
  std::string fraction;     // R
  std::string denominator;  // D
};

// The common-denominator form of G1*N1/M1 + G2*N2/M2.
Combined common_denominator_form(Context& cx, const FractionTerm& a, const FractionTerm& b) {
  const SplitDenominator s1 = split_for_common(a.denominator);
  const SplitDenominator s2 = split_for_common(b.denominator);
  std::string b1, e1, b2, e2;
  const bool shared_base = single_power(s1.lettered, b1, e1) && single_power(s2.lettered, b2, e2) &&
                           (e1 != "1" || e2 != "1") && !has_lower_case(e1) &&
                           !has_lower_case(e2) && equal_expressions(cx, b1, b2);
  double v1 = 0, v2 = 0;
  Combined out;
  if (shared_base && evaluate_constant(cx, e1, v1) && evaluate_constant(cx, e2, v2)) {
    const bool first_higher = v1 > v2;
    const std::string t = first_higher ? exponent_difference(v1, v2, e1, e2)
                                       : exponent_difference(v2, v1, e2, e1);
    const std::string power = t == "0" ? "" : "(" + (first_higher ? b2 : b1) + ")^(" + t + ")";
    out.denominator =
        product_of({s1.numeric, s2.numeric, first_higher ? s1.lettered : s2.lettered});
    std::string first_numerator = product_of({s2.numeric, a.numerator});
    std::string second_numerator = product_of({s1.numeric, b.numerator});
    if (!power.empty()) {
      if (first_higher) second_numerator += "*" + power;
      else first_numerator += "*" + power;
    }
    out.fraction = "(" + a.sign + first_numerator + "+" + b.sign + second_numerator + ")/(" +
                   out.denominator + ")";
  } else {
    out.denominator = product_of({a.denominator, b.denominator});
    double m1 = 0, m2 = 0;
    if (is_number(a.denominator) && is_number(b.denominator) &&
        evaluate_constant(cx, a.denominator, m1) && evaluate_constant(cx, b.denominator, m2))
      out.denominator = num_to_str(m1 * m2);
    out.fraction = "(" + a.sign + product_of({a.numerator, b.denominator}) + "+" + b.sign +
                   product_of({b.numerator, a.denominator}) + ")/(" + out.denominator + ")";
  }
  normalise(cx, out.denominator);
  return out;
}

}  // namespace

// ---- building the fraction ------------------------------------------------------------------

bool add_fractions(Context& cx, std::string& whole, int depth, std::string& expr, FractionTerm a,
                   FractionTerm b, bool same) {
  if (b.first < a.first) std::swap(a, b);
  if (a.denominator == "0" || b.denominator == "0") return false;

  // The masked copy: both terms blotted out, the first one's sign made "+"
  // (the combined fraction carries it).
  std::string masked = expr;
  for (int i = a.first; i <= a.last; ++i) masked[static_cast<std::size_t>(i - 1)] = '#';
  if (a.first > 1) {
    char& sign = masked[static_cast<std::size_t>(a.first - 2)];
    if (sign == '-' || sign == '+') sign = '+';
  }
  for (int i = b.first - 1; i <= b.last; ++i) {
    if (i < 1) continue;
    char& c = masked[static_cast<std::size_t>(i - 1)];
    if (i == b.first - 1 && c != '+' && c != '-') continue;
    c = '#';
  }

  std::string fraction, denominator;
  if (same) {
    fraction = "(" + a.sign + a.numerator + b.sign + b.numerator + ")/(" + a.denominator + ")";
    denominator = a.denominator;
  } else {
    const Combined c = common_denominator_form(cx, a, b);
    fraction = c.fraction;
    denominator = c.denominator;
  }
  // A combination that would outgrow an expression buffer is not made: the
  // sum stays as it is rather than the solve being abandoned.
  const std::size_t kept = expr.size() - static_cast<std::size_t>(a.last - a.first + 1) -
                           static_cast<std::size_t>(b.last - b.first + 2);
  const std::size_t limit = static_cast<std::size_t>(kMaxExprLen) - 2;
  if (fraction.size() > limit || kept + fraction.size() > limit ||
      whole.size() - std::min(whole.size(), expr.size()) + kept + fraction.size() > limit)
    return false;
  normalise(cx, fraction);
  masked.insert(static_cast<std::size_t>(a.first - 1), fraction);
  std::string result;
  for (char c : masked)
    if (c != '#') result += c;
  check_fits(cx, result.size(), err::insert_too_long);
  normalise(cx, result);

  const std::string verb = b.sign == "-" ? "subtract" : "add";
  if (same) {
    // The signs read in the verb: "x/3 and y/3 ... subtract them".
    const std::string first = (a.sign == "-" ? "-" : "") + fraction_text(a);
    const std::string second = fraction_text(b);
    if (!record_rewrite(cx, step_kind::same_denominator,
                        {"Since ", first, " and ", second, " have the same denominator, we can ",
                         verb, " them directly to give ", fraction, "."},
                        whole, expr, result, depth))
      return false;
    expr = result;
    return true;
  }
  std::string pair = a.sign + fraction_text(a) + b.sign + fraction_text(b);
  normalise(cx, pair);
  const std::string rest = "ewrite " + pair + " using a common denominator of " + denominator +
                           ". This gives us " + fraction + ".";
  const std::string sentence = pair == expr ? "R" + rest : in_prefix(whole, expr, "R", rest);
  if (!record_rewrite(cx, step_kind::common_denominator, {sentence}, whole, expr, result, depth))
    return false;
  expr = result;
  return true;
}

// ---- choosing the pair ----------------------------------------------------------------------

namespace {

// The first two fractions among the terms with equal denominators.
bool same_denominator_fractions(Context& cx, const std::vector<SumTerm>& terms,
                                bool constants_only, FractionTerm& a, FractionTerm& b) {
  std::vector<FractionTerm> fractions(terms.size());
  std::vector<bool> eligible(terms.size(), false);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const SumTerm& t = terms[i];
    if (t.exponent != "1" || (constants_only && has_variable(cx, t.text))) continue;
    FractionTerm& f = fractions[i];
    if (!as_fraction(t.text, f)) continue;
    f.sign = t.sign;
    f.first = t.first;
    f.last = t.last;
    eligible[i] = true;
  }
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (!eligible[i]) continue;
    for (std::size_t j = 0; j < terms.size(); ++j) {
      if (j == i || !eligible[j]) continue;
      if (equal_expressions(cx, fractions[i].denominator, fractions[j].denominator)) {
        a = std::move(fractions[i]);
        b = std::move(fractions[j]);
        return true;
      }
    }
  }
  return false;
}

// The first two fractions among the terms, or the first fraction and the
// last term that is none (over 1) before the second fraction.
bool common_denominator_fractions(Context& cx, const std::vector<SumTerm>& terms,
                                  bool constants_only, FractionTerm& first,
                                  FractionTerm& second) {
  int candidates = 0;
  FractionTerm spare;
  bool have_first = false, have_second = false, have_spare = false;
  for (const SumTerm& t : terms) {
    if (t.exponent != "1" && find_plain(t.base, "/") != 0) continue;
    if (constants_only && has_variable(cx, t.text)) continue;
    ++candidates;
    FractionTerm f;
    f.sign = t.sign;
    f.first = t.first;
    f.last = t.last;
    if (as_fraction(t.text, f)) {
      if (!have_first) {
        first = f;
        have_first = true;
      } else {
        second = f;
        have_second = true;
        break;
      }
    } else {
      f.numerator = t.text;
      f.denominator = "1";
      spare = f;
      have_spare = true;
    }
  }
  if (!have_first) return false;
  if (!have_second) {
    if (!have_spare || candidates < 2) return false;
    second = spare;
  }
  return true;
}

}  // namespace

bool same_denominator_pair(Context& cx, std::string& whole, int depth, std::string& expr,
                           bool constants_only) {
  if (!holds_twice(expr, '/') || single_term(expr)) return false;
  FractionTerm a, b;
  if (!same_denominator_fractions(cx, terms_of(expr), constants_only, a, b)) return false;
  return add_fractions(cx, whole, depth, expr, a, b, true);
}

bool common_denominator_pair(Context& cx, std::string& whole, int depth, std::string& expr,
                             bool constants_only) {
  if (find_plain(expr, "/") == 0 || single_term(expr)) return false;
  FractionTerm first, second;
  if (!common_denominator_fractions(cx, terms_of(expr), constants_only, first, second))
    return false;
  return add_fractions(cx, whole, depth, expr, first, second, false);
}

namespace {

// The pair combine_step combines: as same_denominator_pair chooses it, else
// (unless same_denominators_only) as common_denominator_pair does, with the
// terms of expr read once for both. Both pairs are chosen before expr is
// rewritten; add_fractions leaves expr as it was when it makes no step.
bool combine_a_pair(Context& cx, std::string& whole, int depth, std::string& expr,
                    bool constants_only, bool same_denominators_only) {
  if (find_plain(expr, "/") == 0 || single_term(expr)) return false;
  FractionTerm a, b, first, second;
  bool same = false, common = false;
  {
    const std::vector<SumTerm> terms = terms_of(expr);
    same = holds_twice(expr, '/') &&
           same_denominator_fractions(cx, terms, constants_only, a, b);
    common = !same_denominators_only &&
             common_denominator_fractions(cx, terms, constants_only, first, second);
  }
  if (same && add_fractions(cx, whole, depth, expr, a, b, true)) return true;
  return common && add_fractions(cx, whole, depth, expr, first, second, false);
}

}  // namespace

// ---- the drivers ----------------------------------------------------------------------------

namespace {

// Whether text holds one of kRootPowers: one look behind each "^", instead
// of a search of the whole text for each of them.
bool has_root_power(std::string_view text) {
  for (std::size_t hat = text.find('^'); hat != std::string_view::npos;
       hat = text.find('^', hat + 1)) {
    const std::string_view from_hat = text.substr(hat);
    for (std::string_view pattern : kRootPowers)
      if (from_hat.starts_with(pattern)) return true;
  }
  return false;
}

// The root powers of quotients distributed; true when expr changed.
bool root_rewrite(Context& cx, std::string& whole, int depth, std::string& expr) {
  // Without a root power each pattern's pass finds nothing.
  if (!has_root_power(expr)) return false;
  const KeptText before(expr);
  for (std::string_view pattern : kRootPowers) power_of_quotient(cx, whole, depth, expr, pattern);
  return expr != before;
}

// What combine_fractions runs around each combination; only restructuring
// the quotients counts as a change.
bool quotient_passes(Context& cx, std::string& whole, int depth, std::string& expr) {
  root_rewrite(cx, whole, depth, expr);
  power_of_power(cx, whole, depth, expr);
  return restructure_quotients(cx, whole, depth, expr);
}

// What a character is to the scans of constant_fraction_possible, read
// with one look-up: most characters are none of these.
enum TermScanClass : unsigned char {
  kRelation = 1,  // < = > and the bytes 0xF2, 0xF3
  kEndsTerm = 2,  // + - , |
  kOpens = 4,     // ( [ {
  kCloses = 8,    // ) ] }
};

struct TermScanClasses {
  unsigned char of[256] = {};
  constexpr TermScanClasses() {
    for (unsigned char c : std::string_view("<=>\xF2\xF3")) of[c] = kRelation;
    for (unsigned char c : std::string_view("+-,|")) of[c] = kEndsTerm;
    for (unsigned char c : std::string_view("([{")) of[c] = kOpens;
    for (unsigned char c : std::string_view(")]}")) of[c] = kCloses;
  }
};
constexpr TermScanClasses kTermScan;

unsigned char term_scan_class(char c) { return kTermScan.of[static_cast<unsigned char>(c)]; }

// Whether some "/" of text may stand in a term without a variable, the
// least a fraction that combine_step may combine with constants_only needs:
// such a fraction is a term of a sum (the whole or a bracket's inside) with
// a "/" at its own level and no variable. The term around a "/" reaches, at
// the level of the "/", to a sign, comma or bar, or to a bracket that opens
// or closes around it, and stops at a relation at any depth: term_extent's
// term, the one combine_step's term list holds.
bool constant_fraction_possible(const Context& cx, std::string_view text) {
  for (std::size_t slash = text.find('/'); slash != std::string_view::npos;
       slash = text.find('/', slash + 1)) {
    std::size_t first = slash;
    for (int level = 0; first > 0; --first) {
      const unsigned char k = term_scan_class(text[first - 1]);
      if (k == 0) continue;
      if ((k & kRelation) || (level == 0 && (k & (kEndsTerm | kOpens)))) break;
      if (k & kCloses) ++level;
      if (k & kOpens) --level;
    }
    std::size_t end = slash + 1;
    for (int level = 0; end < text.size(); ++end) {
      const unsigned char k = term_scan_class(text[end]);
      if (k == 0) continue;
      if ((k & kRelation) || (level == 0 && (k & (kEndsTerm | kCloses)))) break;
      if (k & kOpens) ++level;
      if (k & kCloses) --level;
    }
    if (!has_variable(cx, text.substr(first, end - first))) return true;
  }
  return false;
}

// Whether combine_step has anything to work on in text: it needs a '/' and
// at least five characters (a/b+c).
bool may_combine_in(std::string_view text) {
  return text.size() >= 5 && text.find('/') != std::string_view::npos;
}

}  // namespace

bool combine_step(Context& cx, std::string& whole, int depth, std::string& expr,
                  bool constants_only, bool same_denominators_only) {
  DepthGuard guard(cx, kCombineStepGuard);
  if (!guard.ok()) return false;
  if (!may_combine_in(expr)) return false;
  const KeptText before(expr);

  // Brackets first.
  int from = 1;
  // The hit and the inside worked on keep their storage from round to round.
  PieceHit hit;
  std::string inside;
  for (int round = 0; round < kMaxCombinations; ++round) {
    find_piece(cx, expr, "(", kBracketBounds | kSkipPattern, from, hit);
    if (hit.hit == 0) break;
    if (hit.end < hit.start) {
      from = hit.hit;
      continue;
    }
    inside = hit.piece;
    bool combined = false;
    if (may_combine_in(inside)) {
      combined = combine_step(cx, whole, depth, inside, constants_only, same_denominators_only);
    } else {
      // The call would only take its depth guard and give it back (or count
      // a refusal), and report no change: the guard is taken here instead.
      const DepthGuard call_guard(cx, kCombineStepGuard);
    }
    if (combined) {
      bracket_wrap(inside);
      std::string next = expr.substr(0, static_cast<std::size_t>(hit.start - 2)) + inside +
                         expr.substr(static_cast<std::size_t>(hit.end + 1));
      check_fits(cx, next.size(), err::substitute_result);
      normalise(cx, next);
      expr = next;
      drop_modulus(cx, whole, depth, expr);
      if (root_rewrite(cx, whole, depth, expr)) power_of_power(cx, whole, depth, expr);
      restructure_quotients(cx, whole, depth, expr);
      sort_usual_order(cx, whole, depth, expr);
      from = hit.start - 1;  // the same bracket again
    } else {
      // Its inner brackets were looked at by the call on the inside.
      from = hit.end + 2;
    }
    if (from < 1) from = 1;
    if (from > static_cast<int>(expr.size())) break;
  }

  combine_a_pair(cx, whole, depth, expr, constants_only, same_denominators_only);
  if (expr == before) return false;
  combine_number_terms(cx, whole, depth, expr);
  return true;
}

bool combine_fractions(Context& cx, std::string& whole, int depth, std::string& expr,
                       bool constants_only, bool same_denominators_only) {
  DepthGuard guard(cx, kCombineFractionsGuard);
  if (!guard.ok()) return false;
  if (find_plain(expr, "/") == 0 || expr == cx.memos.combine_fractions) return false;
  const PassStart start = begin_pass(cx, whole, expr);

  const bool constant_of_integration = last_char(expr) == 'C' && expr.size() >= 2;
  if (constant_of_integration) expr.resize(expr.size() - 2);

  bool changed = quotient_passes(cx, whole, depth + 1, expr);
  // Without a fraction to combine the first combine_step finds nothing.
  const bool may_combine = !constants_only || constant_fraction_possible(cx, expr);
  for (int round = 0; may_combine && round < kMaxCombinations; ++round) {
    if (!combine_step(cx, whole, depth + 1, expr, constants_only, same_denominators_only)) break;
    quotient_passes(cx, whole, depth + 1, expr);
    changed = true;
  }

  if (!changed) {
    take_back(cx, start, whole, expr);
    cx.memos.combine_fractions = expr;
    return false;
  }
  clean_up_loop(cx, whole, depth + 1, expr);
  restructure_quotients(cx, whole, depth + 1, expr);
  if (constant_of_integration) expr += "+C";
  std::string d1, d2;
  // The text the pass began with, its "+C" included when it had one (expr
  // has it back by now).
  expression_difference(cx, start.part, expr, d1, d2);
  const std::string title = pass_title(cx, start.whole, d1, d2, kTitle, kTemplate);
  record_summary(cx, {title}, whole, depth);
  return true;
}

}  // namespace tangra
