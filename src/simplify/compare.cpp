// Structural equality of two expressions, up to the order of terms and
// factors and redundant brackets. No arithmetic is done: 2*3 is not 6.
//
// Both texts are cut into items (terms with their signs, or factors with
// their operators, each split into base and exponent); the items of one are
// paired with equal items of the other, bases and exponents being compared
// recursively.
#include "simplify/compare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/in_place_list.h"
#include "core/kept_answers.h"
#include "core/top_level_scan.h"

namespace tangra {

namespace {

inline constexpr int kMatchGuard = 2400;
constexpr std::size_t kEqualityCacheSize = 8192;
inline constexpr CharSet kFunctionPrefixes("DIASCTL");

enum class Level { Sum, Product };
enum class Mode { Base, Exponent };

// An item views the text it was read from, which outlives it.
struct Item {
  std::string_view op;
  std::string_view base;
  std::string_view exponent;
  // Appends the item as written: op + join_power(base, exponent).
  void append_to(std::string& out) const {
    out += op;
    out += base;
    if (exponent == "1") return;
    out += '^';
    out += exponent;
  }
};

// Read up to the first sign of the top level.
bool top_has_sum(std::string_view text) {
  return top_level_holds_any(text, TopLevelScan::bits_of("+-"));
}

Level level_of(std::string_view a, std::string_view b) {
  return top_has_sum(a) || top_has_sum(b) ? Level::Sum : Level::Product;
}

// The items of one text, the first kUsualPieces kept in place.
using Items = InPlaceList<Item, kUsualPieces>;

// Which items of a list have found their partner.
using Marks = InPlaceList<char, kUsualPieces>;

Marks unpaired(std::size_t n) {
  Marks marks;
  for (std::size_t i = 0; i < n; ++i) marks.push_back(0);
  return marks;
}

Items items_of(std::string_view text, Level level) {
  Items items;
  int pos = 1;
  PieceView p;
  while (next_piece(text, pos, level == Level::Sum ? '+' : '*', p))
    items.push_back({p.op, p.base, p.exponent});
  return items;
}

bool equal_parts(Context& cx, std::string_view p, std::string_view q, Mode mode);

bool equal_items(Context& cx, const Item& a, const Item& b) {
  if (a.op != b.op) return false;
  if (a.base != b.base &&
      !equal_parts(cx, a.base, b.base, Mode::Base))
    return false;
  return a.exponent == b.exponent ||
         equal_parts(cx, a.exponent, b.exponent, Mode::Exponent);
}

// At the product level a leading minus is the sign of the whole product, not
// an operator of its first factor: -x*y and -y*x are the same product.
bool split_product_sign(Items& items) {
  if (items.empty() || items.front().op != "-") return false;
  items.front().op = "*";
  return true;
}

// Pairs every item of b with an unpaired equal item of a; equal when every
// item on both sides found its partner.
bool match_items(Context& cx, std::string_view a, std::string_view b, Level level) {
  DepthGuard guard(cx, kMatchGuard);
  if (!guard.ok()) return false;
  Items items_a = items_of(a, level);
  Items items_b = items_of(b, level);
  if (items_a.size() != items_b.size()) return false;
  if (level == Level::Product && split_product_sign(items_a) != split_product_sign(items_b))
    return false;
  Marks paired = unpaired(items_a.size());
  for (std::size_t j = 0; j < items_b.size(); ++j) {
    const Item& ib = items_b[j];
    bool found = false;
    for (std::size_t i = 0; i < items_a.size() && !found; ++i) {
      if (paired[i] || !equal_items(cx, items_a[i], ib)) continue;
      paired[i] = true;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Removes brackets around the whole text while what is left does not begin
// with a minus: (x+1) is x+1, but (-x) stays.
void strip_enclosing(std::string_view& text) {
  while (enclosed_in_brackets(text) && text.size() > 2 && text[1] != '-') {
    text.remove_suffix(1);
    text.remove_prefix(1);
  }
}

bool is_variable_letter(const Context& cx, std::string_view text) {
  return text.size() == 1 && cx.variables.find(text[0]) != std::string::npos;
}

// p and q view the texts being compared, which outlive the comparison; the
// brackets and names taken off only narrow the views.
bool equal_parts(Context& cx, std::string_view p, std::string_view q, Mode mode) {
  bool function_removed = false;
  // What the top levels of p and q hold (the operators of top_level (p)
  // and top_level (q)).
  TopLevelScan tp, tq;
  for (;;) {
    strip_enclosing(p);
    strip_enclosing(q);
    tp = scan_top_level(p);
    tq = scan_top_level(q);
    bool both_times = tp.has_any("*") && tq.has_any("*");
    bool both_plus = tp.has_any("+") && tq.has_any("+");
    bool any_divide = tp.has_any("/") || tq.has_any("/");
    if (both_times || both_plus || any_divide) break;
    if (tq.has_any("*") && !tp.has_any("*")) return false;
    if (!tp.has_any(kOperators) && tq.has_any(kOperators)) return false;
    // A function application matches only the same function: SIN( is
    // never SINH(. The names are cut off and the rest is compared.
    bool p_function = !p.empty() && kFunctionPrefixes.has(p[0]);
    bool q_function = !q.empty() && kFunctionPrefixes.has(q[0]);
    if (!p_function && !q_function) break;
    std::size_t open = p.find('(');
    if (open == std::string::npos || open == 0) return false;
    if (q.compare(0, open, p, 0, open) != 0) return false;
    if (q.size() > open && q[open] == 'H') return false;
    p.remove_prefix(open);
    q.remove_prefix(open);
    function_removed = true;
  }

  if (p == q) return true;
  if (is_variable_letter(cx, q)) return false;
  bool plain = !tp.has_any(kOperatorsAndPower) && !tq.has_any(kOperatorsAndPower);
  bool both_negative = !p.empty() && !q.empty() && p[0] == '-' && q[0] == '-';
  if (!function_removed && plain && !both_negative) return false;
  if (mode == Mode::Exponent && q == "1") return false;

  bool p_plus = tp.has_any("+");
  bool q_plus = tq.has_any("+");
  if (p_plus != q_plus) {
    const TopLevelScan& other = p_plus ? tq : tp;
    if (!other.has_any("-")) return false;
  }
  if (tp.has_any("/") && !tq.has_any("/")) return false;
  for (std::string_view op : {"+", "-", "*", "/"}) {
    if (!tp.has_any(op) && !tq.has_any(op)) continue;
    return match_items(cx, p, q, op == "+" || op == "-" ? Level::Sum : Level::Product);
  }
  bool any_power = p.find('^') != std::string::npos || q.find('^') != std::string::npos;
  if (!function_removed && !any_power && !both_negative) return false;  // texts differ
  return match_items(cx, p, q, level_of(p, q));
}

// z with its bits mixed (the finaliser of splitmix64), so that sums of
// weights made from small numbers rarely meet by chance.
constexpr std::uint64_t mixed_bits(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The characters every reading of a text keeps: letters, the digits but 1,
// '.' and '~' never end a piece, so each stands in the base or the exponent
// of an item, and items that match hold the same of them. (A bare factor
// has the power "1" without a '1' in its text: x matches x^1.) Each adds a
// weight of its own to a sum, so texts whose sums differ never match.
struct KeptCharacterWeights {
  std::uint64_t of[256] = {};
  // 1 for a brace, read in the same pass.
  unsigned char brace[256] = {};
  static constexpr std::uint64_t weight(unsigned char c) {
    return mixed_bits(0x9E3779B97F4A7C15ull * (c + 1u));
  }
  constexpr KeptCharacterWeights() {
    for (unsigned char c :
         std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ023456789.~"))
      of[c] = weight(c);
    brace[static_cast<unsigned char>('{')] = brace[static_cast<unsigned char>('}')] = 1;
  }
};
inline constexpr KeptCharacterWeights kKeptCharacterWeights;

struct KeptCharacters {
  std::uint64_t sum = 0;
  bool braces = false;
};

// Reads the kept characters of text into out, showing each character to
// also (which may note more of it in out).
template <typename Out, typename Also>
[[gnu::always_inline]] inline void read_kept_characters(std::string_view text, Out& out, Also also) {
  unsigned char braces = 0;
  for (char c : text) {
    out.sum += kKeptCharacterWeights.of[static_cast<unsigned char>(c)];
    braces |= kKeptCharacterWeights.brace[static_cast<unsigned char>(c)];
    also(c);
  }
  out.braces = braces != 0;
}

KeptCharacters kept_characters(std::string_view text) {
  KeptCharacters out;
  read_kept_characters(text, out, [](char) {});
  return out;
}

// kept_characters, telling also whether the text holds one of variables.
struct KeptCharactersAndVariables : KeptCharacters {
  bool variable = false;
};

KeptCharactersAndVariables kept_characters(std::string_view text, const CharSet& variables) {
  KeptCharactersAndVariables out;
  bool variable = false;
  read_kept_characters(text, out, [&](char c) { variable = variable || variables.has(c); });
  out.variable = variable;
  return out;
}

// A weight for a whole item from the sums of its base and exponent and its
// operator: the same items give the same, whatever their order.
std::uint64_t item_weight(char op, std::uint64_t base, std::uint64_t exponent) {
  return mixed_bits(base + 0x9E3779B97F4A7C15ull * (exponent + static_cast<unsigned char>(op)));
}

// How deep the depth guards of comparing two texts of n characters nest:
// without braces (which nest for the piece scanner but not for the top
// level) each nested match_items reads shorter texts, or the same texts once
// more at the product level after the sum level.
long comparison_depth(std::size_t n) { return 2 * static_cast<long>(n + 1); }

// Whether match_items would find a and b unequal without a guard refusing:
// their kept characters differ, neither has braces and the budget holds the
// deepest nesting.
bool surely_unequal(const Context& cx, std::string_view a, std::string_view b) {
  const long depth = comparison_depth(a.size() + b.size());
  if (kStackBudget - cx.stack_used < kMatchGuard + kGuardFrame * depth) return false;
  const KeptCharacters ka = kept_characters(a), kb = kept_characters(b);
  return !ka.braces && !kb.braces && ka.sum != kb.sum;
}

}  // namespace

// The rules compare the same pairs again and again (each pass over a sum
// pairs its terms anew), so answers are kept, keyed by the two texts and the
// variables. An answer found without a refused depth guard is what any call
// with at least as much budget left would find.
bool equal_expressions(Context& cx, std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  // Most pairs asked about differ in their letters or numbers: those are
  // told apart without a look-up. Whether an answer is kept changes no
  // answer: a kept one is what comparing again at that budget gives, with
  // no guard refusing.
  if (surely_unequal(cx, a, b)) return false;
  // a, b and the variables, each pair apart by a mark, written into a key of
  // the full length.
  std::string key(a.size() + b.size() + 2 + cx.variables.size(), '\x01');
  auto at = std::copy(a.begin(), a.end(), key.begin()) + 1;
  at = std::copy(b.begin(), b.end(), at) + 1;
  std::copy(cx.variables.begin(), cx.variables.end(), at);
  if (const auto* hit = cx.equality_cache.find(key);
      hit != nullptr && cx.stack_used <= hit->value.stack_used)
    return hit->value.equal;
  const int refusals = cx.guard_refusals;
  const int stack_used = cx.stack_used;
  const bool equal = match_items(cx, a, b, level_of(a, b));
  if (cx.guard_refusals != refusals) return equal;
  keep_answer(cx.equality_cache, kEqualityCacheSize, key, stack_used,
              [equal](Context::KeptEquality& kept) { kept.equal = equal; });
  return equal;
}

bool common_part_split(Context& cx, std::string_view t1, std::string_view t2, bool strict,
                       CommonSplit& out) {
  out = CommonSplit{};
  DepthGuard guard(cx, kMatchGuard);
  if (!guard.ok()) return false;
  Level level = level_of(t1, t2);
  Items items1 = items_of(t1, level);
  Items items2 = items_of(t2, level);
  Marks paired = unpaired(items1.size());
  for (std::size_t j = 0; j < items2.size(); ++j) {
    const Item& i2 = items2[j];
    bool found = false;
    for (std::size_t i = 0; i < items1.size() && !found; ++i) {
      if (paired[i] || !equal_items(cx, items1[i], i2)) continue;
      paired[i] = true;
      found = true;
    }
    i2.append_to(found ? out.c2 : out.r2);
  }
  for (std::size_t i = 0; i < items1.size(); ++i) items1[i].append_to(paired[i] ? out.c1 : out.r1);
  if (out.c1.empty()) return false;
  if (strict && (has_variable(cx, out.r1) || has_variable(cx, out.r2))) return false;
  return true;
}

// Every factor of t1 that holds a variable pairs with an equal one of t2
// and the other way round when neither rest holds a variable; equal factors
// have the same operator and kept characters, so the digests agree.
// The factors are read as items_of reads them; only their bases and
// exponents are compared, so braces matter there alone.
// The pair is read as products unless one holds a sum: a '+' or '-' at its
// top level (a leading '-' aside) begins a factor of its own, as every
// factor begins at the top level, unless a factor ends at a closing bracket
// or a relation, which leaves the next one empty. Either way the factors
// are not known.
VariableFactors variable_factors(const Context& cx, std::string_view term) {
  for (char v : cx.variables)
    if (kKeptCharacterWeights.of[static_cast<unsigned char>(v)] == 0) return {};
  const CharSet variables(cx.variables);
  VariableFactors out;
  int pos = 1;
  PieceView f;
  while (next_piece(term, pos, '*', f)) {
    if (f.op[0] == '+' || f.op[0] == '-' || f.piece_end < f.body_start) return {};
    const KeptCharactersAndVariables base = kept_characters(f.base, variables);
    const KeptCharactersAndVariables exponent = kept_characters(f.exponent, variables);
    if (base.braces || exponent.braces) return {};
    if (base.variable || exponent.variable)
      out.digest += item_weight(f.op[0], base.sum, exponent.sum);
    out.longest_part = std::max({out.longest_part, f.base.size(), f.exponent.size()});
  }
  out.known = true;
  return out;
}

bool surely_no_common_part(const Context& cx, const VariableFactors& f1,
                           const VariableFactors& f2) {
  if (!f1.known || !f2.known || f1.digest == f2.digest) return false;
  // common_part_split's own guard, and below it the comparisons of two
  // bases or two exponents.
  const long depth = 1 + comparison_depth(f1.longest_part + f2.longest_part);
  return kStackBudget - cx.stack_used >= kMatchGuard + kGuardFrame * depth;
}

}  // namespace tangra
