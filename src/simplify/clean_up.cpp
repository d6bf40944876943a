// The arithmetic clean-up: a number divided by a number, a number divided
// into a bracketed product, two numbers multiplied, and the loop that runs
// these with the other arithmetic passes until nothing changes.
//
// Sections:
//   number helpers  - is_whole, snap_to_whole, number_gcd, number factors
//   dividing        - divide_numbers, divide_into_bracket
//   multiplying     - multiply_numbers
//   the loop        - clean_up_loop, clean_up
#include "simplify/clean_up.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/kept_text.h"
#include "core/text_find.h"
#include "numeric/evaluate.h"
#include "record/steps.h"
#include "simplify/combine_fractions.h"
#include "simplify/combine_terms.h"
#include "simplify/exact_values.h"
#include "simplify/expand.h"
#include "simplify/level_stack.h"
#include "simplify/logs.h"
#include "simplify/modulus_powers.h"
#include "simplify/scan.h"
#include "simplify/scan_roles.h"
#include "simplify/simplify.h"
#include "simplify/sort_order.h"

namespace tangra {

namespace {

constexpr int kCleanUpGuard = 7520;
constexpr int kCleanUpLoopGuard = 7200;
constexpr int kMultiplyGuard = 1760;

constexpr std::string_view kCleanUpTitle = "Clean up the arithmetic.";
constexpr std::string_view kCleanUpTemplate = "After some arithmetic, D1 is D2.";
constexpr std::string_view kDivisionByZero = "Warning: division by zero.";

// A common divisor must exceed this to be worth cancelling.
constexpr double kSmallestCancel = 1.001;
// Bounds of the snapping window of snap_to_whole.
constexpr double kSnapWindow = 0.01;
// Euclid on doubles converges in a few dozen rounds for any sensible pair;
// the bound only protects against values that are not numbers at all.
constexpr int kGcdRounds = 200;
// Relative difference up to which a written number still is the value.
constexpr double kExactTolerance = 1e-12;

}  // namespace

// ---- number helpers ---------------------------------------------------------------------

bool is_whole(double x) {
  if (!std::isfinite(x)) return false;
  const double f = x - std::trunc(x);
  return std::fabs(f) < kWholeTolerance || std::fabs(f - 1) < kWholeTolerance ||
         std::fabs(f + 1) < kWholeTolerance;
}

bool formats_exactly(double value) {
  if (!std::isfinite(value)) return false;
  // num_to_str writes a whole number below 2^53 digit for digit.
  if (std::fabs(value) < 0x1p53 && value == std::trunc(value)) return true;
  const double back = std::strtod(num_to_str(value).c_str(), nullptr);
  return std::fabs(back - value) <= kExactTolerance * std::fabs(value);
}

double snap_to_whole(double x) {
  double i = 0;
  const double f = std::modf(x, &i);
  if (std::fabs(f) > 1 - kSnapWindow) return f > 0 ? i + 1 : i - 1;
  if (std::fabs(f) < kSnapWindow) return i;
  return x;
}

double number_gcd(double x, double y) {
  double a = std::fmax(x, y);
  double b = std::fmin(x, y);
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(b) < kWholeTolerance) return a;
  for (int round = 0; round < kGcdRounds; ++round) {
    const double r = std::fmod(a, b);
    a = b;
    b = r;
    if (!(std::fabs(r) >= kWholeTolerance)) break;
  }
  return a;
}

bool number_behind(std::string_view text, std::string_view marks) {
  auto number_at = [&](std::size_t i) {
    return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.');
  };
  // One mark: a search for it (the library's), then a look behind each.
  if (marks.size() == 1) {
    for (std::size_t at = text.find(marks[0]); at != std::string_view::npos;
         at = text.find(marks[0], at + 1))
      if (number_at(at + 1)) return true;
    return false;
  }
  const CharSet set(marks);
  for (std::size_t i = 1; i < text.size(); ++i)
    if (scan_role(text[i]) == ScanRole::Number && set.has(text[i - 1])) return true;
  return false;
}

namespace {

// The numbers that may be number factors of one term: numerators (the
// first factor, or one behind a "*") and divisors (behind a "/"); and its
// bracketed divisors (a "(" behind a "/").
struct TermNumbers {
  int numerators = 0;
  int divisors = 0;
  int bracket_divisors = 0;
  // Bracketed divisors whose inside may hold a number to divide by: it
  // holds a number where a factor begins, at its own level, and no sign
  // there but a leading '-' (else it is no single term).
  int number_brackets = 0;
  // The numerators, and the divisors, that are whole numbers below 1000
  // written without a point or a leading 0 (divisors from 2 on) multiplied
  // together; whether some number is written otherwise, or a product grew
  // past 2^53.
  std::uint64_t numerator_product = 1;
  std::uint64_t divisor_product = 1;
  bool other_number = false;
};

// The value of a number written as a whole number from lowest to 999,
// without a point or a leading 0; 0 for any other.
std::uint64_t small_whole_value(std::string_view number, std::uint64_t lowest) {
  if (number.empty() || number.size() > 3 || number[0] == '0') return 0;
  std::uint64_t value = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value >= lowest ? value : 0;
}

// Multiplies product by number, when it is a small whole number from
// lowest on; else notes the other number.
void multiply_in(std::uint64_t& product, bool& other_number, std::string_view number,
                 std::uint64_t lowest) {
  constexpr std::uint64_t kLargest = std::uint64_t{1} << 53;
  const std::uint64_t value = small_whole_value(number, lowest);
  if (value == 0 || product > kLargest) {
    other_number = true;
    return;
  }
  product *= value;
}

// What stands right before a number that may be a numerator factor: the
// "*" of a factor, or what began the term.
constexpr CharSet kBeforeNumerator("*+-|,<=>\xF2\xF3([{");

// Whether some term of text holds numbers enough for enough(TermNumbers),
// counted per term: the factors of a term stand at its own level (brackets
// of all kinds counted alike, as the term scans count them) and between two
// of its signs there. Where the brackets match, a factor other than the
// first stands right behind its "*" or "/", and the first right behind
// what began the term (a sign, bar, comma, relation or opening bracket, or
// the start). A text whose brackets do not nest, each closed by its own
// kind, is never ruled out.
template <typename Enough>
bool term_with_numbers(std::string_view text, Enough enough) {
  struct Level {
    char open = 0;
    bool divisor = false;  // a "(" behind a "/"
    bool sign = false;     // a sign at this level, but a leading '-'
    TermNumbers numbers;
  };
  LevelStack<Level> levels;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const ScanRole role = scan_role(c);
    if (role != ScanRole::Number) {
      if (role == ScanRole::Open) {
        const bool divisor = c == '(' && i > 0 && text[i - 1] == '/';
        if (divisor) {
          ++levels.top().numbers.bracket_divisors;
          if (enough(levels.top().numbers)) return true;
        }
        if (!levels.push({c, divisor, false, {}})) return true;
      } else if (role == ScanRole::Close) {
        const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
        if (levels.size() < 2 || levels.top().open != open) return true;
        const Level closed = levels.top();
        levels.pop();
        if (closed.divisor && !closed.sign && closed.numbers.numerators > 0) {
          ++levels.top().numbers.number_brackets;
          if (enough(levels.top().numbers)) return true;
        }
      } else if (role == ScanRole::Sign) {
        // A '-' right behind the bracket that opened the level leads it.
        if (c != '-' || i == 0 || scan_role(text[i - 1]) != ScanRole::Open) levels.top().sign = true;
        levels.top().numbers = {};
      }
      ++i;
      continue;
    }
    const char before = i > 0 ? text[i - 1] : '+';
    const std::size_t first = i;
    while (i < text.size() && scan_role(text[i]) == ScanRole::Number) ++i;
    const std::string_view number = text.substr(first, i - first);
    TermNumbers& numbers = levels.top().numbers;
    if (before == '/') {
      ++numbers.divisors;
      multiply_in(numbers.divisor_product, numbers.other_number, number, 2);
    } else if (kBeforeNumerator.has(before)) {
      ++numbers.numerators;
      multiply_in(numbers.numerator_product, numbers.other_number, number, 1);
    }
    if (enough(numbers)) return true;
  }
  return levels.size() > 1;
}

// Whether a number (a digit or ".") follows some occurrence of pattern.
bool has_number_after(std::string_view text, std::string_view pattern) {
  for (std::size_t at = find_text(text, pattern); at != std::string_view::npos;
       at = find_text(text, pattern, at + 1)) {
    const std::size_t next = at + pattern.size();
    if (next < text.size() && ((text[next] >= '0' && text[next] <= '9') || text[next] == '.'))
      return true;
  }
  return false;
}

// The value of a number as written ("6", "2.5", ".5"); false when text is
// not a number.
bool number_text(std::string_view text, double& value) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.')
      return false;
  }
  if (!digit) return false;
  value = decimal_value(text);
  return true;
}

// Whether divide_pair, given the numbers n and d, would divide, cancel or
// warn of a division by zero: the tests it makes before it writes anything.
bool may_divide(double n, double d) {
  if (d == 0) return true;
  const double q = n / d;
  if (is_whole(q) && formats_exactly(q)) return true;
  return std::fabs(number_gcd(n, d)) > kSmallestCancel;
}

// Whether some term of text holds a number and a bracketed divisor whose
// number may_divide it, read as term_with_numbers reads a term: a number
// right behind kBeforeNumerator is one the term multiplies; a bracket right
// behind "/" divides the term it stands in, by a number standing in it, at
// its own level, right behind its "(" or a "*" (bracket_divisor_number takes
// the first such factor, with the power 1), when it holds one term: no sign
// at that level but a leading '-'. A text whose brackets do not nest, or
// with more numbers than are kept, is never ruled out.
bool term_may_divide_into_bracket(std::string_view text) {
  // A few numbers.
  struct Numbers {
    double value[4];
    std::size_t size = 0;
    bool full() const { return size == std::size(value); }
    void add(double v) { value[size++] = v; }
    const double* begin() const { return value; }
    const double* end() const { return value + size; }
  };
  struct Level {
    char open = 0;
    bool divides = false;  // a "(" right behind "/"
    std::size_t start = 0;  // where its inside starts
    bool one_term = true;   // no sign in it but a leading '-'
    Numbers numerators;    // of the term so far
    Numbers divisors;      // of the bracketed divisors of the term so far
    Numbers inside;        // the numbers a divisor bracket may divide by
  };
  LevelStack<Level> levels;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const ScanRole role = scan_role(c);
    if (role != ScanRole::Number) {
      if (role == ScanRole::Open) {
        const bool divides = c == '(' && i > 0 && text[i - 1] == '/';
        if (!levels.push({c, divides, i + 1, true, {}, {}, {}})) return true;
      } else if (role == ScanRole::Close) {
        const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
        if (levels.size() < 2 || levels.top().open != open) return true;
        const Level inner = levels.top();
        levels.pop();
        if (inner.divides && inner.one_term) {
          Level& outer = levels.top();
          for (double d : inner.inside) {
            for (double n : outer.numerators)
              if (may_divide(n, d)) return true;
            if (outer.divisors.full()) return true;
            outer.divisors.add(d);
          }
        }
      } else if (role == ScanRole::Sign) {
        Level& level = levels.top();
        level.numerators = {};
        level.divisors = {};
        if (c != '-' || i != level.start) level.one_term = false;
      }
      ++i;
      continue;
    }
    const char before = i > 0 ? text[i - 1] : '+';
    const std::size_t first = i;
    while (i < text.size() && scan_role(text[i]) == ScanRole::Number) ++i;
    double value = 0;
    if (!number_text(text.substr(first, i - first), value)) continue;
    Level& level = levels.top();
    if (level.divides && (before == '(' || before == '*')) {
      if (level.inside.full()) return true;
      level.inside.add(value);
    }
    if (kBeforeNumerator.has(before)) {
      for (double d : level.divisors)
        if (may_divide(value, d)) return true;
      if (level.numerators.full()) return true;
      level.numerators.add(value);
    }
  }
  return levels.size() > 1;
}

// A number factor of a term with its place: its base is a number and its
// exponent is exactly "1".
struct NumberFactor {
  std::string_view text;  // the number as written, viewed in the term
  double value = 0;
  int first = 0;     // first character of the number in the term
  int last = 0;      // last character
  int op_pos = 0;    // position of its "/" (or "*"), 0 when it has none
};

// Number factors of a term, viewing it: a rule reads them, and changes the
// term only when it is done with them.
// Room for four: a term rarely holds more numbers.
using NumberFactors = InPlaceList<NumberFactor, 4>;

bool as_number_factor(const PieceView& f, NumberFactor& out) {
  if (f.exponent != "1" || !number_text(f.base, out.value)) return false;
  out.text = f.base;
  out.first = f.body_start;
  out.last = f.piece_end;
  out.op_pos = f.body_start > f.op_end ? f.op_end : 0;
  return true;
}

// The term with the characters first..last replaced by text.
std::string splice(std::string_view term, int first, int last, std::string_view text) {
  std::string out(term.substr(0, static_cast<std::size_t>(first - 1)));
  out += text;
  out += term.substr(static_cast<std::size_t>(last));
  return out;
}

// ---- dividing ---------------------------------------------------------------------------

// Records the step of kind that rewrites the term T into next, located from
// the piece start.
void record_term_step(Context& cx, int kind, std::string_view sentence, std::string& whole,
                      const std::string& expr, int piece_start, const std::string& term,
                      const std::string& next, int depth) {
  record_change(cx, kind, {sentence}, whole, term, next, depth,
                piece_position_in_whole(whole, expr, piece_start));
}

// Divides the number factor n of term by the number factor d (which may stand
// inside a bracket of the term). On success term is rewritten and the step
// recorded; false when the division is not done.
bool divide_pair(Context& cx, std::string& whole, int depth, const std::string& expr,
                 const PieceHit& where, std::string& term, const NumberFactor& n,
                 const NumberFactor& d) {
  if (d.value == 0) {
    cx.channel->show_message(kDivisionByZero);
    return false;
  }
  const double q = n.value / d.value;
  std::string next;
  std::string sentence;
  int kind = step_kind::none;
  if (is_whole(q) && formats_exactly(q)) {
    const std::string quotient = num_to_str(q);
    // The divisor goes with its "/" when it has one; it lies behind n or in
    // front of it, so the later one is spliced first.
    const int d_first = d.op_pos != 0 && term[static_cast<std::size_t>(d.op_pos - 1)] == '/'
                            ? d.op_pos
                            : d.first;
    if (d.first > n.first) {
      next = splice(term, d_first, d.last, "");
      next = splice(next, n.first, n.last, quotient);
    } else {
      next = splice(term, n.first, n.last, quotient);
      next = splice(next, d_first, d.last, "");
    }
    kind = step_kind::divide_numbers;
    sentence = in_prefix(whole, term, "T",
                         "he " + std::string(n.text) + " divided by " + std::string(d.text) +
                             " is " + quotient + ".");
  } else {
    const double g = number_gcd(n.value, d.value);
    if (!(std::fabs(g) > kSmallestCancel)) return false;
    if (!formats_exactly(n.value / g) || !formats_exactly(d.value / g)) return false;
    const std::string top = num_to_str(n.value / g);
    const std::string bottom = num_to_str(d.value / g);
    if (d.first > n.first) {
      next = splice(term, d.first, d.last, bottom);
      next = splice(next, n.first, n.last, top);
    } else {
      next = splice(term, n.first, n.last, top);
      next = splice(next, d.first, d.last, bottom);
    }
    normalise(cx, next);
    kind = step_kind::cancel_number_factor;
    sentence = in_prefix(whole, term, "W",
                         "e can cancel the top and bottom by " + num_to_str(g) + " to give " +
                             next + ".");
  }
  normalise(cx, next);
  record_term_step(cx, kind, sentence, whole, expr, where.start, term, next, depth);
  term = next;
  return true;
}

// The first numerator candidates of a term, at most count of them: its
// number factors with operator "*" (the first factor of a term counts as "*").
NumberFactors numerator_numbers(std::string_view term, std::size_t count) {
  NumberFactors out;
  int pos = 1;
  PieceView f;
  while (out.size() < count && next_piece(term, pos, '*', f)) {
    NumberFactor n;
    if (f.op != "/" && as_number_factor(f, n)) out.push_back(n);
  }
  return out;
}

// A number divisor written directly: "/" followed by a number.
bool number_divisor(const PieceView& f, NumberFactor& out) {
  return f.op == "/" && as_number_factor(f, out);
}

// A number standing as a multiplier inside a bracketed divisor: /(3*x) gives
// the 3. The number must multiply the rest of the bracket (a number divided
// into the bracket, as in /(x/3), would multiply the term instead), so a
// number written behind a "/" never qualifies.
bool bracket_divisor_number(const PieceView& f, NumberFactor& out) {
  if (f.op != "/" || f.exponent != "1" || f.base.size() < 2 || f.base[0] != '(') return false;
  if (!enclosed_in_brackets(f.base)) return false;
  const std::string_view inside = f.base.substr(1, f.base.size() - 2);
  if (!single_term(inside)) return false;
  int pos = 1;
  PieceView g;
  while (next_piece(inside, pos, '*', g)) {
    double value = 0;
    if (!number_text(g.base, value) || !is_number(g.exponent)) continue;
    // The 1 of /(-1) carries the bracket's sign: dividing by it alone would
    // lose the sign (3/(-1)*b became 3/b).
    if (g.exponent != "1" || g.op == "/" || g.op == "-" || g.op == "+") return false;
    if (g.base == "1" && g.piece_end < static_cast<int>(inside.size()) &&
        inside[static_cast<std::size_t>(g.piece_end)] == '/')
      return false;
    if (!as_number_factor(g, out)) return false;
    // Positions inside the bracket become positions in the term: the
    // bracket's "(" stands at f.body_start.
    out.first += f.body_start;
    out.last += f.body_start;
    out.op_pos = 0;
    return true;
  }
  return false;
}

// The numerator candidates of a term and the divisors divisor_of takes
// among its factors "/", in one reading of its factors.
using DivisorOf = bool (*)(const PieceView&, NumberFactor&);

void read_number_factors(std::string_view term, DivisorOf divisor_of, NumberFactors& numerators,
                         NumberFactors& divisors) {
  int pos = 1;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    NumberFactor n;
    if (f.op == "/") {
      if (divisor_of(f, n)) divisors.push_back(n);
    } else if (as_number_factor(f, n)) {
      numerators.push_back(n);
    }
  }
}

// The term a scan's rule last left alone. The scans go on one character
// after each occurrence of their pattern, so a term that holds it several
// times comes back once for each; a rule whose answer depends on the term's
// text alone, and that showed no message when it left the term, knows that
// answer already.
class TermLeftAlone {
 public:
  bool again(std::string_view term) const { return known_ && term == text_; }
  void note(std::string_view term) {
    known_ = true;
    text_.assign(term);
  }

 private:
  bool known_ = false;
  std::string text_;
};

// Whether dividing by one of the divisors shows the division-by-zero message.
bool zero_divisor(const NumberFactors& divisors) {
  for (const NumberFactor& d : divisors)
    if (d.value == 0) return true;
  return false;
}

// Tries every numerator number against every divisor in turn.
bool divide_some_pair(Context& cx, std::string& whole, int depth, const std::string& expr,
                      const PieceHit& where, std::string& term,
                      const NumberFactors& numerators, const NumberFactors& divisors) {
  for (const NumberFactor& n : numerators)
    for (const NumberFactor& d : divisors)
      if (divide_pair(cx, whole, depth, expr, where, term, n, d)) return true;
  return false;
}

// Divides a number of a term by one of the divisors that divisor_of takes
// among its factors, at the first "/" where one pair divides. A scan meets a
// term once for each "/" it holds: a term left alone is not read again,
// unless a divisor is 0, whose warning each "/" gives.
bool divide_terms(Context& cx, std::string& whole, int depth, std::string& expr,
                  DivisorOf divisor_of) {
  TermLeftAlone left_alone;
  auto rule = [&](std::string& term, const PieceHit& where) {
    if (left_alone.again(term)) return false;
    if (!single_term(term)) {
      left_alone.note(term);
      return false;
    }
    NumberFactors numerators, divisors;
    read_number_factors(term, divisor_of, numerators, divisors);
    if (divide_some_pair(cx, whole, depth, expr, where, term, numerators, divisors)) return true;
    if (!zero_divisor(divisors)) left_alone.note(term);
    return false;
  };
  return occurrence_scan(cx, expr, "/", kTermBounds, AfterRewrite::Restart, rule);
}

// A number divisor stands right behind its "/", and a number to divide
// stands in the same term.
bool may_divide_numbers(std::string_view expr) {
  return expr.size() > 2 && number_behind(expr, "/");
}

// The number multiplies the rest of the bracket: it is the bracket's first
// factor, right behind "/(", or stands behind its "*" (or behind a bar,
// comma, relation or closing bracket that ended the factor before it).
bool may_divide_into_bracket(std::string_view expr) {
  return find_text(expr, "/(") != std::string_view::npos &&
         (has_number_after(expr, "/(") || number_behind(expr, "*|,<=>\xF2\xF3)]}"));
}

// What a division rule's look at the terms of a text saw: a term holding a
// pair its scan would look at, and a term in which such a pair may divide.
struct DivisionSeen {
  bool pair = false;
  bool may_divide = false;
};

// divide_numbers' pairs: a number over a number. Whole numbers n and d
// below 1000 with no common divisor, d from 2 on, are left as they stand:
// n/d lies 0.001 or more from a whole number and their common divisor is
// 1. A term in which every numerator has none with every divisor (the
// products have none) is left alone.
void see_number_pairs(const TermNumbers& n, DivisionSeen& seen) {
  if (n.numerators == 0 || n.divisors == 0) return;
  seen.pair = true;
  if (n.other_number || std::gcd(n.numerator_product, n.divisor_product) != 1)
    seen.may_divide = true;
}

// divide_into_bracket's pairs: a number over a bracket. The bracket holds
// a single term (single_term: no sign at its level but a leading '-') with
// a number factor, or no pair divides.
void see_bracket_pairs(const TermNumbers& n, DivisionSeen& seen) {
  if (n.numerators == 0 || n.bracket_divisors == 0) return;
  seen.pair = true;
  if (n.number_brackets > 0) seen.may_divide = true;
}

// The look a rule may take at a text its pairs may divide in, before its
// scan: false when the scan would divide no pair.
using FurtherLook = bool (*)(std::string_view);

// The rule's scan when the look saw a pair that may divide, or could not
// read the text through (read_through false), unless a further look (when
// there is one) tells that no pair divides; else the polls the scan would
// have made when it saw a pair, or nothing.
bool divide_as_seen(Context& cx, std::string& whole, int depth, std::string& expr,
                    const DivisionSeen& seen, bool read_through, DivisorOf divisor_of,
                    FurtherLook further) {
  if (!read_through || seen.may_divide) {
    if (further == nullptr || further(expr)) return divide_terms(cx, whole, depth, expr, divisor_of);
    poll_as_scan_rewriting_none(cx, expr, '/');
    return false;
  }
  if (seen.pair) poll_as_scan_rewriting_none(cx, expr, '/');
  return false;
}

bool divide_numbers_looked_at(Context& cx, std::string& whole, int depth, std::string& expr) {
  DivisionSeen seen;
  const bool read_through = !term_with_numbers(expr, [&seen](const TermNumbers& n) {
    see_number_pairs(n, seen);
    return seen.may_divide;
  });
  return divide_as_seen(cx, whole, depth, expr, seen, read_through, number_divisor, nullptr);
}

bool divide_into_bracket_looked_at(Context& cx, std::string& whole, int depth,
                                   std::string& expr) {
  DivisionSeen seen;
  const bool read_through = !term_with_numbers(expr, [&seen](const TermNumbers& n) {
    see_bracket_pairs(n, seen);
    return seen.may_divide;
  });
  // Nor when its numbers do not divide the term's (3/(2*x)).
  return divide_as_seen(cx, whole, depth, expr, seen, read_through, bracket_divisor_number,
                        term_may_divide_into_bracket);
}

}  // namespace

bool divide_numbers(Context& cx, std::string& whole, int depth, std::string& expr) {
  return may_divide_numbers(expr) && divide_numbers_looked_at(cx, whole, depth, expr);
}

bool divide_into_bracket(Context& cx, std::string& whole, int depth, std::string& expr) {
  return may_divide_into_bracket(expr) && divide_into_bracket_looked_at(cx, whole, depth, expr);
}

// divide_numbers, then divide_into_bracket: when both may divide, one look
// at the terms serves both, unless the first changes the text.
void division_rules(Context& cx, std::string& whole, int depth, std::string& expr) {
  const bool numbers = may_divide_numbers(expr);
  const bool brackets = may_divide_into_bracket(expr);
  if (!numbers || !brackets) {
    if (numbers) divide_numbers_looked_at(cx, whole, depth, expr);
    if (brackets) divide_into_bracket_looked_at(cx, whole, depth, expr);
    return;
  }
  DivisionSeen by_number, by_bracket;
  const bool read_through = !term_with_numbers(expr, [&](const TermNumbers& n) {
    see_number_pairs(n, by_number);
    see_bracket_pairs(n, by_bracket);
    return by_number.may_divide && by_bracket.may_divide;
  });
  if (divide_as_seen(cx, whole, depth, expr, by_number, read_through, number_divisor, nullptr)) {
    divide_into_bracket(cx, whole, depth, expr);
    return;
  }
  divide_as_seen(cx, whole, depth, expr, by_bracket, read_through, bracket_divisor_number,
                 term_may_divide_into_bracket);
}

// ---- multiplying ------------------------------------------------------------------------

namespace {

bool followed_by_slash(std::string_view term, const NumberFactor& n) {
  return n.last < static_cast<int>(term.size()) && term[static_cast<std::size_t>(n.last)] == '/';
}

// multiply_numbers, told whether the brackets of expr match by
// matched() when it asks.
template <typename Matched>
bool multiply_numbers_in(Context& cx, std::string& whole, int depth, std::string& expr,
                         Matched matched) {
  DepthGuard guard(cx, kMultiplyGuard);
  if (!guard.ok()) return false;
  if (expr.size() <= 2) return false;
  // Where the brackets match, every factor of a term but the first stands
  // right behind its "*" or "/": with no number behind a "*" there are no
  // two numbers to multiply.
  if (!number_behind(expr, "*") && matched()) return false;
  // And the two numbers stand in one term.
  if (!term_with_numbers(expr, [](const TermNumbers& n) { return n.numerators > 1; }))
    return false;
  auto multiply_pair = [&](std::string& term, const PieceHit& where) {
    if (!single_term(term)) return false;
    const NumberFactors numbers = numerator_numbers(term, 2);
    if (numbers.size() < 2) return false;
    const NumberFactor& p = numbers[0];
    const NumberFactor& q = numbers[1];
    // 1/x*1/y keeps its ones: they are the numerators of two fractions.
    if (p.text == "1" && q.text == "1" && followed_by_slash(term, p) && followed_by_slash(term, q))
      return false;
    if (!formats_exactly(p.value * q.value)) return false;
    const std::string product = num_to_str(p.value * q.value);
    std::string next = splice(term, q.first, q.last, "");
    next = splice(next, p.first, p.last, product);
    normalise(cx, next);
    record_term_step(
        cx, step_kind::multiply_numbers,
        in_prefix(whole, term, "T",
                  "he " + std::string(p.text) + " times " + std::string(q.text) + " is " + product +
                      "."),
        whole, expr, where.start, term, next, depth);
    term = next;
    return true;
  };
  TermLeftAlone left_alone;
  auto rule = [&](std::string& term, const PieceHit& where) {
    if (left_alone.again(term)) return false;
    if (multiply_pair(term, where)) return true;
    left_alone.note(term);
    return false;
  };
  return occurrence_scan(cx, expr, "*", kTermBounds, AfterRewrite::SamePiece, rule);
}

}  // namespace

bool multiply_numbers(Context& cx, std::string& whole, int depth, std::string& expr) {
  return multiply_numbers_in(cx, whole, depth, expr, [&] { return brackets_match(expr); });
}

// ---- the loop ---------------------------------------------------------------------------

namespace {

void clean_up_sweep(Context& cx, std::string& whole, int depth, std::string& expr) {
  modulus_rules(cx, whole, depth, expr);
  expand_minus(cx, whole, depth, expr);
  powers_of_one(cx, whole, depth, expr);
  division_rules(cx, whole, depth, expr);
  // The two read the same text unless the first changes it: one look at
  // its brackets and number terms serves both.
  const NumberTermsLook look = look_at_number_terms(expr);
  if (multiply_numbers_in(cx, whole, depth, expr, [&] { return look.brackets_match; }))
    combine_number_terms(cx, whole, depth, expr);
  else
    combine_number_terms_by_look(cx, whole, depth, expr, look);
  exact_function_values(cx, whole, depth, expr);
  zero_rules(cx, whole, depth, expr);
  drop_modulus(cx, whole, depth, expr);
  combine_fractions(cx, whole, depth, expr, true, false);
}

// Whether clean_up_loop sweeps expr at all: a text of two characters or
// fewer has no arithmetic, and the text the loop last left as it was is
// left alone again.
bool worth_sweeping(const Context& cx, const std::string& expr) {
  return expr.size() > 2 && expr != cx.memos.clean_up_loop;
}

// The loop of clean_up_loop on expr, which held before when it began.
bool sweep_until_settled(Context& cx, std::string& whole, int depth, std::string& expr,
                         std::string_view before) {
  const bool had_constant = last_char(expr) == 'C';
  if (had_constant) expr.erase(expr.size() - 2);
  if (expr.find('*') != std::string::npos && find_text(expr, "1/") != std::string_view::npos)
    sort_usual_order(cx, whole, depth, expr);
  // Sweeps repeat while they change expr; an expression that comes back
  // after a sweep would cycle, so the loop stops there. last is the text
  // the sweep began with, earlier those the sweeps before it began with.
  KeptText last(expr);
  std::vector<KeptText> earlier;
  for (;;) {
    clean_up_sweep(cx, whole, depth, expr);
    if (expr == last) break;
    if (std::find(earlier.begin(), earlier.end(), expr) != earlier.end()) break;
    earlier.push_back(last);
    last.assign(expr);
  }
  if (had_constant) expr += "+C";
  if (expr != before) {
    sort_usual_order(cx, whole, depth, expr);
    return true;
  }
  cx.memos.clean_up_loop = expr;
  return false;
}

}  // namespace

bool clean_up_loop(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kCleanUpLoopGuard);
  if (!guard.ok() || !worth_sweeping(cx, expr)) return false;
  const KeptText before(expr);
  return sweep_until_settled(cx, whole, depth, expr, before);
}

bool clean_up(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kCleanUpGuard);
  if (!guard.ok()) return false;
  // clean_up_loop one depth deeper, with its budget held for the loop
  // alone, as a call of it would: the texts before are kept for the
  // summary only for a text the loop sweeps, and the part serves the loop
  // as its own.
  PassStart start;
  {
    DepthGuard loop_guard(cx, kCleanUpLoopGuard);
    if (!loop_guard.ok() || !worth_sweeping(cx, expr)) return false;
    start = begin_pass(cx, whole, expr);
    if (!sweep_until_settled(cx, whole, depth + 1, expr, start.part)) return false;
  }
  close_pass(cx, start, whole, expr, depth, kCleanUpTitle, kCleanUpTemplate);
  return true;
}

}  // namespace tangra
