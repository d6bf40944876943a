// Sorting the factors of every term into the usual order: numbers, then the
// constants in alphabetical order, then the variables, then functions and
// fractions, each group's divisors collected behind it. Terms never move;
// brackets, exponents and function arguments are sorted inside.
//
// Inside one term every factor keeps its own operator ("*" or "/"), so any
// arrangement of the factors has the same value.
#include "simplify/sort_order.h"

#include <algorithm>
#include <optional>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_answers.h"
#include "core/kept_text.h"
#include "record/steps.h"
#include "simplify/scan.h"

namespace tangra {

namespace {

inline constexpr int kUsualOrderGuard = 3520;
inline constexpr int kExpressionGuard = 4000;
inline constexpr int kFactorsGuard = 3200;
inline constexpr std::string_view kSortTitle = "Sort into the usual order.";
inline constexpr std::string_view kSortTemplate = "Sorting D1 into the usual order gives us D2.";
inline constexpr CharSet kLowerCase("abcdefghijklmnopqrstuvwxyz");
// The marks of an operator and the letters of a function, looked for in a
// factor by one pass over it: most factors are short, and that costs less
// than a search of the factor for each member.
inline constexpr std::string_view kOperatorMarkLetters = "J[D";
inline constexpr CharSet kOperatorMarks(kOperatorMarkLetters);
inline constexpr CharSet kFunctionLetterSet(kFunctionLetters);

// Whether f holds an operator's mark. A long factor (a bracket group, a
// function of a long argument) is searched for each of the three marks.
bool has_operator_mark(std::string_view f) {
  return f.size() > 16 ? contains_any(f, kOperatorMarkLetters) : contains_any(f, kOperatorMarks);
}

constexpr std::size_t kSortCacheSize = 8192;
// What a kept result is the sort of: the key is the text, this mark and the
// variables.
constexpr char kExpressionMark = '\x01';
constexpr char kTermMark = '\x02';

// A sort that writes the sort of a text into out, which starts empty.
using SortInto = void (*)(Context&, std::string_view, std::string&);

void sort_expression_uncached(Context& cx, std::string_view text, std::string& out);
void append_sort_kept(Context& cx, std::string_view text, char mark, SortInto sort,
                      std::string& out);

// The texts of the factor groups of one term, in the order they are filled.
struct Groups {
  std::string numbers;
  std::string constants;
  std::string numeric_divisors;   // factors joined by "*", without operators
  std::string lettered_divisors;  // the same
  std::string variables;
  std::string variable_factors;
  std::string lettered_constants;
  std::string fractional_factors;
  std::string operator_terms;
  std::string operator_factors;
};

// What the classifying of a term's factors has counted so far.
struct GroupCounts {
  int numeric_divisors = 0;
  int lettered_divisors = 0;
  bool operator_terms_early = false;  // an operator term came before every lettered divisor
};

// Whether text is one bracket group: "(" ... ")" with the two matching. Most
// factors do not begin with a bracket, which is seen without a call.
bool is_bracket_group(std::string_view text) {
  return !text.empty() && text[0] == '(' && enclosed_in_brackets(text);
}

// A bracket group of four characters or less holds two or less, which stay
// as they are: the group is its own sort, seen without building it.
constexpr std::size_t kShortestSortedGroup = 5;

// Appends a bracket group with its inside sorted, keeping the brackets.
void append_sorted_group(Context& cx, std::string_view group, std::string& out) {
  const std::string_view inner = group.substr(1, group.size() - 2);
  out += '(';
  if (inner.size() <= 2)
    out += inner;
  else
    append_sort_kept(cx, inner, kExpressionMark, sort_expression_uncached, out);
  out += ')';
}

// An exponent that is one bracket group is sorted inside, into sorted; false
// when the exponent stays as it is.
bool sort_exponent(Context& cx, std::string_view exponent, std::string& sorted) {
  if (exponent.size() < kShortestSortedGroup || !is_bracket_group(exponent)) return false;
  sorted.clear();
  append_sorted_group(cx, exponent, sorted);
  return true;
}

// A base that is one bracket group is sorted inside; otherwise a function's
// or operator's argument is: from the later of the first "(" and the "(" of
// the first "](" (an integral's limits) to the end of base, when that is one
// bracket group. The sorted base goes into sorted; false when the base stays
// as it is. group tells whether base is one bracket group.
bool sort_base(Context& cx, std::string_view base, bool group, std::string& sorted) {
  // A base shorter than a group with something to sort holds none.
  if (base.size() < kShortestSortedGroup) return false;
  if (group) {
    sorted.clear();
    append_sorted_group(cx, base, sorted);
    return true;
  }
  std::size_t open = base.find('(');
  if (open == std::string_view::npos) return false;
  std::size_t limits = base.find("](");
  if (limits != std::string_view::npos && limits + 1 > open) open = limits + 1;
  const std::string_view argument = base.substr(open);
  if (argument.size() < kShortestSortedGroup || !is_bracket_group(argument)) return false;
  sorted.assign(base.substr(0, open));
  append_sorted_group(cx, argument, sorted);
  return true;
}

// A "/" outside the exponents: each "^" is followed by one character or one
// bracket group, which are skipped.
bool has_fraction_outside_exponents(std::string_view f) {
  // Most factors hold no "/" at all, which one search tells.
  if (f.find('/') == std::string_view::npos) return false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char ch = f[i];
    if (ch == '^' && i + 1 < f.size()) {
      ++i;
      if (f[i] != '(') continue;
      int depth = 0;
      for (; i < f.size(); ++i) {
        if (f[i] == '(') ++depth;
        if (f[i] == ')' && --depth == 0) break;
      }
      continue;
    }
    if (ch == '/') return true;
  }
  return false;
}

// Inserts a constant in alphabetical order (character codes: pi last). The
// scan stops at a divisor; a divided constant goes to the end.
void insert_constant(Groups& g, std::string_view op, std::string_view f) {
  std::string item(op);
  item += f;
  if (op != "/") {
    for (std::size_t i = 0; i < g.constants.size(); ++i) {
      char ch = g.constants[i];
      if (ch == '/') break;
      if (kConstantLetters.find(ch) != std::string_view::npos && ch > f[0] && i > 0) {
        g.constants.insert(i - 1, item);  // in front of that constant's operator
        return;
      }
    }
  }
  g.constants += item;
}

void join_divisor(std::string& group, std::string_view f) {
  if (!group.empty()) group += "*";
  group += f;
}

// The groups a factor joins.
enum class Group {
  numbers,
  variables,
  variable_factors,
  operator_terms,
  lettered_divisors,
  fractional_factors,
  operator_factors,
  constants,
  numeric_divisors,
  lettered_constants,
};

// The group a factor joins.
Group group_of(Context& cx, std::string_view op, std::string_view base, std::string_view f,
               bool bracket_group) {
  const bool lower = contains_any(f, kLowerCase);
  const bool operator_mark = has_operator_mark(f);
  if (operator_mark && !bracket_group) return Group::operator_factors;
  if (f.size() == 1 && kConstantLetters.find(f[0]) != std::string_view::npos)
    return Group::constants;
  if (op == "/" && !lower) return Group::numeric_divisors;
  if (op == "/") return Group::lettered_divisors;
  if (base.size() == 1 && cx.variables.find(base[0]) != std::string::npos)
    return Group::variables;
  if (!lower && contains_none(f, kFunctionLetterSet)) return Group::numbers;
  if (operator_mark) return Group::operator_terms;
  if (contains_none(f, cx.variables)) return Group::lettered_constants;
  if (has_fraction_outside_exponents(f)) return Group::fractional_factors;
  return Group::variable_factors;
}

// The string of a group that a factor with its operator joins.
std::string& text_of(Groups& g, Group group) {
  switch (group) {
    case Group::numbers:
      return g.numbers;
    case Group::variables:
      return g.variables;
    case Group::variable_factors:
      return g.variable_factors;
    case Group::operator_terms:
      return g.operator_terms;
    case Group::fractional_factors:
      return g.fractional_factors;
    case Group::operator_factors:
      return g.operator_factors;
    default:
      return g.lettered_constants;
  }
}

// Where a factor of group stands in the term assemble writes: a term whose
// factors come in this order is written as it stands. kMoved for a factor
// that assemble joins to others or moves.
constexpr int kMoved = -1;
int place_in_term(const GroupCounts& counts, Group group) {
  switch (group) {
    case Group::numbers:
      return 0;
    case Group::variables:
      return 1;
    case Group::variable_factors:
      return 2;
    case Group::operator_terms:
      return counts.operator_terms_early ? 3 : 6;
    case Group::lettered_divisors:
      return 4;
    case Group::fractional_factors:
      return 5;
    case Group::operator_factors:
      return 7;
    default:
      return kMoved;
  }
}

// Counts a factor of group; gives back where it stands in the term
// assemble writes.
int count_factor(GroupCounts& counts, Group group) {
  if (group == Group::numeric_divisors) ++counts.numeric_divisors;
  if (group == Group::lettered_divisors) ++counts.lettered_divisors;
  // Operator terms come before the divisors unless a divisor came first.
  if (group == Group::operator_terms && counts.lettered_divisors == 0)
    counts.operator_terms_early = true;
  return place_in_term(counts, group);
}

// Puts a factor with its operator into the text of its group.
void put_factor(Groups& g, Group group, std::string_view op, std::string_view f) {
  if (group == Group::constants) {
    insert_constant(g, op, f);
  } else if (group == Group::numeric_divisors) {
    join_divisor(g.numeric_divisors, f);
  } else if (group == Group::lettered_divisors) {
    join_divisor(g.lettered_divisors, f);
  } else {
    std::string& joined = text_of(g, group);
    joined += op.front();  // an operator is one character
    joined += f;
  }
}

// Follows the factors of a term as they are classified, to tell whether
// assemble would write the term as it stands: every factor unchanged inside
// and in the place of its group, the factors one after another with their
// operators in the term, the first without one, and one divisor at most.
// While the term stands its factors are not put into their groups, which
// such a term never needs: they are kept here as places in the term, and
// put when a factor out of place (or the "*1/" of assemble) asks for them.
class TermAsItStands {
 public:
  bool holds = true;
  std::size_t numbers_end = 0;  // the end of the number factors in the term

  void note(const PieceView& p, bool changed, int place) {
    const bool first = p.piece_start == 1;
    const bool op_in_term = p.body_start == p.piece_start + 1;
    holds = holds && !changed && place >= last_place_ && p.piece_start == next_start_ &&
            op_in_term != first;
    last_place_ = place;
    next_start_ = p.piece_end + 1;
    if (place == 0) numbers_end = static_cast<std::size_t>(p.piece_end);
  }
  bool written_as_it_stands(std::string_view text, const GroupCounts& counts) const {
    return holds && next_start_ == static_cast<int>(text.size()) + 1 &&
           counts.lettered_divisors <= 1;
  }

  // Keeps the factor of group that p read from the term, unchanged inside,
  // to be put later; false when there is no room left.
  bool defer(Group group, const PieceView& p) {
    if (deferred_count_ == kRoom) return false;
    deferred_[deferred_count_++] = {group, p.piece_start, p.body_start, p.piece_end};
    return true;
  }
  // Puts the kept factors into their groups, reading them from text.
  void put_deferred(std::string_view text, Groups& g) {
    for (std::size_t i = 0; i < deferred_count_; ++i) {
      const Deferred& d = deferred_[i];
      const auto start = static_cast<std::size_t>(d.piece_start - 1);
      const auto body = static_cast<std::size_t>(d.body_start - 1);
      // The first factor has no operator in the term: it is written "*".
      const std::string_view op = body == start ? std::string_view("*") : text.substr(start, 1);
      put_factor(g, d.group, op,
                 text.substr(body, static_cast<std::size_t>(d.piece_end - d.body_start + 1)));
    }
    deferred_count_ = 0;
  }

 private:
  struct Deferred {
    Group group;
    int piece_start, body_start, piece_end;
  };
  static constexpr std::size_t kRoom = 8;
  int last_place_ = 0;
  int next_start_ = 1;        // where the next piece must begin
  Deferred deferred_[kRoom];  // the first deferred_count_ are set
  std::size_t deferred_count_ = 0;
};

void append_divisors(std::string& out, const std::string& divisors, int count) {
  if (count == 1) {
    out += '/';
    out += divisors;
  }
  if (count > 1) {
    out += "/(";
    out += divisors;
    out += ')';
  }
}

// Most groups of a term are empty: those are not appended at all.
void append_group(std::string& out, const std::string& group) {
  if (!group.empty()) out += group;
}

// Joins the lettered constants to the constants, in front of the first
// divided one, and tells whether the constants then go behind the numeric
// divisors: when one of them is divided or holds a function.
bool join_constants(Groups& g) {
  std::size_t slash = g.constants.find('/');
  if (slash == std::string::npos)
    append_group(g.constants, g.lettered_constants);
  else
    g.constants.insert(slash, g.lettered_constants);
  return g.constants.find('/') != std::string::npos ||
         contains_any(g.constants, kFunctionLetterSet);
}

// Writes the groups into out, in their order.
void assemble(Context& cx, Groups& g, const GroupCounts& counts, std::string& out) {
  // Most terms have no constants at all, which need no joining.
  const bool constants_late =
      !(g.constants.empty() && g.lettered_constants.empty()) && join_constants(g);

  // Room for every group and the few characters put between them ("/(",
  // ")", "*1", a leading "1"), so that out is allocated at most once.
  out.clear();
  out.reserve(g.numbers.size() + g.constants.size() + g.numeric_divisors.size() +
              g.lettered_divisors.size() + g.variables.size() + g.variable_factors.size() +
              g.fractional_factors.size() + g.operator_terms.size() + g.operator_factors.size() +
              9);
  append_group(out, g.numbers);
  if (!constants_late) append_group(out, g.constants);
  append_divisors(out, g.numeric_divisors, counts.numeric_divisors);
  if (constants_late) append_group(out, g.constants);
  // A number 1 before a divisor goes ("2*1/x" is "2/x"). Most terms have
  // none, which one search tells, with the stop poll replace_all makes.
  if (!no_occurrence(cx, out, "*1/")) replace_all(cx, out, "*1/", "/");
  append_group(out, g.variables);
  append_group(out, g.variable_factors);
  if (counts.operator_terms_early) append_group(out, g.operator_terms);
  if (counts.numeric_divisors > 0 && counts.lettered_divisors > 0 && g.constants.empty() &&
      g.variables.empty() && g.variable_factors.empty())
    out += "*1";
  append_divisors(out, g.lettered_divisors, counts.lettered_divisors);
  append_group(out, g.fractional_factors);
  if (!counts.operator_terms_early) append_group(out, g.operator_terms);
  append_group(out, g.operator_factors);
  if (!out.empty() && out[0] == '/') out.insert(0, "1");
  if (!out.empty() && out[0] == '*') out.erase(0, 1);
}

// Sorts one term that carries no sign into out. A factor with nothing to
// sort inside is classified as a view of the term; one sorted inside is
// built in buffers that every factor reuses.
void sort_unsigned_term(Context& cx, std::string_view text, std::string& out) {
  GroupCounts counts;
  std::optional<Groups> groups;  // made when a factor must be put into its group
  std::string sorted_base, sorted_exponent, sorted_power;
  TermAsItStands as_it_stands;
  int pos = 1;
  PieceView p;
  while (next_piece(text, pos, '*', p)) {
    const bool base_is_group = is_bracket_group(p.base);
    // Most sorts give back their own text: a part sorted into itself is
    // read from the term as it was.
    const bool exponent_changed =
        sort_exponent(cx, p.exponent, sorted_exponent) && sorted_exponent != p.exponent;
    const bool base_changed =
        sort_base(cx, p.base, base_is_group, sorted_base) && sorted_base != p.base;
    const std::string_view exponent = exponent_changed ? sorted_exponent : p.exponent;
    const std::string_view base = base_changed ? sorted_base : p.base;
    // The factor: base joined with exponent, as join_power writes it.
    std::string_view f = base;
    if (exponent != "1" && !exponent_changed && !base_changed) {
      // base "^" exponent as the term holds it
      f = text.substr(static_cast<std::size_t>(p.body_start - 1),
                      static_cast<std::size_t>(p.piece_end - p.body_start + 1));
    } else if (exponent != "1") {
      sorted_power.clear();
      append_power(sorted_power, base, exponent);
      f = sorted_power;
    }
    // A factor that is its base as the term holds it is a bracket group as
    // that base is.
    const bool f_is_group = exponent == "1" && !base_changed ? base_is_group : is_bracket_group(f);
    const Group group = group_of(cx, p.op, base, f, f_is_group);
    as_it_stands.note(p, exponent_changed || base_changed, count_factor(counts, group));
    if (as_it_stands.holds && as_it_stands.defer(group, p)) continue;
    if (!groups) groups.emplace();
    as_it_stands.put_deferred(text, *groups);
    put_factor(*groups, group, p.op, f);
  }
  // Most terms are in the usual order already: assemble would give back the
  // term itself, after the stop poll that its search for "*1/" in the
  // numbers makes (a "*1/" there it would take out). That search reads the
  // numbers as the term holds them, but for the "*" in front of the first
  // factor, which cannot begin a "*1/": a "/" behind a first factor "1"
  // begins a divisor, which is no number.
  const std::string_view numbers = text.substr(0, as_it_stands.numbers_end);
  if (as_it_stands.written_as_it_stands(text, counts) &&
      numbers.find("*1/") == std::string_view::npos) {
    poll_for_stop(cx);
    out.assign(text);
  } else {
    if (!groups) groups.emplace();
    as_it_stands.put_deferred(text, *groups);
    assemble(cx, *groups, counts, out);
  }
  check_fits(cx, out.size(), err::concat_too_long);
}

// The same texts are sorted again and again during a solve (every simplify
// pass that changes its part ends with a sort, and most of its terms are the
// terms of the last one), so results are kept: of whole expressions and of
// single terms. What a sort gives depends on its text, the variables and,
// only where a guard is refused, the recursion budget: a result worked out
// without a refusal is used again by any call with as much budget left.

// The key of a kept result: text, mark and the variables, written into a
// string made at its full length. Inlined into each look-up: GCC otherwise
// calls it, which costs more than it saves in code.
[[gnu::always_inline]] inline std::string sort_key(const Context& cx, std::string_view text,
                                                   char mark) {
  std::string key(text.size() + 1 + cx.variables.size(), mark);
  std::copy(text.begin(), text.end(), key.begin());
  std::copy(cx.variables.begin(), cx.variables.end(), key.begin() + text.size() + 1);
  return key;
}

// The kept result for key, or null when there is none this call may use.
const std::string* find_kept(Context& cx, const std::string& key) {
  const auto* hit = cx.sort_cache.find(key);
  if (hit == nullptr || cx.stack_used > hit->value.stack_used) return nullptr;
  // A text seen before costs a lookup, but a stop request is still seen.
  poll_for_stop(cx);
  return &hit->value.text;
}

void sort_kept(Context& cx, std::string& text, char mark, SortInto sort) {
  std::string key = sort_key(cx, text, mark);
  if (const std::string* kept = find_kept(cx, key)) {
    text = *kept;
    return;
  }
  const int refusals = cx.guard_refusals;
  const int stack_used = cx.stack_used;
  std::string sorted;
  sort(cx, text, sorted);
  text = std::move(sorted);
  if (cx.guard_refusals != refusals) return;
  keep_answer(cx.sort_cache, kSortCacheSize, key, stack_used,
              [&text](Context::SortedText& kept) { kept.text = text; });
}

// sort_kept for a text read in place: its sort is appended to out.
void append_sort_kept(Context& cx, std::string_view text, char mark, SortInto sort,
                      std::string& out) {
  std::string key = sort_key(cx, text, mark);
  if (const std::string* kept = find_kept(cx, key)) {
    out += *kept;
    return;
  }
  const int refusals = cx.guard_refusals;
  const int stack_used = cx.stack_used;
  std::string sorted;
  sort(cx, text, sorted);
  out += sorted;
  if (cx.guard_refusals != refusals) return;
  keep_answer(cx.sort_cache, kSortCacheSize, key, stack_used,
              [&sorted](Context::SortedText& kept) { kept.text = std::move(sorted); });
}

// Appends text, of more than two characters, with the factors of every
// term sorted, told whether text is known to be a single term.
void append_factors_sort(Context& cx, std::string_view text, bool known_single_term,
                         std::string& out) {
  // A sum is sorted term by term: factors never move between terms.
  if (!known_single_term && !single_term(text)) {
    append_sort_kept(cx, text, kExpressionMark, sort_expression_uncached, out);
    return;
  }
  // A leading minus belongs to the whole term, not to its first factor.
  if (text[0] == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  append_sort_kept(cx, text, kTermMark, sort_unsigned_term, out);
}

// Appends text with the factors of every term sorted (sort_factors). A text
// of two characters or less stays as it is, as everything does under a
// refused guard.
void append_sorted_factors(Context& cx, std::string_view text, bool known_single_term,
                           std::string& out) {
  DepthGuard guard(cx, kFactorsGuard);
  if (!guard.ok() || text.size() <= 2)
    out += text;
  else
    append_factors_sort(cx, text, known_single_term, out);
}

// The same for a piece's exponent, most often "1": the exponent itself when
// it stays as it is, else its sort written into sorted.
std::string_view sort_of_exponent(Context& cx, std::string_view exponent, bool known_single_term,
                                  std::string& sorted) {
  DepthGuard guard(cx, kFactorsGuard);
  if (!guard.ok() || exponent.size() <= 2) return exponent;
  sorted.clear();
  append_factors_sort(cx, exponent, known_single_term, sorted);
  return sorted;
}

void sort_expression_uncached(Context& cx, std::string_view text, std::string& out) {
  DepthGuard guard(cx, kExpressionGuard);
  if (!guard.ok() || text.size() <= 2) {
    out.assign(text);
    return;
  }
  // A term piece ends at the first sign outside brackets, where braces nest
  // as well; single_term nests only round and square brackets. In a text
  // without a brace the two agree, so the base and the exponent of every
  // piece are single terms.
  const bool pieces_are_terms = text.find('{') == std::string_view::npos;
  // Most sorts give back a text as long as their own: out is allocated once.
  out.reserve(text.size());
  std::string exponent_buffer;
  int pos = 1;
  PieceView p;
  bool first = true;
  while (next_piece(text, pos, '+', p)) {
    // A sign is one character; the first term's plus is not written.
    if (!first || p.op.front() != '+') out += p.op.front();
    first = false;
    append_sorted_factors(cx, p.base, pieces_are_terms, out);
    const std::string_view exponent =
        sort_of_exponent(cx, p.exponent, pieces_are_terms, exponent_buffer);
    if (exponent != "1") {
      out += '^';
      out += exponent;
    }
  }
  check_fits(cx, out.size(), err::concat_too_long);
}

}  // namespace

void sort_factors(Context& cx, std::string& text) {
  std::string sorted;
  append_sorted_factors(cx, text, false, sorted);
  text = std::move(sorted);
}

void sort_expression(Context& cx, std::string& text) {
  if (text.size() <= 2) return;
  sort_kept(cx, text, kExpressionMark, sort_expression_uncached);
}

bool sort_usual_order(Context& cx, std::string& whole, int depth, std::string& expr) {
  DepthGuard guard(cx, kUsualOrderGuard);
  if (!guard.ok()) return false;
  const KeptText before(expr);
  sort_expression(cx, expr);
  if (expr == before) return false;
  // whole as it was before the sort: nothing changes it until the step is
  // recorded, unless expr is whole itself.
  const std::string_view whole_before = &whole == &expr ? before.view() : std::string_view(whole);
  // The sorted text in canonical form (1*1/(x*y) is 1/(x*y)), as the change
  // check will record it; a new order that tidies back into the old text is
  // no change at all.
  std::string tidy_before(before.view());
  normalise(cx, tidy_before);
  normalise(cx, expr);
  if (tidy_before == expr) {
    expr = before;
    return false;
  }
  // Nor is an order that the whole expression tidies back into the old one
  // (the numerator of -8*b/c*(x+1)/x^2 sorted into 8/c*b*(x+1)).
  if (find_plain(whole, tidy_before) != 0 && !change_shows(cx, whole, before, expr)) {
    expr = before;
    return false;
  }
  std::string d1, d2;
  expression_difference(cx, before, expr, d1, d2);
  const std::string sentence = pass_title(cx, whole_before, d1, d2, kSortTitle, kSortTemplate);
  const int step = cx.record.current;
  record_change(cx, step_kind::sort_order, {sentence}, whole, before, expr, depth);
  if (cx.record.current == step) {
    // The change check found nothing to replace: keep the old order.
    expr = before;
    return false;
  }
  return true;
}

}  // namespace tangra
