// Quotient simplification within one term: gathering divisions into one
// quotient, cancelling like factors against a bracketed denominator, and
// distributing a power over a bracketed quotient.
//
// Sections:
//   quotient splits          - numerator and denominator lists of a term
//   restructure_quotients    - a/b/c, (a/b)/c, a/(b/c)
//   cancel_quotient_factors  - x^5/(2*x^2)
//   power_of_quotient        - (a/b)^n
#include "simplify/quotients.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/text_find.h"
#include "record/steps.h"
#include "simplify/compare.h"
#include "simplify/level_stack.h"
#include "simplify/real_powers.h"
#include "simplify/scan.h"
#include "simplify/sort_order.h"

namespace tangra {

namespace {

constexpr int kRestructureGuard = 5600;

// Whether text holds c at least twice (count_str of c is 2 or more): the
// search stops at the second.
bool holds_twice(std::string_view text, char c) {
  const std::size_t first = text.find(c);
  return first != std::string_view::npos && text.find(c, first + 1) != std::string_view::npos;
}

// ---- quotient splits --------------------------------------------------------------

// Whether text may be a quotient in brackets: it opens with a bracket and
// holds a division at that bracket's own level, where the factors of the
// inside begin. Most factors are not. A relation (which ends a factor at
// any level) or a bracket that closes the first one early (which ends a
// factor at its own level) makes the factors begin elsewhere: a text with
// one may always be a quotient.
bool may_be_bracketed_quotient(std::string_view text) {
  if (!text.starts_with('(') || text.find('/') == std::string_view::npos) return false;
  int level = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    switch (text[i]) {
      case '(': case '[': case '{': ++level; break;
      case ')': case ']': case '}':
        if (--level <= 0) return true;
        break;
      case '/':
        if (level == 1) return true;
        break;
      case '<': case '=': case '>': case '\xF2': case '\xF3': return true;
      default: break;
    }
  }
  return false;
}

// The full split of a single term: numerator and denominator factors, each
// list joined by "*", with their counts.
struct QuotientSplit {
  std::string numerator;
  std::string denominator;
  int top = 0;
  int bottom = 0;
  bool negative = false;
  // Whether a factor of the numerator, or of the denominator, has a base
  // that may be a quotient in brackets.
  bool quotient_above = false;
  bool quotient_below = false;
};

bool full_quotient_split(std::string_view term, QuotientSplit& out) {
  out = QuotientSplit{};
  std::string body(term);
  out.negative = drop_minus(body);
  int pos = 1;
  PieceView f;
  while (next_piece(body, pos, '*', f)) {
    const bool divisor = f.op == "/";
    std::string& side = divisor ? out.denominator : out.numerator;
    if (!side.empty()) side += "*";
    append_power(side, f.base, f.exponent);
    ++(divisor ? out.bottom : out.top);
    if (may_be_bracketed_quotient(f.base)) (divisor ? out.quotient_below : out.quotient_above) = true;
  }
  return !out.numerator.empty() && !out.denominator.empty();
}

// text, without a pair of brackets around the whole of it, as a quotient
// X/Y of a single term with its own leading sign.
struct SignedQuotient {
  std::string sign;  // "" or "-"
  std::string top;
  std::string bottom;
};

bool bracketed_quotient(std::string_view bracketed, SignedQuotient& out) {
  if (!may_be_bracketed_quotient(bracketed) || !enclosed_in_brackets(bracketed)) return false;
  const std::string_view text = bracketed.substr(1, bracketed.size() - 2);
  if (!single_term(text)) return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(text, q, negative)) return false;
  out.sign = negative ? "-" : "";
  out.top = std::move(q.numerator);
  out.bottom = std::move(q.denominator);
  return true;
}

// A simpler quotient is sorted as built, then normalised.
std::string sorted_then_normalised(Context& cx, std::string text) {
  sort_expression(cx, text);
  normalise(cx, text);
  return text;
}

// A merged or inverted quotient is normalised, then sorted.
std::string normalised_then_sorted(Context& cx, std::string text) {
  normalise(cx, text);
  sort_expression(cx, text);
  normalise(cx, text);
  return text;
}

// ---- restructure_quotients ----------------------------------------------------------

// a/b/c becomes a/(b*c): q is the full split of t, with two divisors or
// more.
void simpler_quotient(Context& cx, std::string& whole, int depth, std::string& t,
                      const QuotientSplit& q) {
  const std::string r = sorted_then_normalised(
      cx, (q.negative ? "-(" : "(") + q.numerator + ")/(" + q.denominator + ")");
  record_change(cx, step_kind::simpler_quotient,
                {"We can rewrite ", t, " as a simpler quotient, like this ", r, "."}, whole, t, r,
                depth);
  t = r;
}

// (a/b)/c becomes a/(b*c): a quotient factor of the numerator merges with
// the division into one quotient.
bool single_quotient(Context& cx, std::string& whole, int depth, std::string& t,
                     const std::string& n, const std::string& d) {
  std::string d2 = d;
  const std::string s2 = drop_minus(d2) ? "-" : "";
  std::string base2, e2;
  if (!power_parts(d2, base2, e2)) return false;
  int pos = 1;
  PieceView f;
  while (next_piece(n, pos, '*', f)) {
    SignedQuotient xy;
    if (!bracketed_quotient(f.base, xy)) continue;
    const std::string e1(f.exponent);
    if (!real_powers::power_splits_over_quotient(xy.sign + xy.top, xy.bottom, e1)) continue;
    // The divisor keeps its sign outside its power: -b^2 is -(b^2).
    std::string merged = "(" + xy.sign + xy.top + ")^" + e1 + "/((" + xy.bottom + ")^" + e1 +
                         "*(" + s2 + "(" + base2 + ")^" + e2 + "))";
    normalise(cx, merged);
    std::string r = n.substr(0, static_cast<std::size_t>(f.body_start - 1)) + "(" + merged + ")" +
                    n.substr(static_cast<std::size_t>(f.piece_end));
    r = normalised_then_sorted(cx, r);
    const std::string reciprocal =
        e1 != "1" ? "(1/" + xy.bottom + ")^" + e1 : "1/" + xy.bottom;
    record_change(cx, step_kind::single_quotient,
                  {"We can combine the ", reciprocal, " with the division by ", s2,
                   join_power(base2, e2), " into a single quotient, to give ", r, "."},
                  whole, t, r, depth);
    t = r;
    return true;
  }
  return false;
}

// a/(b/c)^e becomes a*(c)^e/(b)^e.
bool divide_by_quotient(Context& cx, std::string& whole, int depth, std::string& t,
                        const std::string& n, const std::string& d) {
  std::string base, e;
  if (!power_parts(d, base, e)) return false;
  SignedQuotient xy;
  if (!bracketed_quotient(base, xy)) return false;
  if (!real_powers::power_splits_over_quotient(xy.top, xy.bottom, e)) return false;
  std::string x = xy.top, y = xy.bottom;
  normalise(cx, x);
  normalise(cx, y);
  if (contains_any(top_level(x), "*+-/")) bracket_wrap(x);
  // The sign goes in front of the whole of y: -(c-2*x), not -c-2*x.
  strip_brackets(y);
  std::string signed_y = y;
  if (!xy.sign.empty() && contains_any(top_level(y), "+-")) bracket_wrap(signed_y);
  const std::string r =
      normalised_then_sorted(cx, n + "*(" + xy.sign + signed_y + ")^" + e + "/(" + x + ")^" + e);
  record_change(cx, step_kind::dividing_by_quotient,
                {"Dividing by ", xy.sign, "1/(", y, ") is the same as multiplying by ", xy.sign,
                 "(", y, ")", ". So we can rewrite ", t, " as ", r, "."},
                whole, t, r, depth);
  t = r;
  return true;
}

bool restructure_term(Context& cx, std::string& whole, int depth, std::string& t) {
  // Each rewrite needs two divisions in the term: two divisors (a/b/c), or a
  // divisor and a quotient in brackets ((a/b)/c, a/(b/c)). Most terms the
  // scan hands over have one.
  if (!holds_twice(t, '/')) return false;
  // One split serves all three rewrites: its numerator, denominator and
  // sign are those quotient_parts gives.
  QuotientSplit q;
  if (!full_quotient_split(t, q)) return false;
  if (q.bottom >= 2) {
    simpler_quotient(cx, whole, depth, t, q);
    return true;
  }
  if (q.negative) return false;
  // (a/b)/c needs a quotient in brackets above, a/(b/c) one below: the
  // numerator and denominator hold the bases of the term's own factors.
  if (q.quotient_above && single_quotient(cx, whole, depth, t, q.numerator, q.denominator))
    return true;
  return q.quotient_below && divide_by_quotient(cx, whole, depth, t, q.numerator, q.denominator);
}

// ---- cancel_quotient_factors ---------------------------------------------------------

// An edit of the term: the characters first..last (1-based) become text.
struct Edit {
  int first = 0;
  int last = 0;
  std::string text;
};

void apply_edits(std::string& t, std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.first > b.first; });
  for (const Edit& e : edits)
    t.replace(static_cast<std::size_t>(e.first - 1), static_cast<std::size_t>(e.last - e.first + 1),
              e.text);
}

// Removing a factor takes a "*" directly in front of it along. A factor
// that carries the sign of its bracket, the 1 of (-1), becomes 1 instead.
Edit removal(const PieceView& f, int offset) {
  if (f.op == "-" || f.op == "+") return Edit{offset + f.body_start - 1, offset + f.piece_end - 1, "1"};
  const int first = f.op == "*" && f.op_end < f.body_start ? f.op_end : f.body_start;
  return Edit{offset + first - 1, offset + f.piece_end - 1, ""};
}

Edit replacement(const PieceView& f, int offset, std::string text) {
  return Edit{offset + f.body_start - 1, offset + f.piece_end - 1, std::move(text)};
}

// Views the term it was found in, which stands unchanged while it is read.
struct Bottom {
  PieceView inner;  // the factor inside the bracket
  int offset = 0;  // position in the term of the bracket's first inner character
};

// The factors of a term, read once for all the pairs a cancellation tries;
// they view the term, which stands unchanged while they are read.
using TermFactors = InPlaceList<PieceView, kUsualPieces>;

TermFactors factors_of_term(std::string_view t) {
  TermFactors out;
  int pos = 1;
  PieceView f;
  while (next_piece(t, pos, '*', f)) out.push_back(f);
  return out;
}

// A divisor (...) of a term, to the power 1, holding a single term: where
// a bottom a factor of the top cancels against may stand.
struct BracketDivisor {
  std::string_view inner;  // inside the bracket
  int offset = 0;          // position in the term of the bracket's first inner character
};
using BracketDivisors = InPlaceList<BracketDivisor, kUsualPieces>;

// The bracket divisors among the factors of a term, found once for all the
// factors of its top.
BracketDivisors bracket_divisors(const TermFactors& factors) {
  BracketDivisors out;
  for (const PieceView& f : factors) {
    if (f.op != "/" || f.exponent != "1" || f.base.empty() || f.base[0] != '(') continue;
    if (!enclosed_in_brackets(f.base)) continue;
    const std::string_view inner = f.base.substr(1, f.base.size() - 2);
    if (!single_term(inner)) continue;
    out.push_back({inner, f.body_start + 1});
  }
  return out;
}

// In one of the bracket divisors, a factor whose base is b.
bool find_bottom(Context& cx, const BracketDivisors& divisors, std::string_view b, Bottom& out) {
  for (const BracketDivisor& d : divisors) {
    int ipos = 1;
    PieceView g;
    while (next_piece(d.inner, ipos, '*', g)) {
      // A divisor inside the bracket is a factor of the top, not the bottom.
      if (g.op == "/" || !equal_expressions(cx, g.base, b)) continue;
      out.inner = g;
      out.offset = d.offset;
      return true;
    }
  }
  return false;
}

bool cancel_pair(Context& cx, std::string& whole, int depth, std::string& t, const PieceView& top,
                 const Bottom& bottom) {
  const std::string b(top.base);
  const std::string m(top.exponent);
  const std::string n(bottom.inner.exponent);
  std::vector<Edit> edits;
  int kind = step_kind::none;
  std::string sentence;
  if (equal_expressions(cx, m, n)) {
    kind = step_kind::cancelling_out;
    edits = {removal(top, 1), removal(bottom.inner, bottom.offset)};
    sentence = in_prefix(whole, t, "N",
                         "otice that " + b + (m == "1" ? "" : "^" + m) + " occurs in both the top " +
                             "and bottom, so cancelling out.");
  } else if (!m.empty() && !n.empty() && is_number(m) && is_number(n) &&
             std::strtod(m.c_str(), nullptr) != std::strtod(n.c_str(), nullptr)) {
    const double mv = std::strtod(m.c_str(), nullptr);
    const double nv = std::strtod(n.c_str(), nullptr);
    const std::string head = "he " + b + "^" + m + " divided by " + b + "^" + n;
    if (mv > nv) {
      kind = step_kind::top_power_left;
      const std::string left = num_to_str(mv - nv);
      edits = {replacement(top, 1, b + "^" + left), removal(bottom.inner, bottom.offset)};
      sentence = in_prefix(whole, t, "T",
                           head + " is " + b + "^(" + m + "-" + n + ")" + " i.e. " + b + "^" + left + ".");
    } else {
      kind = step_kind::bottom_power_left;
      const std::string left = num_to_str(nv - mv);
      edits = {removal(top, 1), replacement(bottom.inner, bottom.offset, b + "^" + left)};
      sentence = in_prefix(whole, t, "T",
                           head + " leaves us with " + b + "^(" + n + "-" + m + ")" +
                               " in the denominator, i.e. " + b + "^" + left + ".");
    }
  } else {
    kind = step_kind::top_power_left;
    const std::string combined = b + "^(" + m + "-(" + n + "))";
    edits = {replacement(top, 1, combined), removal(bottom.inner, bottom.offset)};
    sentence = in_prefix(whole, t, "W",
                         "e can combine the " + b + "^" + m + " divided by " + b + "^" + n +
                             " by subtracting powers, to give " + combined + ".");
  }
  std::string r = t;
  apply_edits(r, edits);
  // A bracket left empty held only the cancelled factor.
  std::size_t empty = 0;
  while ((empty = r.find("()")) != std::string::npos) r.replace(empty, 2, "(1)");
  normalise(cx, r);
  if (r == t) return false;  // 1/(-1): nothing to cancel
  record_change(cx, kind, {sentence}, whole, t, r, depth);
  t = r;
  return true;
}

bool cancel_in_term(Context& cx, std::string& whole, int depth, std::string& t) {
  // Only a divisor in brackets, "/(", has a bottom to cancel against.
  if (find_text(t, "/(") == std::string_view::npos) return false;
  const TermFactors factors = factors_of_term(t);
  const BracketDivisors divisors = bracket_divisors(factors);
  if (divisors.empty() || !single_term(t)) return false;
  for (const PieceView& top : factors) {
    // A base 0 is never cancelled: 0/0 stays for the zero rules to report.
    if (top.op != "*" || top.base.empty() || top.base == "0") continue;
    Bottom bottom;
    if (find_bottom(cx, divisors, top.base, bottom) &&
        cancel_pair(cx, whole, depth, t, top, bottom))
      return true;
  }
  return false;
}

// ---- power_of_quotient -----------------------------------------------------------------

bool distribute_power(Context& cx, std::string& whole, int depth, std::string& p) {
  // The power of a bracket: p opens with it.
  if (!p.starts_with('(') || find_text(p, ")^") == std::string_view::npos) return false;
  const int hat = split_power(p);
  if (hat == 0) return false;
  std::string a = p.substr(0, static_cast<std::size_t>(hat - 1));
  const std::string e = p.substr(static_cast<std::size_t>(hat));
  if (!strip_brackets(a) || !single_term(a)) return false;
  std::string prefix;
  if (drop_minus(a)) {
    if (e.empty() || !is_number(e)) return false;
    prefix = "(-1)^" + e + "*";
  }
  QuotientSplit q;
  if (!full_quotient_split(a, q) || q.negative) return false;
  if (!real_powers::power_splits_over_quotient(q.numerator, q.denominator, e)) return false;
  std::string r = prefix + "((" + q.numerator + ")^" + e + "/(" + q.denominator + ")^" + e + ")";
  normalise(cx, r);
  record_change(cx, step_kind::minus_one_powers, {"We can rewrite ", p, " as ", r, "."}, whole, p,
                r, depth);
  p = r;
  return true;
}

// What a character is to may_restructure, read with one look-up: most
// characters are none of these.
enum RestructureClass : unsigned char { kPlain, kOpening, kClosing, kDivision, kSign };

struct RestructureClasses {
  RestructureClass of[256] = {};
  constexpr RestructureClasses() {
    for (unsigned char c : std::string_view("([{")) of[c] = kOpening;
    for (unsigned char c : std::string_view(")]}")) of[c] = kClosing;
    of[static_cast<unsigned char>('/')] = kDivision;
    of[static_cast<unsigned char>('+')] = kSign;
    of[static_cast<unsigned char>('-')] = kSign;
  }
};
constexpr RestructureClasses kRestructureClasses;

// Whether some term of text may be restructured: a term with two divisions
// at its own level (a/b/c), or a factor whose base is a bracket with a
// division at the bracket's own level and no sign there but a leading '-'
// (a single term: (a/b)/c, a/(b/c)). The terms of a
// sum end at its signs, so two divisions of one term stand in one bracket
// (or outside every bracket) with no "+" or "-" between them there; a base
// bracket stands where a factor begins, never behind a "^" (an exponent) or
// a letter or digit (a function's argument). A text whose brackets do not
// nest (each closed by its own kind) is never ruled out.
// passed_over tells, when there is none, whether a base bracket with a
// division was passed over (a sum, or a quotient with no division in its
// term): the scan then has terms to read and polls (a text without one it
// never read).
bool may_restructure(std::string_view text, bool& passed_over) {
  passed_over = false;
  struct Level {
    char open = 0;
    bool base = false;      // a "(" where a factor may begin
    bool division = false;  // a "/" at this level
    bool sign = false;      // a sign at this level, but a leading '-'
    int divisions = 0;      // "/" at this level since its last sign
    // A quotient bracket closed at this level since its last sign: a "/" of
    // the same term makes it one to restructure.
    bool quotient = false;
  };
  LevelStack<Level> levels;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const RestructureClass k = kRestructureClasses.of[static_cast<unsigned char>(c)];
    if (k == kPlain) continue;
    switch (k) {
      case kPlain: break;
      case kOpening: {
        const char before = i > 0 ? text[i - 1] : '\0';
        const bool behind_operand = before == '^' || (before >= '0' && before <= '9') ||
                                    (before >= 'a' && before <= 'z') ||
                                    (before >= 'A' && before <= 'Z');
        if (!levels.push({c, c == '(' && !behind_operand, false, false, 0, false})) return true;
        break;
      }
      case kClosing: {
        const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
        if (levels.size() < 2 || levels.top().open != open) return true;
        // A quotient bracket, a single term with a division, is
        // restructured only with a division of its own term: the one it
        // stands behind, or one before or after it.
        const bool quotient = levels.top().base && levels.top().division && !levels.top().sign;
        if (levels.top().base && levels.top().division) passed_over = true;
        levels.pop();
        if (quotient) {
          if (levels.top().divisions > 0) return true;
          levels.top().quotient = true;
        }
        break;
      }
      case kDivision:
        levels.top().division = true;
        if (++levels.top().divisions >= 2 || levels.top().quotient) return true;
        break;
      case kSign:
        // A '-' right behind the bracket that opened the level leads it.
        if (c != '-' || i == 0 || kRestructureClasses.of[static_cast<unsigned char>(text[i - 1])] != kOpening)
          levels.top().sign = true;
        levels.top().divisions = 0;
        levels.top().quotient = false;
        break;
    }
  }
  return levels.size() > 1;
}

// Whether the bracket that closes at close, read back to its own '(',
// holds a '/'. A bracket with no '(' of its own may hold anything.
bool bracket_holds_division(std::string_view expr, std::size_t close) {
  int level = 0;  // brackets closed inside on the way back
  for (std::size_t j = close; j-- > 0;) {
    const char c = expr[j];
    if (c == '/') return true;
    if (c == ')') ++level;
    if (c == '(' && level-- == 0) return false;
  }
  return true;
}

// Whether some factor of expr may be a power of a quotient in brackets,
// which distribute_power needs: its base is a bracket that closes right
// before its '^' and holds a '/'. The factor's base opens the factor, so
// read back from its ')' it ends at its own '('. Square brackets and braces
// count as levels for the factor's extent but not for its base's brackets,
// so a text with one and a ")^" may always hold such a power.
bool may_hold_power_of_quotient(std::string_view expr) {
  auto close = expr.find(")^");
  if (close == std::string_view::npos) return false;
  for (const char c : std::string_view("[]{}"))
    if (expr.find(c) != std::string_view::npos) return true;
  for (; close != std::string_view::npos; close = expr.find(")^", close + 1))
    if (bracket_holds_division(expr, close)) return true;
  return false;
}

// Whether the bracket that opens at open, right behind a '/', may be one of
// the bracket divisors cancel_in_term cancels against: it holds a single
// term (no sign at its own level but a leading '-') and its power may be
// 1 (it is not raised, or raised to what begins with a 1). A bracket that
// does not close may be anything.
bool may_be_bracket_divisor(std::string_view expr, std::size_t open) {
  int level = 0;  // brackets opened inside on the way
  for (std::size_t j = open + 1; j < expr.size(); ++j) {
    const char c = expr[j];
    if (c == '(') {
      ++level;
    } else if (c == ')') {
      if (level-- == 0)
        return j + 2 >= expr.size() || expr[j + 1] != '^' || expr[j + 2] == '1';
    } else if (level == 0 && (c == '+' || c == '-') && !(c == '-' && j == open + 1)) {
      return false;
    }
  }
  return true;
}

// Whether some term of expr may hold a bracket divisor to cancel against:
// a "/(" whose bracket may be one. The divisor's base is the bracket, read
// to its own ')'; square brackets and braces count as levels for the
// factor's extent and the sign test but not for the bracket, so a text with
// one may always hold one.
bool may_hold_bracket_divisor(std::string_view expr) {
  for (const char c : std::string_view("[]{}"))
    if (expr.find(c) != std::string_view::npos) return true;
  for (auto at = find_text(expr, "/("); at != std::string_view::npos;
       at = find_text(expr, "/(", at + 1))
    if (may_be_bracket_divisor(expr, at + 1)) return true;
  return false;
}

}  // namespace

bool restructure_quotients(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kRestructureGuard);
  if (!guard.ok()) return false;
  if (!holds_twice(expr, '/') || expr == cx.memos.restructure_quotients) return false;
  // Without a term to restructure the scan finds nothing (and the memo
  // notes the text as it does then).
  bool passed_over = false;
  if (!may_restructure(expr, passed_over)) {
    // A bracket that holds a sum is no quotient: the scan would have read
    // the terms and restructured none, polling as it went.
    if (passed_over) poll_as_scan_rewriting_none(cx, expr, '/');
    cx.memos.restructure_quotients = expr;
    return false;
  }
  const bool changed = occurrence_scan(
      cx, expr, "/", kTermBounds, AfterRewrite::Restart,
      [&](std::string& piece, const PieceHit&) { return restructure_term(cx, whole, depth, piece); });
  if (!changed) cx.memos.restructure_quotients = expr;
  return changed;
}

bool cancel_quotient_factors(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (find_text(expr, "/(") == std::string_view::npos || expr == cx.memos.cancel_quotient_factors)
    return false;
  // Without a bracket divisor no term has a bottom to cancel against: the
  // scan finds nothing (and the memo notes the text as it does then).
  if (!may_hold_bracket_divisor(expr)) {
    poll_as_scan_rewriting_none(cx, expr, '/');
    cx.memos.cancel_quotient_factors = expr;
    return false;
  }
  const bool changed = occurrence_scan(
      cx, expr, "/", kTermBounds, AfterRewrite::Restart,
      [&](std::string& piece, const PieceHit&) { return cancel_in_term(cx, whole, depth, piece); });
  if (!changed) cx.memos.cancel_quotient_factors = expr;
  return changed;
}

bool power_of_quotient(Context& cx, std::string& whole, int depth, std::string& expr,
                       std::string_view pattern) {
  if (expr.size() < 7) return false;
  if (pattern != "!" && find_text(expr, pattern) == std::string_view::npos) return false;
  if (!may_hold_power_of_quotient(expr)) {
    poll_as_scan_rewriting_none(cx, expr, '^');
    return false;
  }
  return occurrence_scan(
      cx, expr, "^", kFactorBounds, AfterRewrite::Behind,
      [&](std::string& piece, const PieceHit&) { return distribute_power(cx, whole, depth, piece); });
}

}  // namespace tangra
