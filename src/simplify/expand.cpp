// Expanding: powers of bracketed sums written as products, brackets after a
// minus sign, products of brackets multiplied out, and quotients split over
// the terms of their numerator. Each rule builds its replacement and its
// sentence side by side and records the step; each pass closes its work
// with a summary step.
//
// Sections:
//   helpers            - splicing, the bracket factor of a term, recording
//   powers             - power_to_product, expand_powers
//   minus brackets     - minus_bracket, expand_minus
//   products           - multiply_term, multiply_out
//   quotients          - expand_quot2, expand_quotients
#include "simplify/expand.h"

#include <algorithm>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "core/text_find.h"
#include "core/top_level_scan.h"
#include "record/record_rewrite.h"
#include "record/steps.h"
#include "simplify/simplify.h"

namespace tangra {

namespace {


// Recursion thresholds of the two passes that call themselves or the
// simplifier, which may call them again.
constexpr int kMultiplyOutGuard = 2400;
constexpr int kExpandQuotientsGuard = 2400;

// A rewrite loop visits every piece of a 159-character text at most a few
// times; the bound protects against a rule that keeps undoing itself.
constexpr int kMaxRounds = 2 * kMaxExprLen;

constexpr std::string_view kSinglePowers = "23456789";

// A trial expansion that would leave fewer free steps than this gives up
// (and takes its steps back) rather than abandon the solve with "Too many
// steps": the simplifier that follows it needs room too.
constexpr int kStepsToSpare = 24;

bool steps_running_out(const Context& cx) { return cx.record.current + kStepsToSpare >= kMaxSteps; }

// Whether whole, with part (a piece of it) grown into new_part, would still
// fit an expression buffer. A trial on a piece that would make the whole
// outgrow its buffer is not made; the piece itself raises its own error.
bool whole_still_fits(const std::string& whole, const std::string& part,
                      const std::string& new_part) {
  const std::size_t rest = whole.size() > part.size() ? whole.size() - part.size() : 0;
  return rest + new_part.size() + 2 <= static_cast<std::size_t>(kMaxExprLen);
}

// ---- helpers ---------------------------------------------------------------------------

// Whether text holds a bracket multiplied by a neighbour: ")*" or "*(".
// One pass over the '*' (each is looked at beside its two neighbours)
// instead of one search for each pattern.
bool holds_bracket_product(std::string_view text) {
  for (std::size_t at = text.find('*'); at != std::string_view::npos; at = text.find('*', at + 1)) {
    if ((at > 0 && text[at - 1] == ')') || (at + 1 < text.size() && text[at + 1] == '('))
      return true;
  }
  return false;
}

// text with the characters from start to end (1-based, inclusive) replaced
// by "(" + piece + ")".
std::string splice_bracketed(std::string_view text, int start, int end, std::string_view piece) {
  std::string out(text.substr(0, static_cast<std::size_t>(start - 1)));
  out += '(';
  out += piece;
  out += ')';
  if (end < static_cast<int>(text.size())) out += text.substr(static_cast<std::size_t>(end));
  return out;
}

// Whether the top level of text (what top_level keeps of it) is exactly want.
// Read as visit_top_level reads it (a leading '-' skipped, the brackets and
// what they hold left out), but only up to the first character that differs:
// most texts differ at their first.
bool top_level_is(std::string_view text, std::string_view want) {
  constexpr unsigned kBrackets = TopLevelRoles::kOpen | TopLevelRoles::kClose;
  std::size_t n = 0;
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    level += kTopLevelRoles.step[u];
    if (level != 0 || (kTopLevelRoles.of[u] & kBrackets) != 0) continue;
    if (n == want.size() || want[n] != text[i]) return false;
    ++n;
  }
  return n == want.size();
}

char char_at(std::string_view text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return '\0';
  return text[static_cast<std::size_t>(pos - 1)];
}

// The body of a term from the term iterator (without its sign), as a view
// into text: the characters copy_part would copy.
std::string_view piece_body(std::string_view text, const PiecePlace& p) {
  const int n = p.piece_end - p.body_start + 1;
  const int pos = p.body_start < 1 ? 1 : p.body_start;
  if (n <= 0 || pos > static_cast<int>(text.size())) return {};
  return text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
}

// A term of a sum with its sign; body views the text the sum was read from,
// which must outlive it.
struct SignedTerm {
  bool minus = false;
  std::string_view body;
};

using SignedTerms = InPlaceList<SignedTerm, kUsualPieces>;

SignedTerms terms_of(std::string_view text) {
  SignedTerms out;
  int pos = 1;
  PieceView p;
  while (next_piece(text, pos, '+', p)) {
    const std::string_view body = piece_body(text, p);
    if (body.empty()) continue;
    out.push_back({p.op == "-", body});
  }
  return out;
}

// The terms with their signs changed, as one text: "x-1" gives "-x+1".
std::string with_changed_signs(const SignedTerms& terms) {
  std::string out;
  for (const SignedTerm& t : terms) {
    out += t.minus ? '+' : '-';
    out += t.body;
  }
  return out;
}

// A term split at its bracket factor: the first multiplied factor that is
// one bracketed group holding a sum.
struct BracketSplit {
  bool negative = false;  // the term begins with "-"
  std::string before;     // factors in front of the bracket, joined with their operators
  std::string bracket;    // the bracket factor, brackets included
  std::string inside;     // its inside
  std::string after;      // factors behind it, each preceded by its operator
  bool after_divides = false;  // some factor behind it is a divisor
};

// Appends a factor as written without its operator: base, and "^" + its
// exponent unless that is 1 (join_power).
void append_factor(std::string& out, const PieceView& f) {
  out += f.base;
  if (f.exponent == "1") return;
  out += '^';
  out += f.exponent;
}

// Whether base is one bracketed group holding a sum; inside is then its inside.
bool bracketed_sum(std::string_view base, std::string_view& inside) {
  if (!enclosed_in_brackets(base)) return false;
  inside = base.substr(1, base.size() - 2);
  return !single_term(inside);
}

bool split_at_bracket_factor(std::string_view term, BracketSplit& out) {
  out = BracketSplit{};
  bool found = false;
  int pos = 1;
  PieceView f;
  bool first = true;
  while (next_piece(term, pos, '*', f)) {
    if (first && f.op == "-") out.negative = true;
    std::string_view inside;
    const bool is_bracket_sum =
        !found && f.op != "/" && f.exponent == "1" && bracketed_sum(f.base, inside);
    if (is_bracket_sum) {
      found = true;
      out.bracket = f.text();
      out.inside = inside;
    } else if (!found) {
      if (!first) out.before += (f.op == "/" ? "/" : "*");
      append_factor(out.before, f);
    } else {
      out.after += (f.op == "/" ? "/" : "*");
      append_factor(out.after, f);
      if (f.op == "/") out.after_divides = true;
    }
    first = false;
  }
  return found;
}

// Appends one term of a multiplied-out bracket: its sign, lead, the bracket's
// term in brackets, then the factors behind the bracket.
void append_product_term(std::string& sum, bool minus, std::string_view lead, std::string_view body,
                         std::string_view after) {
  sum += minus ? '-' : '+';
  sum += lead;
  sum += '(';
  sum += body;
  sum += ')';
  sum += after;
}

// The factors other than the bracket written as one multiplier.
std::string other_factors(const BracketSplit& s) {
  std::string m = s.before + s.after;
  if (!m.empty() && m[0] == '*') m.erase(0, 1);
  if (!m.empty() && m[0] == '/') m.insert(0, "1");
  if (s.negative) m.insert(0, "-");
  return m;
}

}  // namespace

// ---- powers ------------------------------------------------------------------------------

bool power_to_product(Context& cx, std::string& whole, int depth, const std::string& factor,
                      std::string& part, int limit) {
  if (factor.size() < 3 || factor[factor.size() - 2] != '^') return false;
  const char digit = factor.back();
  if (kSinglePowers.find(digit) == std::string_view::npos) return false;
  std::string inside = factor.substr(0, factor.size() - 2);
  if (!strip_brackets(inside)) return false;
  const int terms = count_terms(inside);
  const int n = digit - '0';
  if (terms <= 1 || terms * n > limit) return false;

  std::string product = "(";
  for (int i = 0; i < n; ++i) {
    if (i > 0) product += '*';
    product += '(';
    product += inside;
    product += ')';
  }
  product += ')';
  check_fits(cx, product.size(), err::power_product_too_long);
  check_fits(cx, part.size() - factor.size() + product.size(), err::power_product_part_too_long);

  std::string new_part;
  if (!substitute_once(cx, 1, new_part, factor, product, part)) return false;
  if (!whole_still_fits(whole, part, new_part)) return false;
  std::string shown = product;
  normalise(cx, shown);
  if (!record_rewrite(cx, step_kind::power_to_product,
                      {factor, " is just a shorter way of writing ", shown, "."}, whole, part,
                      new_part, depth))
    return false;
  part = new_part;
  return true;
}

bool expand_powers(Context& cx, std::string& whole, int depth, std::string& part, int limit) {
  if (find_plain(part, ")^") == 0) return false;
  const KeptText part_before(part);
  bool changed = false;
  int from = 1;
  PieceHit hit;  // its piece keeps its storage from round to round
  for (int round = 0; round < kMaxRounds; ++round) {
    if (steps_running_out(cx)) break;
    find_piece(cx, part, "^", kFactorBounds | kTermBounds, from, hit);
    if (hit.hit == 0 || hit.end < hit.start) break;
    const char after = char_at(part, hit.end + 1);
    const bool ends_factor = after == '\0' || std::string_view("+-*/)").find(after) != std::string_view::npos;
    if (ends_factor && power_to_product(cx, whole, depth + 1, hit.piece, part, limit)) {
      changed = true;
      from = hit.start;
    } else {
      from = hit.hit + 1;
    }
    if (from > static_cast<int>(part.size())) break;
  }
  if (!changed) return false;
  normalise(cx, part);
  std::string d1, d2;
  expression_difference(cx, part_before, part, d1, d2);
  record_summary(cx, {d1, " is ", d2}, whole, depth);
  return true;
}

// ---- minus brackets ----------------------------------------------------------------------

bool minus_bracket(Context& cx, std::string& whole, int depth, const std::string& inside) {
  const SignedTerms terms = terms_of(inside);
  if (terms.size() <= 1) return false;
  const std::string changed_signs = with_changed_signs(terms);
  check_fits(cx, changed_signs.size(), err::expand_minus_too_long);
  const std::string group = "-(" + inside + ")";
  const std::initializer_list<std::string_view> sentence = {
      "The minus sign outside the bracket in ", group,
      " means that when we remove the bracket, we have to ", "change the sign of each term of ",
      inside, ". Changing the signs gives us ", changed_signs, "."};
  if (sentence_length(sentence) > static_cast<std::size_t>(kMaxDescripLen)) return false;
  std::string neu = changed_signs;
  return record_term_change(cx, step_kind::minus_bracket, sentence, whole, group, neu, depth);
}

namespace {

// In part, the group "-(" + inside + ")" becomes the terms with changed
// signs, wherever it ends the text or is followed by "+", "-" or ")".
void replace_minus_group(Context& cx, std::string& part, const std::string& inside) {
  const std::string group = "-(" + inside + ")";
  if (find_plain(part, group) == 0) internal_error(cx, err::expand_minus_group);
  const std::string changed_signs = with_changed_signs(terms_of(inside));
  const std::string repl =
      changed_signs[0] == '-' ? changed_signs : "+(" + changed_signs + ")";
  std::string result = part;
  if (result.size() >= group.size() &&
      result.compare(result.size() - group.size(), group.size(), group) == 0) {
    result = result.substr(0, result.size() - group.size()) + repl;
    check_fits(cx, result.size(), err::expand_minus_too_long);
  }
  for (const char* tail : {"+", "-", ")"}) {
    const std::string find = group + tail;
    std::size_t at = result.find(find);
    while (at != std::string::npos) {
      result.replace(at, find.size(), repl + tail);
      check_fits(cx, result.size(), err::expand_minus_too_long);
      at = result.find(find, at + repl.size());
    }
  }
  normalise(cx, result);
  part = std::move(result);
}

}  // namespace

bool expand_minus(Context& cx, std::string& whole, int depth, std::string& part) {
  // Asked of every text the clean-up sweep reads, nearly always in vain:
  // the inline search, without find_plain's call and position checks.
  if (find_text(part, "-(") == std::string_view::npos) return false;
  const PassStart start = begin_pass(cx, whole, part);
  const std::string_view part_before = start.part;
  int from = 1;
  PieceHit hit;  // its piece keeps its storage from round to round
  for (int round = 0; round < kMaxRounds; ++round) {
    find_piece(cx, part, "-(", kBracketBounds | kSkipPattern, from, hit);
    if (hit.hit == 0) break;
    const char after = char_at(part, hit.end + 2);
    const bool ends_term = after == '\0' || after == '+' || after == '-' || after == ')';
    const std::string inside = hit.end >= hit.start ? hit.piece : std::string();
    if (ends_term && !inside.empty() && minus_bracket(cx, whole, depth + 1, inside)) {
      replace_minus_group(cx, part, inside);
      from = hit.hit > 2 ? hit.hit - 2 : 1;
    } else {
      from = hit.hit;
    }
    if (from > static_cast<int>(part.size())) break;
  }
  if (part == part_before) {
    take_back(cx, start, whole, part);
    return false;
  }
  std::string d1, d2;
  expression_difference(cx, part_before, part, d1, d2);
  record_summary(cx, {"After removing brackets, ", d1, " is ", d2, "."}, whole, depth);
  return true;
}

// ---- products ------------------------------------------------------------------------------

namespace {

// Whether term is a product with a bracketed sum to multiply out by its
// other factors; s is then the term split at that bracket. Reads the text
// of term alone.
bool bracket_to_multiply(std::string_view term, BracketSplit& s) {
  if (!single_term(term)) return false;
  if (!holds_bracket_product(term)) return false;
  if (!split_at_bracket_factor(term, s)) return false;
  return !s.before.empty() || !s.after.empty();
}

// multiply_term for a term that bracket_to_multiply has split into s.
bool multiply_split_term(Context& cx, std::string& whole, int depth, std::string& term,
                         const BracketSplit& s, std::string& part) {
  const std::string lead = s.before.empty() ? "" : s.before + "*";
  std::string sum;
  for (const SignedTerm& t : terms_of(s.inside)) {
    const bool minus = t.minus != s.negative;
    append_product_term(sum, minus, lead, t.body, s.after);
    check_fits(cx, sum.size(), err::multiply_out_too_long);
  }
  normalise(cx, sum);
  std::string product = sum;
  bracket_wrap(product);
  check_fits(cx, product.size(), err::multiply_out_too_long);

  const int at = find_plain(part, term);
  if (at == 0) return false;
  std::string new_part = splice_bracketed(part, at, at + static_cast<int>(term.size()) - 1, sum);
  check_fits(cx, new_part.size(), err::multiply_out_too_long);
  if (!whole_still_fits(whole, part, new_part)) return false;
  normalise(cx, new_part);
  const std::string multiplier = other_factors(s);
  if (!record_rewrite(cx, step_kind::multiply_term,
                      {"To expand ", term, " we have to multiply each term of ", s.inside,
                       " through by ", multiplier, ". This gives us ", new_part, "."},
                      whole, part, new_part, depth))
    return false;
  term = sum;
  return true;
}

}  // namespace

bool multiply_term(Context& cx, std::string& whole, int depth, std::string& term,
                   std::string& part) {
  BracketSplit s;
  return bracket_to_multiply(term, s) && multiply_split_term(cx, whole, depth, term, s, part);
}

namespace {

// Ends multiply_out and expand_quotients: a change is simplified and kept
// with the summary lead + D1 + middle + D2 + "." when the whole expression
// changed; otherwise every step is taken back and, unless the trial gave up
// for lack of steps, the input goes into the pass's memo.
bool close_expansion(Context& cx, const PassStart& start, std::string& whole, int depth,
                     std::string& part, bool changed, bool out_of_steps, std::string& memo,
                     std::string_view lead, std::string_view middle) {
  if (changed && !out_of_steps) {
    normalise(cx, part);
    simplify(cx, whole, depth + 1, part);
  }
  if (!changed || out_of_steps || whole == start.whole) {
    take_back(cx, start, whole, part);
    if (!out_of_steps) memo = part;
    return false;
  }
  std::string d1, d2;
  expression_difference(cx, start.part, part, d1, d2);
  record_summary(cx, {lead, d1, middle, d2, "."}, whole, depth);
  return true;
}

// The terms a multiplying-out has found no bracket to multiply out in,
// kept through its calls on the terms inside it. Its search comes back to
// a term once for each of its '*' and the inner calls meet the same terms;
// whether a term has a bracket to multiply out depends on its text alone.
struct TermsLeftAlone {
  std::vector<std::string> texts;
  bool holds(std::string_view term) const {
    return std::find(texts.begin(), texts.end(), term) != texts.end();
  }
};

bool multiply_out_keeping(Context& cx, std::string& whole, int depth, std::string& part,
                          TermsLeftAlone& left_alone) {
  DepthGuard guard(cx, kMultiplyOutGuard);
  if (!guard.ok()) return false;
  if (!holds_bracket_product(part)) return false;
  if (part == cx.memos.multiply_out) return false;
  const PassStart start = begin_pass(cx, whole, part);
  bool changed = false;
  int from = 1;
  bool out_of_steps = false;
  // The hit keeps its storage from one term to the next.
  PieceHit hit;
  for (int round = 0; round < kMaxRounds; ++round) {
    if (steps_running_out(cx)) {
      out_of_steps = true;
      break;
    }
    find_piece(cx, part, "*", kTermBounds, from, hit);
    if (hit.hit == 0 || hit.end < hit.start) break;
    bool done = false;
    if (!top_level_is(hit.piece, "*") && hit.piece != part) {
      std::string inner = hit.piece;
      if (multiply_out_keeping(cx, whole, depth + 1, inner, left_alone)) {
        part = splice_bracketed(part, hit.start, hit.end, inner);
        normalise(cx, part);
        done = true;
      }
    }
    if (!done && !left_alone.holds(hit.piece)) {
      BracketSplit split;
      if (!bracket_to_multiply(hit.piece, split)) {
        left_alone.texts.push_back(hit.piece);
      } else {
        const int mark = cx.record.current;
        const KeptText whole_mark(whole);
        std::string term = std::move(hit.piece);
        if (multiply_split_term(cx, whole, depth + 2, term, split, part)) {
          // multiply_split_term reads part and leaves it as it was.
          const KeptText part_mark(part);
          simplify_pass(cx, whole, depth + 2, term);
          part = splice_bracketed(part, hit.start, hit.end, term);
          normalise(cx, part);
          if (part != part_mark) {
            expand_minus(cx, whole, depth + 2, part);
            std::string d1, d2;
            expression_difference(cx, part_mark, part, d1, d2);
            record_summary(cx, {"Multiplying out ", d1, " gives ", d2, "."}, whole, depth + 1);
            done = true;
          } else {
            truncate_steps(cx, mark);
            whole = whole_mark;
            part = part_mark;
          }
        }
      }
    }
    if (done) changed = true;
    // A rewritten term is looked at again: its product may hold further
    // brackets to multiply out.
    from = done ? hit.start : hit.hit + 1;
    if (from > static_cast<int>(part.size())) break;
  }
  return close_expansion(cx, start, whole, depth, part, changed, out_of_steps,
                         cx.memos.multiply_out, "Expanding ", " gives us ");
}

}  // namespace

bool multiply_out(Context& cx, std::string& whole, int depth, std::string& part) {
  TermsLeftAlone left_alone;
  return multiply_out_keeping(cx, whole, depth, part, left_alone);
}

// ---- quotients -------------------------------------------------------------------------------

namespace {

// The divisors of factors ("/2/y") written as one denominator ("2*y"),
// or the factors as one multiplier when some of them multiply.
std::string denominator_of(std::string_view factors) {
  std::string out;
  bool only_divisors = true;
  int pos = 1;
  PieceView f;
  while (next_piece(factors, pos, '*', f)) {
    if (f.op != "/") only_divisors = false;
    if (!out.empty()) out += '*';
    append_power(out, f.base, f.exponent);
  }
  if (only_divisors) return out;
  std::string m(factors);
  if (!m.empty() && (m[0] == '*' || m[0] == '/')) m.erase(0, 1);
  return m;
}

bool has_lower_case(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

}  // namespace

bool expand_quot2(Context& cx, std::string& whole, int depth, const std::string& term,
                  std::string& part, bool restricted) {
  if (find_plain(term, "/") == 0 || find_plain(term, "(") == 0 || !single_term(term)) return false;
  BracketSplit s;
  if (!split_at_bracket_factor(term, s)) return false;
  if (!s.after_divides) return false;
  if (restricted && (has_lower_case(s.before) || has_lower_case(s.after))) return false;
  const SignedTerms terms = terms_of(s.inside);
  if (terms.size() <= 1) internal_error(cx, err::expand_quotient_terms);

  const std::string lead = s.before.empty() ? "" : s.before + "*";
  std::string sum;
  for (const SignedTerm& t : terms) {
    const bool minus = t.minus != s.negative;
    append_product_term(sum, minus, lead, t.body, s.after);
    check_fits(cx, sum.size(), err::expand_quotient_too_long);
  }
  normalise(cx, sum);
  const int at = find_plain(part, term);
  if (at == 0) return false;
  std::string new_part = splice_bracketed(part, at, at + static_cast<int>(term.size()) - 1, sum);
  check_fits(cx, new_part.size(), err::expand_quotient_too_long);
  if (!whole_still_fits(whole, part, new_part)) return false;
  normalise(cx, new_part);

  bool recorded = false;
  if (!s.before.empty()) {
    std::string m = s.before + s.after;
    recorded = record_rewrite(
        cx, step_kind::quotient_with_multiplier,
        {"Look at ", part, ". To remove the bracket from ", s.bracket,
         " we have to multiply each term of ", s.inside, " through by ", m, ". This gives us ",
         new_part, "."},
        whole, part, new_part, depth);
  } else {
    const std::string m = denominator_of(s.after);
    recorded = record_rewrite(cx, step_kind::quotient_over_terms,
                              {"To expand ", term, ", each term of ", s.inside,
                               " becomes a new quotient, with a denominator of ", m,
                               ". So we get ", new_part, "."},
                              whole, part, new_part, depth);
  }
  if (!recorded) return false;
  part = new_part;
  return true;
}

bool expand_quotients(Context& cx, std::string& whole, int depth, std::string& part,
                      bool restricted) {
  DepthGuard guard(cx, kExpandQuotientsGuard);
  if (!guard.ok()) return false;
  if (find_plain(part, "/") == 0 || find_plain(part, "(") == 0) return false;
  if (part == cx.memos.expand_quotients) return false;
  const PassStart start = begin_pass(cx, whole, part);
  bool changed = false;
  int from = 1;
  bool out_of_steps = false;
  PieceHit hit;  // its piece keeps its storage from round to round
  for (int round = 0; round < kMaxRounds; ++round) {
    if (steps_running_out(cx)) {
      out_of_steps = true;
      break;
    }
    find_piece(cx, part, "/", kTermBounds, from, hit);
    if (hit.hit == 0 || hit.end < hit.start) break;
    if (expand_quot2(cx, whole, depth + 1, hit.piece, part, restricted)) {
      changed = true;
      from = hit.start;
    } else {
      from = hit.hit + 1;
    }
    if (from > static_cast<int>(part.size())) break;
  }
  return close_expansion(cx, start, whole, depth, part, changed, out_of_steps,
                         cx.memos.expand_quotients, "", " is ");
}

}  // namespace tangra
