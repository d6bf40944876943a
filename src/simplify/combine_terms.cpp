// Combining like terms of a sum (cancel, double, gather the coefficients of
// a common factor) and adding the number terms of a sum.
//
// Sections:
//   term list          - the terms of a sum with their places
//   like terms         - combine_terms: cancel or double, gathering coefficients
//   number terms       - add_two_numbers, combine_number_terms
#include "simplify/combine_terms.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "numeric/evaluate.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/compare.h"
#include "simplify/level_stack.h"
#include "simplify/scan.h"
#include "simplify/scan_roles.h"
#include "simplify/sort_order.h"

namespace tangra {

namespace {

constexpr int kCombineTermsGuard = 2400;
constexpr int kCommonFactorGuard = 4000;
constexpr int kNumberTermsGuard = 960;


constexpr std::string_view kCombineTitle = "Combine the terms.";
constexpr std::string_view kCombineTemplate = "D1 is D2.";

// A result this far below zero is written without a "+" in front.
constexpr double kNegativeResult = -0.00001;

// Letters that keep a coefficient from being worked out as a number: the
// constants a to d and the function names (e and pi are numbers here).
constexpr std::string_view kNonNumericCoefficient = "abcdSCTL";

// ---- term list ----------------------------------------------------------------------------

// A term views the sum it was read from: a rule reads its terms only while
// that sum stands unchanged, and returns once it has rewritten the sum.
struct Term {
  std::string_view sign;   // "+" or "-"
  std::string_view body;   // the term, or the base of a term that is a single power
  std::string_view power;  // "1" unless the term is a single power
  int start = 0;      // first character (its sign when it has one)
  int end = 0;        // last character
  std::string text() const { return join_power(body, power); }
};

// The terms of expr; "Malloc failed" (69) when they cannot be stored.
// The terms of a sum, the first kUsualPieces kept in place.
using Terms = InPlaceList<Term, kUsualPieces>;

Terms term_list(Context& cx, std::string_view expr) {
  try {
    Terms out;
    int pos = 1;
    PieceView p;
    while (next_piece(expr, pos, '+', p)) {
      if (p.piece_end < p.body_start) continue;
      out.push_back({p.op, p.base, p.exponent, p.piece_start, p.piece_end});
    }
    return out;
  } catch (const std::bad_alloc&) {
    internal_error(cx, err::term_list);
  }
}

// expr without the later term f and with the earlier term e replaced by r.
std::string merge_terms(std::string_view expr, const Term& e, const Term& f, std::string_view r) {
  std::string out(expr);
  out.erase(static_cast<std::size_t>(f.start - 1), static_cast<std::size_t>(f.end - f.start + 1));
  out.replace(static_cast<std::size_t>(e.start - 1), static_cast<std::size_t>(e.end - e.start + 1),
              r);
  return out;
}

// Records the rewrite of the whole working expression and takes it over.
void record_expression_step(Context& cx, int kind, std::initializer_list<std::string_view> sentence,
                            std::string& whole, int depth, std::string& expr, std::string next) {
  check_fits(cx, next.size(), err::concat_too_long);
  record_change(cx, kind, sentence, whole, expr, next, depth);
  expr = std::move(next);
}

std::string normalised(Context& cx, std::string text) {
  normalise(cx, text);
  return text;
}

// ---- like terms -----------------------------------------------------------------------------

// Every letter that is not a number: the variables, whether or not the
// variable list names them, and the constants.
constexpr CharSet kLetters("abcdefghijklmnopqrstuvwxyz~");
// The letters of a coefficient that are numbers all the same: e and pi.
constexpr CharSet kLettersButNumbers("abcdfghijklmnopqrstuvwxyz");

// A factor is numeric when it holds no variable, no constant letter and no
// function.
bool numeric_factor(const Context& cx, std::string_view text) {
  return !has_variable(cx, text) && contains_none(text, kLetters) &&
         contains_none(text, kFunctionLetters);
}

// The doubled term 2*t without its sign: numeric multipliers worked out,
// then the numeric divisors and the other factors. False when the numbers
// cannot be evaluated.
bool doubled_term(Context& cx, std::string_view t, std::string& out) {
  std::string multipliers, divisors, others;
  int pos = 1;
  PieceView f;
  while (next_piece(t, pos, '*', f)) {
    const std::string text = f.text();
    if (!numeric_factor(cx, text)) {
      others += (f.op == "/" ? "/" : "*") + text;
    } else if (f.op == "/") {
      divisors += "/" + text;
    } else {
      multipliers += "*" + text;
    }
  }
  if (multipliers.empty() || others.empty()) {
    out = "2*" + std::string(t);
    return true;
  }
  double value = 0;
  if (!evaluate_constant(cx, "2" + multipliers, value)) return false;
  // A product such as 2*3^.5 has no exact decimal: the 2 is written in front.
  if (!formats_exactly(value)) {
    out = "2*" + std::string(t);
    return true;
  }
  out = num_to_str(value) + divisors + others;
  return true;
}

// Equal terms with opposite signs cancel; with the same sign they double.
bool cancel_or_double(Context& cx, std::string& whole, int depth, std::string& expr,
                      const Term& e, const Term& f) {
  const std::string te = e.text(), tf = f.text();
  std::string r;
  if (e.sign != f.sign) {
    r = "+0";
    record_expression_step(cx, step_kind::terms_cancel,
                           {"The ", e.sign, te, " and ", f.sign, tf, " cancel."}, whole, depth,
                           expr, normalised(cx, merge_terms(expr, e, f, r)));
    return true;
  }
  std::string doubled;
  if (!doubled_term(cx, te, doubled)) return false;
  r = std::string(e.sign) + normalised(cx, doubled);
  record_expression_step(cx, step_kind::terms_double, {e.sign, te, f.sign, tf, " is ", r, "."},
                         whole, depth, expr, normalised(cx, merge_terms(expr, e, f, r)));
  return true;
}

// Factors written with their operators ("*3/2", "/y", as the common-part
// split gives them) as a product on their own: "3/2", "1/y"; "1" when there
// are none. Used for the coefficient left of a term and for the common part.
std::string factors_text(Context& cx, const std::string& factors) {
  if (factors.empty()) return "1";
  std::string text = factors[0] == '/' ? "1" + factors : factors;
  if (text[0] == '*') text.erase(0, 1);
  return normalised(cx, text);
}

// Inserted as a term: a leading sign is needed unless the text has one.
std::string as_term(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) return std::string(text);
  return "+" + std::string(text);
}

// Two terms with common factors get their coefficients gathered: as a
// worked-out number when the coefficients are plain numbers, otherwise as a
// bracketed sum.
bool gather_coefficients(Context& cx, std::string& whole, int depth, std::string& expr,
                         const Term& e, const Term& f, const CommonSplit& split) {
  const std::string c = factors_text(cx, split.c1);
  if (c == "1") return false;
  const std::string te = e.text(), tf = f.text();
  const std::string re = factors_text(cx, split.r1), rf = factors_text(cx, split.r2);
  // The rests stand in brackets: a rest can be a sum (4*(64+x) has the rest
  // 64+x beside the common 4), and -(64+x) is not -64+x.
  const std::string k =
      normalised(cx, std::string(e.sign) + "(" + re + ")+" + std::string(f.sign) + "(" + rf + ")");

  if (!has_variable(cx, k) && contains_none(k, kNonNumericCoefficient) &&
      contains_none(k, kLettersButNumbers) && k.find('^') == std::string::npos) {
    double value = 0;
    if (!evaluate_constant(cx, k, value) || !(std::fabs(value) <= kCoefficientLimit))
      return false;
    if (is_whole(value) && formats_exactly(value)) {
      std::string r = normalised(cx, num_to_str(value) + "*(" + c + ")");
      if (!(value < kNegativeResult)) r = "+" + r;
      std::string next = normalised(cx, merge_terms(expr, e, f, as_term(r)));
      sort_expression(cx, next);
      record_expression_step(cx, step_kind::gather_numeric_coefficients,
                             {normalised(cx, std::string(e.sign) + te + std::string(f.sign) + tf), " gives ", r, "."}, whole,
                             depth, expr, std::move(next));
      return true;
    }
  }

  std::string r = normalised(cx, "+(" + k + ")" + split.c1);
  sort_expression(cx, r);
  std::string next = normalised(cx, merge_terms(expr, e, f, as_term(r)));
  sort_expression(cx, next);
  record_expression_step(cx, step_kind::gather_coefficients,
                         {e.sign, te, " and ", f.sign, tf, " both have ", c, " in common, so ",
                          "we can combine them to give ", r, "."},
                         whole, depth, expr, std::move(next));
  return true;
}

bool combine_equal_terms(Context& cx, std::string& whole, int depth, std::string& expr,
                         const Terms& terms) {
  for (std::size_t i = 0; i < terms.size(); ++i)
    for (std::size_t j = i + 1; j < terms.size(); ++j)
      if (equal_expressions(cx, terms[i].body, terms[j].body) &&
          equal_expressions(cx, terms[i].power, terms[j].power) &&
          cancel_or_double(cx, whole, depth, expr, terms[i], terms[j]))
        return true;
  return false;
}

bool combine_common_factors(Context& cx, std::string& whole, int depth, std::string& expr,
                            const Terms& terms) {
  DepthGuard guard(cx, kCommonFactorGuard);
  if (!guard.ok()) return false;
  // Each term is written out and its factors with variables read once for
  // all its pairs: most pairs differ in those and are passed over.
  InPlaceList<std::string, kUsualPieces> texts;
  InPlaceList<VariableFactors, kUsualPieces> factors;
  for (const Term& t : terms) {
    std::string text = t.text();
    factors.push_back(variable_factors(cx, text));
    texts.push_back(std::move(text));
  }
  for (std::size_t i = 0; i < terms.size(); ++i) {
    for (std::size_t j = i + 1; j < terms.size(); ++j) {
      if (terms[i].power != "1" && terms[j].power != "1") continue;
      if (surely_no_common_part(cx, factors[i], factors[j])) continue;
      CommonSplit split;
      if (!common_part_split(cx, texts[i], texts[j], true, split) || split.c1.empty())
        continue;
      if (has_variable(cx, split.r1) || has_variable(cx, split.r2)) continue;
      if (gather_coefficients(cx, whole, depth, expr, terms[i], terms[j], split)) return true;
    }
  }
  return false;
}

}  // namespace

bool combine_terms(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kCombineTermsGuard);
  if (!guard.ok()) return false;
  if (single_term(expr)) return false;
  const Terms terms = term_list(cx, expr);
  if (terms.size() < 2) return false;
  return combine_equal_terms(cx, whole, depth, expr, terms) ||
         combine_common_factors(cx, whole, depth, expr, terms);
}

// ---- number terms -----------------------------------------------------------------------------

namespace {

// What stands right behind a term of a sum that is not its first: its sign,
// or the bar, comma, relation or closing bracket that ended the term before.
constexpr CharSet kBehindLaterTerm("+-|,<=>\xF2\xF3)]}");
// What follows the number of a number term: the end of its term, or the
// "^" of a power 1.
constexpr CharSet kAfterNumberTerm("^+-|,<=>\xF2\xF3)]}");

bool number_char(char c) { return scan_role(c) == ScanRole::Number; }

// Whether one sum of text (the whole, or the inside of one bracket) holds
// two numbers that stand as terms of their own, the later right behind
// kBehindLaterTerm: the least that sum needs for two number terms to add.
// A number term stands at the start of the text or of a bracket, or behind
// kBehindLaterTerm, and ends the text or stands before kAfterNumberTerm.
// The terms of a sum are at its own level, so both numbers of a pair lie in
// one bracket (brackets of all kinds counted alike, as the term scans count
// them) or both outside every bracket; a closing bracket with none open
// leaves the count where it is, as a term list reads on past it.
// The same reading tells whether the brackets match: no closing bracket
// comes with none open and none is left open.
NumberTermsLook read_number_terms(std::string_view text) {
  struct Sum {
    int numbers = 0;
    bool later = false;
    bool pair() const { return numbers >= 2 && later; }
  };
  LevelStack<Sum> sums;
  NumberTermsLook look;
  bool closed_too_early = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const ScanRole role = scan_role(text[i]);
    // Most characters are neither a number nor a bracket: passed over first.
    if (role == ScanRole::Other || role == ScanRole::Sign) {
      ++i;
      continue;
    }
    if (role != ScanRole::Number) {
      if (role == ScanRole::Open) {
        if (!sums.push(Sum{})) return {true, brackets_match(text)};
      } else if (role == ScanRole::Close) {
        if (sums.size() == 1) {
          closed_too_early = true;
        } else {
          look.pair = look.pair || sums.top().pair();
          sums.pop();
        }
      }
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < text.size() && number_char(text[i])) ++i;
    const char before = first > 0 ? text[first - 1] : '\0';
    const bool behind_later = first > 0 && kBehindLaterTerm.has(before);
    const bool starts_term = first == 0 || before == '(' || behind_later;
    const bool ends_term = i == text.size() || kAfterNumberTerm.has(text[i]);
    if (starts_term && ends_term) {
      ++sums.top().numbers;
      sums.top().later = sums.top().later || behind_later;
    }
  }
  for (int level = 0; level < sums.size(); ++level)
    look.pair = look.pair || sums.at(level).pair();
  look.brackets_match = !closed_too_early && sums.size() == 1;
  return look;
}

bool two_number_terms(std::string_view text) { return read_number_terms(text).pair; }

bool number_term(const Term& t, double& value) {
  if (t.power != "1" || t.body.empty() || !is_number(t.body) ||
      t.body.find_first_of("0123456789") == std::string::npos)
    return false;
  value = decimal_value(t.body);
  if (t.sign == "-") value = -value;
  return true;
}

// Adds the first two number terms of expr; pos is where change_ok starts
// looking for expr in the whole expression.
bool add_number_pair(Context& cx, std::string& whole, int depth, std::string& expr, int pos) {
  if (single_term(expr)) return false;
  const Terms terms = term_list(cx, expr);
  const Term* first = nullptr;
  const Term* second = nullptr;
  double p = 0, q = 0;
  for (const Term& t : terms) {
    double v = 0;
    if (!number_term(t, v)) continue;
    if (!first) {
      first = &t;
      p = v;
    } else {
      second = &t;
      q = v;
      break;
    }
  }
  if (!second) return false;
  const double sum = p + q;
  if (!formats_exactly(sum)) return false;
  std::string r = num_to_str(sum);
  if (!(sum < kNegativeResult)) r = "+" + r;
  const bool plus = second->sign == "+";
  const std::string rest = "he " + std::string(first->sign) + std::string(first->body) +
                           (plus ? " plus " : " minus ") + std::string(second->body) + " is " + r +
                           ".";
  const std::string sentence = terms.size() == 2 ? "T" + rest : "In " + expr + " t" + rest;
  std::string next = normalised(cx, merge_terms(expr, *first, *second, r));
  check_fits(cx, next.size(), err::concat_too_long);
  record_change(cx, plus ? step_kind::add_numbers : step_kind::subtract_numbers, {sentence}, whole,
                expr, next, depth, pos);
  expr = std::move(next);
  return true;
}

// Where expr starts in whole (1-based), or 0 when it does not stand there
// as it is (nor without its outer brackets).
int start_in_whole(std::string_view whole, std::string_view expr) {
  const int at = find_plain(whole, expr, 1);
  if (at != 0 || expr.size() <= 2 || expr.front() != '(' || expr.back() != ')') return at;
  const int inside = find_plain(whole, expr.substr(1, expr.size() - 2), 1);
  return inside > 1 ? inside - 1 : 0;
}

// Numbers inside brackets first, then the first pair of expr itself. at is
// where expr starts in the whole (0: not known); the inside of each bracket
// is looked for from its own place, or the "1+1" of x^(1+1) in
// x^(3+1+1)-x^(1+1) would be added up in the first bracket instead.
// pair_known: expr is known to hold two number terms in one of its sums.
bool number_pass(Context& cx, std::string& whole, int depth, std::string& expr, int at,
                 bool pair_known = false) {
  // A bracket (or a last round) without a pair of number terms in any of
  // its sums is left at once.
  if (expr.size() <= 2 || (!pair_known && !two_number_terms(expr))) return false;
  const KeptText before(expr);
  auto inside = [&](std::string& piece, const PieceHit& hit) {
    return number_pass(cx, whole, depth, piece, at == 0 ? 0 : at + hit.start - 1);
  };
  bracket_scan(cx, expr, inside);
  add_number_pair(cx, whole, depth, expr, at > 2 ? at - 1 : 1);
  return expr != before;
}

}  // namespace

bool add_two_numbers(Context& cx, std::string& whole, int depth, std::string& expr) {
  return add_number_pair(cx, whole, depth, expr, piece_position_in_whole(whole, expr, 1));
}

namespace {

// The additions of combine_number_terms on an expr one of whose sums holds
// two number terms.
bool add_number_terms(Context& cx, std::string& whole, int depth, std::string& expr) {
  const PassStart start = begin_pass(cx, whole, expr);
  const int at = start_in_whole(whole, expr);
  // Every round adds at least one pair, so expr loses a term each time.
  // The first round's text was looked at above.
  for (bool first = true; number_pass(cx, whole, depth + 1, expr, at, first); first = false) {
  }
  if (whole != start.whole)
    close_pass(cx, start, whole, expr, depth, kCombineTitle, kCombineTemplate);
  return expr != start.part;
}

}  // namespace

NumberTermsLook look_at_number_terms(std::string_view text) { return read_number_terms(text); }

bool combine_number_terms(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kNumberTermsGuard);
  if (!guard.ok()) return false;
  // The text just looked at comes back often; two_number_terms reads the
  // text alone, so the last one without a pair is remembered.
  if (expr == cx.memos.number_terms) return false;
  if (!two_number_terms(expr)) {
    cx.memos.number_terms = expr;
    return false;
  }
  return add_number_terms(cx, whole, depth, expr);
}

bool combine_number_terms_by_look(Context& cx, std::string& whole, int depth,
                                  std::string& expr, const NumberTermsLook& look) {
  DepthGuard guard(cx, kNumberTermsGuard);
  if (!guard.ok() || !look.pair) return false;
  return add_number_terms(cx, whole, depth, expr);
}

}  // namespace tangra
