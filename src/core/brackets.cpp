// Canonical form: which brackets must stay, bracket tidying, sign tidying,
// and context-tested substitution of a sub-expression.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/bounded_text.h"
#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "core/scope_exit.h"
#include "core/top_level_scan.h"

namespace tangra {

namespace {

// The recursion budget the minus-one step of tidy_signs needs.
constexpr int kMinusOneStepStack = 640;

constexpr char kRootSquare = '\x80';
constexpr char kRootCube = '\x81';

// The sets are a few characters long: a plain loop beats a library search.
bool in_set(char c, std::string_view set) {
  for (char s : set)
    if (s == c) return true;
  return false;
}
bool is_root_start(char c) { return c == kRootSquare || c == kRootCube; }

// inner with everything from each '^' to its closing '?' blanked (editor
// notation), and with roots blanked when asked.
std::string blank_powers(std::string_view inner, bool roots) {
  std::string out(inner);
  int power_depth = 0;
  int root_depth = 0;
  for (char& c : out) {
    if (c == '^') {
      ++power_depth;
      c = ' ';
    } else if (c == '?' && power_depth > 0) {
      --power_depth;
      c = ' ';
    } else if (roots && is_root_start(c)) {
      ++root_depth;
      c = ' ';
    } else if (roots && c == '#' && root_depth > 0) {
      --root_depth;
      c = ' ';
    } else if (power_depth > 0 || root_depth > 0) {
      c = ' ';
    }
  }
  return out;
}

// The end of a function name (or a '?'), which a bracket behind it belongs
// to, and what may follow such a bracket for it to go.
constexpr CharSet kFunctionBracketBefore("NSTHGC?");
constexpr CharSet kFunctionBracketFreeAfter("-+/_) ,].}d@|#!?:");

// The rules on the neighbours alone (the variables, the function letters and
// the root's power aside) each name a character before the bracket pair or
// after it. A character is marked named before or named after for one named
// character of each rule, the one before the pair for a rule that names
// both, so that a pair with neither passes every such rule; the '^' after
// the pair that the root's power asks about is marked too. One look-up a
// neighbour tells them all.
struct NeighbourRules {
  static constexpr unsigned char kNamedBefore = 1;
  static constexpr unsigned char kNamedAfter = 2;
  static constexpr unsigned char kPowerAfter = 4;
  unsigned char of[256] = {};
  constexpr NeighbourRules() {
    for (unsigned char c : std::string_view("!]%_NSTHGC?\x80\x81")) of[c] |= kNamedBefore;
    for (unsigned char c : std::string_view("Q?")) of[c] |= kNamedAfter;
    of[static_cast<unsigned char>('^')] |= kPowerAfter;
  }
  // The bits of the rules that before and after, around a pair, may call on.
  constexpr unsigned asked(char before, char after) const {
    return (of[static_cast<unsigned char>(before)] & kNamedBefore) |
           (of[static_cast<unsigned char>(after)] & (kNamedAfter | kPowerAfter));
  }
};
constexpr NeighbourRules kNeighbourRules;

// The top-level operators of an inside that make the brackets stay, by the
// character before the pair and by the one after it (TopLevelScan bits).
struct OperatorsAsked {
  unsigned char of[256] = {};
  constexpr void ask(char neighbour, std::string_view operators) {
    of[static_cast<unsigned char>(neighbour)] |= TopLevelScan::bits_of(operators);
  }
};
constexpr OperatorsAsked kOperatorsAskedBefore = [] {
  OperatorsAsked asked;
  asked.ask('/', "*+-/");
  asked.ask('*', "+-");
  asked.ask('-', "+-");
  asked.ask('^', "*+-/^");
  return asked;
}();
constexpr OperatorsAsked kOperatorsAskedAfter = [] {
  OperatorsAsked asked;
  asked.ask('*', "+-");
  asked.ask('/', "+-/");
  asked.ask('^', "*+-/_^");
  return asked;
}();

// The bracket rules that look at the inside itself; the others decide on
// the neighbours alone.
inline bool inside_needs_brackets(char before, char after, std::string_view inner) {
  if (inner.empty()) return false;
  const bool begins_minus = inner[0] == '-';
  if (begins_minus && (before == '^' || after == '^')) return true;
  if (inner == "-1" && (before == '*' || after == '*')) return true;
  // The rest ask whether the top level of inner holds an operator that
  // binds less tightly than the neighbours: the operators that matter are
  // gathered first, so that the top level is read only as far as the first
  // of them, and not at all when no neighbour asks.
  const unsigned wanted = kOperatorsAskedBefore.of[static_cast<unsigned char>(before)] |
                          kOperatorsAskedAfter.of[static_cast<unsigned char>(after)];
  return wanted != 0 && top_level_holds_any(inner, wanted);
}

// The bracket rules for a pair with a neighbour that the rules on the
// neighbours alone name (NeighbourRules), in their order: the
// named ones, the function letters' one between them, then the inside's.
// Kept out of brackets_needed, so that the common pair goes without the
// room the named rules' texts need.
[[gnu::noinline]] bool named_neighbours_need_brackets(const Context& cx, char before, char after,
                                                      std::string_view inner) {
  if (before == '!' || before == ']' || after == 'Q') return true;
  if (before == '%' && after == '_') return blank_powers(inner, false).find('_') != std::string::npos;
  if (before == '_' && after == '!' && inner.find('_') != std::string_view::npos) return true;
  if (after == '?' && before == '^') {
    if (inner.find('_') != std::string_view::npos && !single_term(inner)) return true;
    const auto first = inner.find_first_of("^*/+-SCTL{DI");
    return first != std::string_view::npos && inner[first] == '^';
  }
  if (kFunctionBracketBefore.has(before)) {
    if (cx.keep_function_brackets) return true;
    if (!kFunctionBracketFreeAfter.has(after)) return true;
    return contains_any(blank_powers(inner, true), "+-_SCTL");
  }
  if (!cx.function_letters.empty() && in_set(before, cx.function_letters)) return true;
  if (after == '#' && is_root_start(before)) return false;
  if (is_root_start(before)) return true;
  return inside_needs_brackets(before, after, inner);
}

// The bracket rules, given the characters around the bracket pair.
bool brackets_needed(const Context& cx, char before, char after, std::string_view inner) {
  // Most problems have one variable.
  const std::string_view variables = cx.variables;
  if (variables.size() == 1 ? before == variables[0] : in_set(before, variables)) return true;
  const unsigned asked = kNeighbourRules.asked(before, after);
  if (asked != 0) {
    // A root (ending at its '#') under a power. The named rules this stands
    // in front of say no only after a '_' or a '?', so it may come first.
    if ((asked & NeighbourRules::kPowerAfter) && !inner.empty() && inner.back() == '#') return true;
    if (asked & (NeighbourRules::kNamedBefore | NeighbourRules::kNamedAfter))
      return named_neighbours_need_brackets(cx, before, after, inner);
  }
  if (!cx.function_letters.empty() && in_set(before, cx.function_letters)) return true;
  return inside_needs_brackets(before, after, inner);
}

char char_at(std::string_view text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return ':';
  return text[static_cast<std::size_t>(pos - 1)];
}

}  // namespace

bool needs_brackets(Context& cx, std::string_view text, std::string_view inner, int start,
                    int end) {
  return brackets_needed(cx, char_at(text, start - 2), char_at(text, end + 2), inner);
}

// ---- sign tidying ----------------------------------------------------------------------

namespace {

constexpr Replacement kOneTable[] = {
    {"-(-1)/", "+1/"}, {"=(-1)/", "=-1/"}, {"+(-1)/", "-1/"}, {"-(-1)*", "+"}, {"+(-1)*", "-"},
    {"=(-1)*", "=-"},  {"((-1)*", "(-"},   {"+1*(-1)", "-1"}, {"+1*", "+"},    {"-1*", "-"},
    {"*1*", "*"},      {"+*1+", "+1+"},    {"-*1+", "-1+"},   {"+*1-", "+1-"}, {"-*1-", "-1-"},
    {"+*1)", "+1)"},   {"-*1)", "-1)"},    {"*1+", "+"},      {"*1-", "-"},    {"(1*", "("},
    {"/1/", "/"},      {"/1*", "*"},       {"/1+", "+"},      {"/1-", "-"},    {"^1*", "*"},
    {"^1 ", " "},      {"/1)", ")"},       {"^1)", ")"},      {"/1=", "="},    {"*1)", ")"},
    {"^1+", "+"},      {"^1-", "-"},       {"^1=", "="},      {"*1=", "="},
};

constexpr Replacement kOperatorTable[] = {
    {"(*", "("}, {"*)", ")"}, {"**", "*"}, {"++", "+"}, {"(+", "("}, {"+)", ")"}, {"-)", ")"},
    {"=+", "="}, {"+=", "="}, {"-=", "="}, {"*=", "="}, {"=*", "="}, {"+*", "+"}, {"-*", "-"},
    {"*+", "+"},
};

constexpr Replacement kZeroTable[] = {
    {"(-0)", ":"}, {"(+0)", ";"}, {"+0+", "+"}, {"+0-", "-"}, {"-0+", "+"}, {"-0-", "-"},
    {"(0+", "("},  {"+0)", ")"},  {"(0-", "(-"}, {"-0)", ")"}, {"+0=", "="}, {"-0=", "="},
    {"=0+", "="},  {"=0-", "=-"}, {":", "(-0)"}, {";", "(+0)"}, {"^0.", "^."},
};

constexpr Replacement kSignTable[] = {
    {"*-", "*(-1)*"}, {"/-", "*(-1)/"}, {"-+", "-"}, {"+-", "-"}, {"--", "+"},
};

constexpr Replacement kDivisionTable[] = {
    {"*/", "/"}, {"/*", "/"}, {"(/", "(1/"}, {"^1/", "/"}, {"+/", "+1/"}, {"-/", "-1/"}, {"//", "/"},
};

// Signs the zero rules must not misread: a doubled sign, or a minus after
// "*" or "/", in front of a 0 would be taken as that 0's own sign as a term.
constexpr Replacement kSignsBeforeZerosTable[] = {{"--", "+"}, {"+-", "-"}, {"-+", "-"},
                                                  {"++", "+"}, {"*-", "*(-1)*"}, {"/-", "*(-1)/"}};

// The longest text tidy_pass takes: with the '+' it puts on either side it
// fills an expression.
constexpr std::size_t kLongestTidyText = kMaxExprLen - 2;

// Every table tidy_pass applies; their entries are numbered in this order.
enum class SignTable { one, operators, zeros, signs, division, signs_before_zeros };
constexpr std::span<const Replacement> kSignTidyTables[] = {
    kOneTable, kOperatorTable, kZeroTable, kSignTable, kDivisionTable, kSignsBeforeZerosTable};

// The number of the first entry of each table.
constexpr auto kFirstEntryOf = [] {
  std::array<std::size_t, std::size(kSignTidyTables)> first{};
  std::size_t n = 0;
  for (std::size_t t = 0; t < std::size(kSignTidyTables); ++t) {
    first[t] = n;
    n += kSignTidyTables[t].size();
  }
  return first;
}();

// What signs_already_tidy leaves to the full tidying besides the patterns of
// the tables: limits, which tidy_pass brackets first, and a factor or power
// of minus one, which the minus-one step and its protection change. They are
// numbered after the entries of the tables.
constexpr std::string_view kLeftToTheFullTidying[] = {"[", "]", ",", "(-1)", "( -1 )^"};

constexpr std::size_t kSignTidyPatternCount = [] {
  std::size_t n = std::size(kLeftToTheFullTidying);
  for (auto table : kSignTidyTables) n += table.size();
  return n;
}();

// Every pattern by its number.
constexpr auto kSignTidyPatterns = [] {
  std::array<std::string_view, kSignTidyPatternCount> all{};
  std::size_t n = 0;
  for (auto table : kSignTidyTables)
    for (const Replacement& r : table) all[n++] = r.find;
  for (std::string_view pattern : kLeftToTheFullTidying) all[n++] = pattern;
  return all;
}();

// The number of a pattern that occurs once among them all; any other text
// fails the constant evaluation.
consteval std::size_t sign_pattern_number(std::string_view pattern) {
  std::size_t number = kSignTidyPatternCount;
  for (std::size_t k = 0; k < kSignTidyPatternCount; ++k) {
    if (kSignTidyPatterns[k] != pattern) continue;
    if (number != kSignTidyPatternCount) throw "a pattern of more than one number";
    number = k;
  }
  if (number == kSignTidyPatternCount) throw "not a sign pattern";
  return number;
}

// Which patterns occur in a text, a bit for each number.
class SignPatternsFound {
 public:
  bool has(std::size_t number) const { return (bits_[number >> 6] >> (number & 63)) & 1u; }
  void add(std::size_t number) { bits_[number >> 6] |= std::uint64_t{1} << (number & 63); }
  // The first number from from up to before to that occurs (to when none).
  std::size_t first_from(std::size_t from, std::size_t to) const {
    for (std::size_t word = from >> 6; word < std::size(bits_) && word << 6 < to; ++word) {
      std::uint64_t bits = bits_[word];
      if (word == from >> 6) bits &= ~std::uint64_t{0} << (from & 63);
      if (bits != 0) return std::min(to, (word << 6) + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return to;
  }

 private:
  std::uint64_t bits_[2] = {};
};
static_assert(kSignTidyPatternCount <= 128);

// Where a pattern is looked up in a text: by its key, the pair of
// characters it holds at this offset. Most patterns are looked up by their
// first two characters. A pattern that begins with a sign or bracket and a
// 1 ("(1*", "-1*", "+1*(-1)") is looked up by the 1 and the character after
// it: the front of a number one stands in many texts with nothing to tidy
// ("(1/x)", "x-1"), a 1 with an operator after it in few.
constexpr std::size_t key_offset(std::string_view pattern) {
  const bool sign_or_bracket = pattern[0] == '(' || pattern[0] == '+' || pattern[0] == '-';
  return pattern.size() > 2 && sign_or_bracket && pattern[1] == '1' ? 1 : 0;
}

// The offset of each pattern's key, by number.
constexpr auto kKeyOffsets = [] {
  std::array<std::size_t, kSignTidyPatternCount> offsets{};
  for (std::size_t k = 0; k < kSignTidyPatternCount; ++k)
    offsets[k] = key_offset(kSignTidyPatterns[k]);
  return offsets;
}();

// The farthest a pattern's key lies behind its first character.
constexpr std::size_t kLongestKeyOffset = *std::max_element(kKeyOffsets.begin(), kKeyOffsets.end());

// Whether some other pattern stands in the pattern numbered k (a shorter
// one, or the same text under a lower number): wherever k occurs, that one
// occurs too, so a search for whether any pattern occurs needs only that one.
constexpr bool holds_another_pattern(std::size_t k) {
  const std::string_view pattern = kSignTidyPatterns[k];
  for (std::size_t other = 0; other < kSignTidyPatternCount; ++other) {
    const std::string_view inner = kSignTidyPatterns[other];
    if (other == k || pattern.find(inner) == std::string_view::npos) continue;
    if (inner.size() < pattern.size() || other < k) return true;
  }
  return false;
}

// The patterns a search for whether any occurs looks for, by number.
constexpr auto kNeededForAny = [] {
  std::array<bool, kSignTidyPatternCount> needed{};
  for (std::size_t k = 0; k < kSignTidyPatternCount; ++k) needed[k] = !holds_another_pattern(k);
  return needed;
}();

// Which patterns a search looks for.
enum class SignSearch {
  every,  // every pattern, to tell which of them occur
  any,    // only those that hold no other, to tell whether any occurs
};

// The patterns grouped by their keys, so that a text is searched for all
// of them in one pass: one look-up of the pair at a position tells the
// group of patterns whose key can stand there (those of a key's first
// character alone and those that go on with the second), and at most
// positions of a text that none can.
class SignPatterns {
 public:
  constexpr explicit SignPatterns(SignSearch search) {
    // Whether the pattern numbered k is looked for.
    const auto looked_for = [search](std::size_t k) {
      return search == SignSearch::every || kNeededForAny[k];
    };
    // The character i of the key of the pattern numbered k.
    const auto key_char = [](std::size_t k, std::size_t i) {
      return static_cast<unsigned char>(kSignTidyPatterns[k][kKeyOffsets[k] + i]);
    };
    std::size_t n = 0;
    std::size_t groups = 0;
    for (unsigned first = 0; first < 256; ++first) {
      // The numbers of the patterns looked for whose key begins with first.
      std::size_t with_first[kSignTidyPatternCount] = {};
      std::size_t count = 0;
      for (std::size_t k = 0; k < kSignTidyPatternCount; ++k)
        if (looked_for(k) && key_char(k, 0) == first) with_first[count++] = k;
      if (count == 0) continue;
      for (unsigned second = 0; second < 256; ++second) {
        const std::size_t start = n;
        for (std::size_t j = 0; j < count; ++j) {
          const std::size_t k = with_first[j];
          const std::string_view pattern = kSignTidyPatterns[k];
          if (pattern.size() > kKeyOffsets[k] + 1 && key_char(k, 1) != second) continue;
          patterns_[n] = pattern;
          offsets_[n] = static_cast<unsigned char>(kKeyOffsets[k]);
          numbers_[n++] = static_cast<unsigned char>(k);
        }
        if (n == start) continue;
        // Most pairs that begin with a key of one character alone hold
        // that one alone: they share one group.
        std::size_t group = 0;
        for (std::size_t g = 1; g <= groups && group == 0; ++g)
          if (same_numbers(group_start_[g - 1], group_start_[g], start, n)) group = g;
        if (group == 0) {
          group = ++groups;
          group_start_[group] = static_cast<std::uint16_t>(n);
          for (std::size_t k = start; k < n; ++k) {
            if (patterns_[k].size() <= offsets_[k] + 2u) {
              for (std::uint64_t& word : thirds_[group]) word = ~std::uint64_t{0};
            } else {
              const auto third = key_char(numbers_[k], 2);
              thirds_[group][third >> 6] |= std::uint64_t{1} << (third & 63);
            }
          }
        } else {
          n = start;
        }
        group_of_[pair(static_cast<unsigned char>(first), static_cast<unsigned char>(second))] =
            static_cast<unsigned char>(group);
      }
    }
  }

  // The group of the patterns whose key can stand at the character first
  // with second after it (0 at the end of a text), 0 for none.
  unsigned group_of(char first, char second) const {
    return group_of_[pair(static_cast<unsigned char>(first), static_cast<unsigned char>(second))];
  }
  // group_of the character at and the one after it, read in one load on
  // most machines.
  unsigned group_at(const char* at) const { return group_of(at[0], at[1]); }

  // Whether the key of a pattern of group can have third after it
  // (always, when one of them ends with its key).
  bool third_fits(unsigned group, char third) const {
    const auto c = static_cast<unsigned char>(third);
    return (thirds_[group][c >> 6] >> (c & 63)) & 1u;
  }

  // Calls found (number) for each pattern of group that text holds with
  // its key at the position key (0-based), whose two characters are known
  // to be those of the group, and its first character at a position from
  // from up to before to, until found returns true; returns whether it did.
  template <typename Found>
  bool each_of_group(unsigned group, std::string_view text, std::size_t key, std::size_t from,
                     std::size_t to, Found found) const {
    for (unsigned k = group_start_[group - 1]; k < group_start_[group]; ++k) {
      const std::size_t offset = offsets_[k];
      if (key < from + offset || key >= to + offset) continue;
      if (holds_around_key(text, key - offset, patterns_[k], offset) && found(numbers_[k]))
        return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t pair(unsigned char first, unsigned char second) {
    return std::size_t{first} | std::size_t{second} << 8;
  }

  // Whether text holds pattern at start, whose key (at offset) is known to
  // stand there: the rest is a few characters, compared in place.
  static bool holds_around_key(std::string_view text, std::size_t start, std::string_view pattern,
                               std::size_t offset) {
    if (text.size() - start < pattern.size()) return false;
    for (std::size_t k = 0; k < offset; ++k)
      if (text[start + k] != pattern[k]) return false;
    for (std::size_t k = offset + 2; k < pattern.size(); ++k)
      if (text[start + k] != pattern[k]) return false;
    return true;
  }

  constexpr bool same_numbers(std::size_t from, std::size_t to, std::size_t other_from,
                              std::size_t other_to) const {
    if (to - from != other_to - other_from) return false;
    for (std::size_t k = 0; k < to - from; ++k)
      if (numbers_[from + k] != numbers_[other_from + k]) return false;
    return true;
  }

  // The patterns of group g stand in patterns_ from group_start_[g - 1] up
  // to before group_start_[g], each with its number in numbers_ and the
  // offset of its key in offsets_. More entries than there is room for, or
  // more groups than 255, fail the constant evaluation of the tables.
  static constexpr std::size_t kRoom = 4 * kSignTidyPatternCount;
  std::string_view patterns_[kRoom];
  unsigned char numbers_[kRoom] = {};
  unsigned char offsets_[kRoom] = {};
  std::uint16_t group_start_[256] = {};
  // third_fits' answers, a bit for each character.
  std::uint64_t thirds_[256][4] = {};
  // The group of each pair of characters, by the second one times 256 and
  // the first.
  unsigned char group_of_[256 * 256] = {};
};
static_assert(kSignTidyPatternCount < 256);
constexpr SignPatterns kEverySignPattern(SignSearch::every);
constexpr SignPatterns kSignTestPatterns(SignSearch::any);

// Calls found (number) for each pattern of patterns that text holds with
// its key at the position key (0-based), where group (not 0) stands, and
// its first character at a position from from up to before to, until found
// returns true; returns whether it did.
template <typename Found>
bool each_with_key_at(const SignPatterns& patterns, std::string_view text, std::size_t key,
                      unsigned group, std::size_t from, std::size_t to, Found found) {
  // A third character that none of the group's keys has after it rules
  // them all out at one look-up.
  if (key + 2 < text.size() && !patterns.third_fits(group, text[key + 2])) return false;
  return patterns.each_of_group(group, text, key, from, to, found);
}

// The characters '\0' a padded text is followed by, which each_key_place
// may read past its end. No pattern holds one.
constexpr std::size_t kKeyScanPadding = 4;
static_assert(std::none_of(std::begin(kSignTidyPatterns), std::end(kSignTidyPatterns),
                           [](std::string_view pattern) {
                             return pattern.find('\0') != std::string_view::npos;
                           }));

// Calls at_key (position, group) for each position (0-based) of text where
// the key of a pattern of patterns that begins from from up to before to
// can stand, with the group there, until at_key returns true; returns
// whether it did. The last position of text has no character after it.
// A padded text (followed by kKeyScanPadding '\0') is read four positions
// at a time to its end: '\0' is the character after its last position, and
// two of them begin no key.
template <bool kPadded, typename AtKey>
bool each_key_place(const SignPatterns& patterns, std::string_view text, std::size_t from,
                    std::size_t to, AtKey at_key) {
  if (from >= to) return false;
  // The keys of those patterns stand from from up to before keys_end.
  const std::size_t keys_end = std::min(to + kLongestKeyOffset, text.size());
  const char* const start = text.data();
  const auto key_at = [&](const char* at, unsigned group) {
    return at_key(static_cast<std::size_t>(at - start), group);
  };
  // Four positions a round: at most of them none holds a key, which one
  // test of the four groups tells.
  const auto four_from = [&](const char* at) {
    const unsigned g0 = patterns.group_at(at);
    const unsigned g1 = patterns.group_at(at + 1);
    const unsigned g2 = patterns.group_at(at + 2);
    const unsigned g3 = patterns.group_at(at + 3);
    if ((g0 | g1 | g2 | g3) == 0) return false;
    return (g0 != 0 && key_at(at, g0)) || (g1 != 0 && key_at(at + 1, g1)) ||
           (g2 != 0 && key_at(at + 2, g2)) || (g3 != 0 && key_at(at + 3, g3));
  };
  const char* at = start + from;
  if constexpr (kPadded) {
    for (const char* const end = start + keys_end; at < end; at += 4)
      if (four_from(at)) return true;
    return false;
  } else {
    const char* const paired_end = start + std::min(keys_end, text.size() - 1);
    for (; at + 3 < paired_end; at += 4)
      if (four_from(at)) return true;
    for (; at < paired_end; ++at) {
      const unsigned group = patterns.group_at(at);
      if (group != 0 && key_at(at, group)) return true;
    }
    if (keys_end < text.size()) return false;
    const unsigned last = patterns.group_of(text.back(), '\0');
    return last != 0 && key_at(start + text.size() - 1, last);
  }
}

// Whether a pattern that holds no other begins in text at a position from
// from up to before to with its key at key, where group stands. Kept out
// of the loop of the search, which asks about few positions.
[[gnu::noinline]] bool any_with_key_at(std::string_view text, std::size_t key, unsigned group,
                                       std::size_t from, std::size_t to) {
  return kSignTestPatterns.each_of_group(group, text, key, from, to,
                                         [](std::size_t) { return true; });
}

// Whether some pattern of the tables, or of what is left to the full
// tidying, begins in text (a padded one, see each_key_place) at a position
// (0-based) from from up to before to.
// Only the patterns that hold no other are looked for: where a longer one
// begins, the one it holds stands too, at or behind that position (for a
// range short of the end of text, see signs_already_tidy).
bool any_sign_pattern(std::string_view text, std::size_t from, std::size_t to) {
  // The character after a key can be read in a padded text ('\0' past its
  // end, which only a key that ends a pattern may have after it), and it
  // rules out most places where a key stands.
  const auto at_key = [&](std::size_t key, unsigned group) {
    return kSignTestPatterns.third_fits(group, text.data()[key + 2]) &&
           any_with_key_at(text, key, group, from, to);
  };
  return each_key_place<true>(kSignTestPatterns, text, from, to, at_key);
}

// Whether "+-" is the only pattern that can occur at the front of "+-...":
// no other pattern begins with "+-", and none is the '+' alone.
constexpr bool only_plus_minus_begins_plus_minus() {
  for (auto table : kSignTidyTables)
    for (const Replacement& r : table)
      if (r.find[0] == '+' && (r.find.size() == 1 || r.find[1] == '-') && r.find != "+-") return false;
  for (std::string_view pattern : kLeftToTheFullTidying)
    if (pattern[0] == '+' && (pattern.size() == 1 || pattern[1] == '-')) return false;
  return true;
}
static_assert(only_plus_minus_begins_plus_minus());

// Every pattern that occurs in text.
SignPatternsFound sign_patterns_in(std::string_view text) {
  SignPatternsFound found;
  const auto add = [&found](std::size_t number) {
    found.add(number);
    return false;
  };
  const auto at_key = [&](std::size_t key, unsigned group) {
    return each_with_key_at(kEverySignPattern, text, key, group, 0, text.size(), add);
  };
  each_key_place<false>(kEverySignPattern, text, 0, text.size(), at_key);
  return found;
}

// The numbers of the entries of a table: from first up to before end.
struct EntryNumbers {
  std::size_t first;
  std::size_t end;
};
constexpr EntryNumbers entry_numbers(SignTable which) {
  const auto t = static_cast<std::size_t>(which);
  return {kFirstEntryOf[t], kFirstEntryOf[t] + kSignTidyTables[t].size()};
}

// apply_sign_table from the entry numbered n, the first whose pattern occurs.
void apply_sign_table_from(Context& cx, std::string& text, SignTable which, std::size_t n,
                           SignPatternsFound& found) {
  const std::span<const Replacement> table = kSignTidyTables[static_cast<std::size_t>(which)];
  const auto [first, end] = entry_numbers(which);
  for (; n < end; n = found.first_from(n + 1, end)) {
    replace_all(cx, text, table[n - first].find, table[n - first].repl);
    found = sign_patterns_in(text);
  }
}

// Applies the entries of one table in turn, each to the whole text; found
// holds the patterns that occur in text and is kept up to date, so an entry
// whose pattern does not occur is passed over without a search. Most tables
// have none that occurs, which a look at the found bits tells in line.
[[gnu::always_inline]] inline void apply_sign_table(Context& cx, std::string& text,
                                                    SignTable which, SignPatternsFound& found) {
  const auto [first, end] = entry_numbers(which);
  const std::size_t n = found.first_from(first, end);
  if (n < end) apply_sign_table_from(cx, text, which, n, found);
}

void settle_signs_before_zeros(Context& cx, std::string& work, SignPatternsFound& found) {
  for (int rounds = 0; rounds < kMaxExprLen; ++rounds) {
    const KeptText before(work);
    apply_sign_table(cx, work, SignTable::signs_before_zeros, found);
    if (work == before) break;
  }
}

bool is_one_of_exact(std::string_view text, std::initializer_list<std::string_view> set) {
  for (auto s : set)
    if (text == s) return true;
  return false;
}

// One pass of the sign tables over text. Returns false when the text it
// gives back surely holds no factor (-1) (nor so a power of minus one).
bool tidy_pass(Context& cx, std::string& text) {
  if (text.size() > kLongestTidyText) internal_error(cx, err::tidy_pass_too_long);
  if (text.size() < 2) return true;
  if (is_one_of_exact(text, {"0^1", "-0", "+0", "0-0", "0+0", "1*0", "0*1", "0*", "*0"})) {
    text = "0";
    return true;
  }
  if (text == "1*" || text == "*1") {
    text = "1";
    return true;
  }
  std::string work;
  work.reserve(text.size() + 2);
  work += '+';
  work += text;
  work += '+';
  // What patterns occur serves all the tables: it is looked for again only
  // when a table changes the text. The limits' marks are patterns too.
  SignPatternsFound found = sign_patterns_in(work);
  const bool limits = found.has(sign_pattern_number("[")) || found.has(sign_pattern_number("]")) ||
                      found.has(sign_pattern_number(","));
  if (limits) {
    replace_all(cx, work, "[", "[(");
    replace_all(cx, work, "]", ")]");
    replace_all(cx, work, ",", "),(");
    found = sign_patterns_in(work);
  }
  // A table none of whose patterns occurs costs a look at the found bits.
  apply_sign_table(cx, work, SignTable::one, found);
  apply_sign_table(cx, work, SignTable::operators, found);
  if (work.find('0') != std::string::npos) {
    // The zero rules read a sign in front of a 0 as its only sign: settle
    // the signs first, or "a--0+x" and "x*-0" would change their values.
    settle_signs_before_zeros(cx, work, found);
    apply_sign_table(cx, work, SignTable::zeros, found);
  }
  apply_sign_table(cx, work, SignTable::signs, found);
  apply_sign_table(cx, work, SignTable::division, found);
  apply_sign_table(cx, work, SignTable::operators, found);

  bool done = false;
  while (work.size() > 1) {
    const char c = work.back();
    if (c == '+' || c == '*' || c == '/') {
      work.pop_back();
    } else if (c == '=') {
      work += "0";
      break;
    } else {
      break;
    }
  }
  while (!done && work.size() > 1) {
    const char c = work.front();
    if (c == '*' || c == '+' || c == '/') {
      work.erase(0, 1);
    } else if (c == '=') {
      work = "0" + work;
      done = true;
    } else {
      break;
    }
  }
  // The brackets put inside the limits come out again, also where a limit
  // group has no comma: left in, the bracket tidying would remove them and
  // the next sign tidying put them back, for ever.
  if (limits) {
    replace_all(cx, work, "[(", "[");
    replace_all(cx, work, ")]", "]");
    replace_all(cx, work, "),(", ",");
  }
  text = std::move(work);
  // found is of the text the last table gave back; the trimming and the
  // limits' brackets coming out take characters away beside an end, a '[',
  // a ']' or a ',', none of which stands in "(-1)", or put a 0 at an end.
  return found.has(sign_pattern_number("(-1)"));
}

// Moves one factor (-1) of some term out in front of the term.
bool move_minus_one_out(Context& cx, std::string& text) {
  const PieceHit term = find_piece(cx, text, "*(-1)", kTermBounds, 1);
  if (term.hit == 0) return false;
  std::string shortened = term.piece;
  const auto at = shortened.find("*(-1)");
  if (at == std::string::npos) return false;
  shortened.erase(at, 5);
  replace_all(cx, text, term.piece, "-" + shortened);
  return true;
}

// Whether base (a few characters) stands in text right before the position
// at: compared in place from its last character, where most differ.
bool stands_before(std::string_view text, std::size_t at, std::string_view base) {
  for (std::size_t k = base.size(); k > 0; --k)
    if (text[at - base.size() + k - 1] != base[k - 1]) return false;
  return true;
}

// Whether text holds power, a text that ends in '^': looked for back from
// each '^', which a text holds fewer of than of the '(' power begins with.
bool holds_power(std::string_view text, std::string_view power) {
  const std::string_view base = power.substr(0, power.size() - 1);
  for (auto at = text.find('^', base.size()); at != std::string_view::npos;
       at = text.find('^', at + 1))
    if (stands_before(text, at, base)) return true;
  return false;
}

// The stop poll of a replace_all that finds nothing.
void poll_as_replace_all(Context& cx) { poll_for_stop(cx); }

// replace_all (cx, text, power, repl) for a power (a text that ends in '^'),
// with the same poll for a stop, but for most texts without its search.
// Returns whether it replaced.
bool replace_power(Context& cx, std::string& text, std::string_view power, std::string_view repl) {
  if (!holds_power(text, power)) {
    poll_as_replace_all(cx);
    return false;
  }
  replace_all(cx, text, power, repl);
  return true;
}

// The number of spaces in text.
constexpr std::size_t spaces_in(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
}

// Whether no entry of the tables tidy_pass applies puts a space in.
constexpr bool no_table_adds_a_space() {
  for (auto table : kSignTidyTables)
    for (const Replacement& r : table)
      if (spaces_in(r.repl) > spaces_in(r.find)) return false;
  return true;
}
static_assert(no_table_adds_a_space());

void tidy_signs_uncached(Context& cx, std::string& text) {
  // The protected form below holds spaces, which neither tidy_pass nor the
  // minus-one step puts in: in a text that came without one, it stands at
  // the end only if the protection put it there.
  const bool spaced = text.find(' ') != std::string::npos;
  // Powers of minus one are protected from the first pass on: the one
  // table would read 1*(-1)^n as -1^n.
  bool protected_any = replace_power(cx, text, "(-1)^", "( -1 )^");
  bool changed = true;
  while (changed) {
    changed = false;
    const bool minus_one = tidy_pass(cx, text);
    if (!minus_one) {
      poll_as_replace_all(cx);
    } else if (replace_power(cx, text, "(-1)^", "( -1 )^")) {
      protected_any = true;
    }
    DepthGuard guard(cx, kMinusOneStepStack);
    if (guard.ok()) {
      int rounds = 0;
      while (minus_one && text.find("*(-1)") != std::string::npos && move_minus_one_out(cx, text)) {
        changed = true;
        if (++rounds > kMaxExprLen) break;  // each round removes five characters
      }
    }
  }
  if (spaced || protected_any) {
    replace_power(cx, text, "( -1 )^", "(-1)^");
  } else {
    poll_as_replace_all(cx);
  }
}

// The longest pattern signs_already_tidy looks for.
constexpr std::size_t kLongestSignPattern = [] {
  std::size_t longest = 0;
  for (std::string_view pattern : kSignTidyPatterns) longest = std::max(longest, pattern.size());
  return longest;
}();

}  // namespace

// Where the bracket tidying has put characters side by side that were not:
// every such pair lies at positions first..last (1-based, the left one of the
// pair; 0 is the '+' tidy_pass puts in front, so the same numbers count in
// "+text+" from 0). known is false once the text changed otherwise.
struct NewNeighbours {
  bool any = false;
  bool known = true;
  int first = 0;
  int last = 0;
  // The pair at open and close (1-based) is taken out of the text.
  void removed(int open, int close) {
    const auto moved = [&](int p) { return p > close ? p - 2 : p > open ? p - 1 : p; };
    // The character before '(' now stands beside the first inside, and the
    // last inside beside the character after ')'.
    const int before_open = open - 1;
    const int before_close = close - 2;
    first = any ? std::min(moved(first), before_open) : before_open;
    last = any ? std::max(moved(last), before_close) : before_close;
    any = true;
  }
};

namespace {

// Whether tidy_signs would give text back as it stands: no pattern of the
// tables occurs in it as tidy_pass reads it (between two '+'), its ends need
// no trimming, and it holds no factor (-1) to move out. A text this does not
// decide (limits, a (-1), a special short form, a length tidy_pass refuses)
// goes the full way, which decides it.
// With made_from, text is a text this said yes to with brackets taken out:
// a pattern that holds no pair of new neighbours lies in that text, so
// only where a pattern can hold one is searched. A longer pattern that
// holds one holds a pattern looked for, which either holds one too, and
// begins where the search looks, or lies in that text.
// It is inlined into the sign tidying, whose quick answer it is.
[[gnu::always_inline]] inline bool signs_already_tidy(std::string_view text,
                                                      const NewNeighbours* made_from = nullptr) {
  if (text.size() > kLongestTidyText) return false;
  // tidy_pass leaves a text this short as it is, and it holds no (-1).
  if (text.size() < 2) return true;
  if (text.size() <= 3 &&
      is_one_of_exact(text, {"0^1", "-0", "+0", "0-0", "0+0", "1*0", "0*1", "0*", "*0", "1*", "*1"}))
    return false;
  if (in_set(text.front(), "*+/=") || in_set(text.back(), "*+/=")) return false;
  char between_plus[kLongestTidyText + 2 + kKeyScanPadding];
  between_plus[0] = '+';
  text.copy(between_plus + 1, text.size());
  between_plus[text.size() + 1] = '+';
  std::fill_n(between_plus + text.size() + 2, kKeyScanPadding, '\0');
  // A text that begins with its own minus reads "+-" at the front: the only
  // pattern that can begin at the first '+'. With nothing found behind it,
  // the zero rules' sign settling or the sign table takes the '+' away and
  // leaves the text with the one '+' at its end, which the trimming takes
  // off: the text comes back as it was ("-x*y" gives "+-x*y+", "-x*y+",
  // "-x*y"). So the search begins behind that '+'.
  std::size_t from = text.front() == '-' ? 1 : 0;
  std::size_t to = text.size() + 2;
  if (made_from != nullptr) {
    // A pattern at i holds the pair at j, j + 1 when i <= j and i + length >= j + 2.
    const int earliest = made_from->first + 2 - static_cast<int>(kLongestSignPattern);
    if (earliest > 0) from = std::max(from, static_cast<std::size_t>(earliest));
    to = std::min(to, static_cast<std::size_t>(made_from->last) + 1);
  }
  return !any_sign_pattern(std::string_view(between_plus, text.size() + 2), from, to);
}

constexpr std::size_t kTidySignsCacheSize = 8192;

// tidy_signs, told (made_from, or null) how text came from one the test said
// yes to. True when the test says yes to text.
bool tidy_signs_beside(Context& cx, std::string& text, const NewNeighbours* made_from) {
  // Without the budget for the minus-one step the result differs: that case
  // is rare and goes without the cache.
  if (kStackBudget - cx.stack_used < kMinusOneStepStack) {
    tidy_signs_uncached(cx, text);
    return false;
  }
  // A text seen before costs a lookup, but a stop request is still seen. A
  // text with nothing to tidy is told by one pass over it, cheaper than a
  // lookup, and is not kept.
  poll_for_stop(cx);
  if (signs_already_tidy(text, made_from)) return true;
  // One look-up finds the entry or makes an empty one for the result.
  if (cx.tidy_signs_cache.size() >= kTidySignsCacheSize) cx.tidy_signs_cache.clear();
  const auto found = cx.tidy_signs_cache.try_emplace(text);
  const auto entry = found.first;
  if (!found.second) {
    text = entry->value;
    return false;
  }
  // A stop or an error on the way takes the empty entry out again.
  bool filled = false;
  ScopeExit unfilled([&] {
    if (!filled) cx.tidy_signs_cache.erase(entry);
  });
  tidy_signs_uncached(cx, text);
  entry->value = cx.tidy_signs_cache.keep_chars(text);
  filled = true;
  return false;
}

}  // namespace

void tidy_signs(Context& cx, std::string& text) { tidy_signs_beside(cx, text, nullptr); }

// ---- bracket tidying --------------------------------------------------------------------

namespace {

// Whether a signed divisor ("/-" or "/+") begins at position at (0-based)
// of text.
bool signed_divisor_at(std::string_view text, int at) {
  if (at < 0 || static_cast<std::size_t>(at) + 1 >= text.size()) return false;
  const char sign = text[static_cast<std::size_t>(at) + 1];
  return text[static_cast<std::size_t>(at)] == '/' && (sign == '-' || sign == '+');
}

// The round brackets of one version of a text, read in one pass, so that a
// pass over them looks each one up instead of scanning the text again.
class BracketMap {
 public:
  // No defaults: read writes each one whole, so the room the map keeps for
  // them need not be filled first.
  struct Bracket {
    int open;   // position of the '(' (1-based)
    int close;  // position of its ')'; 0 when the inside does not end at one
    int level;  // the '(' before it less the ')' before it
    // Whether the bracket may go, once asked: -1 not yet, 0 it stays, 1 it may.
    signed char droppable;
  };

  BracketMap() = default;
  BracketMap(const BracketMap&) = delete;
  BracketMap& operator=(const BracketMap&) = delete;

  // Reads text afresh; everything known of the old version is forgotten.
  void read(std::string_view text);
  // Whether the text read holds a signed divisor ("/-" or "/+"), which the
  // sign tidying is asked to settle. Taking a bracket out can make one only
  // where its two characters stood; drop_pass looks there.
  bool holds_signed_divisor() const { return signed_divisor_; }
  // Takes the bracket out as drop_pass takes it out of the text.
  void remove(const Bracket& gone);

  std::size_t size() const { return size_; }
  Bracket& operator[](std::size_t i) { return brackets_[i]; }
  // The index of the first bracket opened at position from or after it
  // (size () when there is none).
  std::size_t first_from(int from) const;
  // Whether the inside of b holds another '('.
  bool holds_bracket(const Bracket& b) const {
    const std::size_t next = static_cast<std::size_t>(&b - brackets_) + 1;
    return next < size_ && brackets_[next].open < b.close;
  }
  // The deepest level of any '(' (-1 when there is none).
  int deepest_level() const;
  // The deepest level, up to at_most, of a bracket whose inside ends at its
  // ')' and which is not known to stay (-1 when every such bracket is).
  int deepest_in_question(int at_most) const {
    int deepest = -1;
    for (const Bracket& b : all()) {
      if (b.close == 0 || b.droppable == 0) continue;
      if (b.level >= at_most) return at_most;
      deepest = std::max(deepest, b.level);
    }
    return deepest;
  }
  // Whether every bracket whose inside ends at its ')' is known to stay.
  bool all_closed_stay() const {
    for (const Bracket& b : all())
      if (b.close != 0 && b.droppable != 0) return false;
    return true;
  }

 private:
  std::span<Bracket> all() { return {brackets_, size_}; }
  std::span<const Bracket> all() const { return {brackets_, size_}; }

  // The brackets in the order of their '(': in in_place_ for a text no
  // longer than an expression, so that a map costs no allocation, else in
  // more_.
  Bracket in_place_[kMaxExprLen];
  std::vector<Bracket> more_;
  Bracket* brackets_ = in_place_;
  std::size_t size_ = 0;
  bool signed_divisor_ = false;
};

// What a character is to the bracket map.
enum class BracketRole : unsigned char { none, round_open, other_open, round_close, other_close,
                                         comma, relation, divide };

struct BracketRoles {
  BracketRole of[256] = {};
  constexpr BracketRoles() {
    of[static_cast<unsigned char>('(')] = BracketRole::round_open;
    of[static_cast<unsigned char>('[')] = BracketRole::other_open;
    of[static_cast<unsigned char>('{')] = BracketRole::other_open;
    of[static_cast<unsigned char>(')')] = BracketRole::round_close;
    of[static_cast<unsigned char>(']')] = BracketRole::other_close;
    of[static_cast<unsigned char>('}')] = BracketRole::other_close;
    of[static_cast<unsigned char>(',')] = BracketRole::comma;
    of[static_cast<unsigned char>('/')] = BracketRole::divide;
    for (unsigned char c : std::string_view("<=>\xF2\xF3")) of[c] = BracketRole::relation;
  }
};
constexpr BracketRoles kBracketRoles;

// A bit for each character of text (at most 64) that is something to the
// bracket map, the first character's in the lowest bit. Eight characters
// at a time go into a word of bytes, each 1 or 0, and the multiplication
// gathers byte k's bit into bit 56 + k (every other product of the two
// words' bits lands elsewhere, and no two land on the same bit, so nothing
// carries); a character costs a look-up and no branch.
constexpr auto kBracketMarked = [] {
  std::array<std::uint8_t, 256> marked{};
  for (std::size_t c = 0; c < marked.size(); ++c) marked[c] = kBracketRoles.of[c] != BracketRole::none;
  return marked;
}();
std::uint64_t bracket_marks(std::string_view text) {
  constexpr std::uint64_t kGather = 0x0102040810204080;
  const auto marked = [&text](std::size_t at) {
    return std::uint64_t{kBracketMarked[static_cast<unsigned char>(text[at])]};
  };
  // The bits of the eight characters from at, the first one's lowest.
  const auto eight_from = [&marked](std::size_t at) {
    std::uint64_t bytes = 0;
    for (std::size_t k = 0; k < 8; ++k) bytes |= marked(at + k) << (8 * k);
    return (bytes * kGather) >> 56;
  };
  std::uint64_t marks = 0;
  std::size_t j = 0;
  for (; j + 8 <= text.size(); j += 8) marks |= eight_from(j) << j;
  const std::size_t rest = text.size() - j;
  if (rest == 0) return marks;
  // A text of eight or more ends with its last eight characters read again
  // (the bits of those already read shifted out): its end costs no loop,
  // whose exit would be a guess at the text's length.
  if (j != 0) return marks | eight_from(text.size() - 8) >> (8 - rest) << j;
  for (; j < text.size(); ++j) marks |= marked(j) << j;
  return marks;
}

// The close of each '(' is where term_extent (kBracketInside) ends its inside:
// the first ')', ']' or '}' at its own level, or a comma at its own level, or
// a relation at any level. Only a ')' there closes the bracket. '[' and '{'
// count for the nesting of the inside but not for level, which counts round
// brackets alone.
void BracketMap::read(std::string_view text) {
  size_ = 0;
  signed_divisor_ = false;
  if (text.size() > std::size(in_place_)) {
    more_.resize(text.size());
    brackets_ = more_.data();
  } else {
    brackets_ = in_place_;
  }
  // Every bracket opened and not yet closed, innermost last: the index in
  // brackets_ of a '(' whose inside is still being read, else -1 ('[', '{',
  // or a '(' whose inside has ended at a comma or a relation). No deeper
  // than the text is long: an expression's length fits on the call stack.
  std::array<int, static_cast<std::size_t>(kMaxExprLen)> short_reading;
  std::vector<int> long_reading;
  std::span<int> reading(short_reading);
  if (text.size() > short_reading.size()) {
    long_reading.resize(text.size());
    reading = long_reading;
  }
  std::size_t depth = 0;
  int level = 0;
  // Each run of 64 characters is read in two steps: first a bit for each
  // character that is something to the map, without a branch on it, then
  // those characters alone, so the plain ones between them cost no guess.
  for (std::size_t run = 0; run < text.size(); run += 64) {
    const std::size_t run_length = std::min<std::size_t>(64, text.size() - run);
    std::uint64_t marks = bracket_marks(text.substr(run, run_length));
    for (; marks != 0; marks &= marks - 1) {
      const std::size_t at = run + static_cast<std::size_t>(std::countr_zero(marks));
      const BracketRole role = kBracketRoles.of[static_cast<unsigned char>(text[at])];
      const int i = static_cast<int>(at);
      // Round brackets are most of them: tested first, before the switch's
      // jump for the rest.
      if (role == BracketRole::round_open) {
        reading[depth++] = static_cast<int>(size_);
        brackets_[size_++] = {i + 1, 0, level++, -1};
        continue;
      }
      if (role == BracketRole::round_close) {
        --level;
        if (depth == 0) continue;
        --depth;
        if (reading[depth] >= 0) brackets_[static_cast<std::size_t>(reading[depth])].close = i + 1;
        continue;
      }
      switch (role) {
        case BracketRole::none:
        case BracketRole::round_open:
        case BracketRole::round_close:
          break;
        case BracketRole::other_open:
          reading[depth++] = -1;
          break;
        case BracketRole::other_close:
          if (depth > 0) --depth;
          break;
        case BracketRole::comma:
          if (depth > 0) reading[depth - 1] = -1;
          break;
        case BracketRole::relation:
          for (std::size_t r = 0; r < depth; ++r) reading[r] = -1;
          break;
        case BracketRole::divide:
          if (signed_divisor_at(text, i)) signed_divisor_ = true;
          break;
      }
    }
  }
}

// The inside of a bracket that may go ends at its own ')' and holds no comma
// at its own level and no relation: taking its two characters out changes
// where no other bracket's inside ends. The others move up, those inside it
// stand one level less deep, and a bracket keeps what is known of it when its view
// (from the character before it to the one after it) holds neither of the
// two characters, for then that view reads as before.
void BracketMap::remove(const Bracket& gone) {
  const int open = gone.open;
  const int close = gone.close;
  Bracket* const at = brackets_ + (&gone - brackets_);  // gone, to be written over
  std::copy(at + 1, brackets_ + size_, at);
  --size_;
  auto moved = [&](int pos) { return pos > close ? pos - 2 : pos > open ? pos - 1 : pos; };
  auto sees = [](const Bracket& b, int pos) { return b.open - 1 <= pos && pos <= b.close + 1; };
  for (Bracket& b : all()) {
    if (b.close != 0 && (sees(b, open) || sees(b, close))) b.droppable = -1;
    if (b.open > open && b.open < close) --b.level;
    b.open = moved(b.open);
    if (b.close != 0) b.close = moved(b.close);
  }
}

std::size_t BracketMap::first_from(int from) const {
  std::size_t i = 0;
  while (i < size_ && brackets_[i].open < from) ++i;
  return i;
}

int BracketMap::deepest_level() const {
  int deepest = -1;
  for (const Bracket& b : all()) deepest = std::max(deepest, b.level);
  return deepest;
}

// The stop polls drop_brackets makes on a text of which it takes nothing
// out: none without a '(', else its first innermost pass and one pass a
// level. map is the map of the text.
int bracket_polls_keeping_all(const BracketMap& map) {
  return map.size() == 0 ? 0 : 1 + (map.deepest_level() + 1);
}

// One pass over the brackets of text: drops those not needed. With
// innermost_only, a bracket whose inside holds another bracket is skipped;
// with a level of 0 or more, only the brackets of that nesting level are
// looked at. map is the map of text and is kept so.
bool drop_pass(Context& cx, std::string& text, BracketMap& map, NewNeighbours& neighbours,
               bool innermost_only, int only_level = -1) {
  poll_for_stop(cx);
  bool removed = false;
  // The bracket to visit next: the first one opened at or after the
  // position the pass has reached. The brackets are kept in the order of
  // their '(', so after a visit it is the one behind.
  std::size_t next = 0;
  // Each bracket is visited once or removed; the bound only guards against
  // a sign tidying that brings a removed bracket back.
  for (int visits = 0; visits < 4 * kMaxExprLen; ++visits) {
    if (next >= map.size()) break;
    const std::size_t index = next++;
    BracketMap::Bracket* const b = &map[index];
    const int open = b->open;
    const int close = b->close;
    if (close == 0) continue;  // an unclosed bracket is left alone
    if (innermost_only && map.holds_bracket(*b)) continue;
    if (only_level >= 0 && b->level != only_level) continue;
    if (b->droppable < 0) {
      // The map's positions lie in the text (1 <= open < close <= its
      // length), so the inside and the neighbours are read unchecked; a
      // neighbour beyond an end reads ':' as char_at has it.
      const auto inside_at = static_cast<std::size_t>(open);  // 0-based, the first inside
      const auto behind = static_cast<std::size_t>(close);    // 0-based, the one after ')'
      const std::string_view inside(text.data() + inside_at, behind - inside_at - 1);
      const char before = inside_at > 1 ? text[inside_at - 2] : ':';
      const char after = behind < text.size() ? text[behind] : ':';
      b->droppable = !brackets_needed(cx, before, after, inside);
    }
    if (!b->droppable) continue;
    text.erase(static_cast<std::size_t>(close - 1), 1);
    text.erase(static_cast<std::size_t>(open - 1), 1);
    removed = true;
    map.remove(*b);
    neighbours.removed(open, close);
    // The pass steps back to two characters before the removed '('.
    const int from = open - 2 < 1 ? 1 : open - 2;
    // A new signed divisor can only be the character before the '(' with
    // the first inside, or the last inside with the character after the ')'.
    if (map.holds_signed_divisor() || signed_divisor_at(text, open - 2) ||
        signed_divisor_at(text, close - 3)) {
      tidy_signs(cx, text);
      neighbours.known = false;
      map.read(text);
      next = map.first_from(from);
    } else {
      // The brackets in front of the removed one kept their places, and
      // the ones behind it still open at or after its '('.
      next = index;
      while (next > 0 && map[next - 1].open >= from) --next;
    }
  }
  return removed;
}

// drop_brackets with a map kept from one call to the next: map_fits says on
// entry whether map is the map of text, and on return whether it is the map
// of the text returned. A caller that tidies the same text again reuses what
// the map knows of its brackets. neighbours is told of every bracket taken
// out, and of a sign tidying.
void drop_brackets(Context& cx, std::string& text, BracketMap& map, bool& map_fits,
                   NewNeighbours& neighbours) {
  // The map, kept or read, tells of a signed divisor too.
  if (!map_fits) {
    map.read(text);
    map_fits = true;
  }
  if (map.holds_signed_divisor()) {
    tidy_signs(cx, text);
    neighbours.known = false;
    map.read(text);
  }
  if (map.size() == 0) return;  // no '(' to take out
  // Once every bracket is known to stay (as in a round of normalise after
  // one that took brackets out, or after the pass that took the last one
  // out), the passes still to come would only look, each with its stop
  // poll, and take nothing out: only their polls are made.
  // The innermost passes end with one that takes nothing out; then comes
  // one a level.
  for (int rounds = 0;;) {
    if (map.all_closed_stay()) {
      // This innermost pass and one a level; when the last bracket has just
      // come out, the innermost pass still looks once.
      make_stop_polls(cx, 1 + (map.deepest_level() + 1));
      return;
    }
    if (!drop_pass(cx, text, map, neighbours, true) || ++rounds >= kMaxExprLen) break;
  }
  // The brackets left hold others: the inner ones go first, so that a
  // bracket put around a replacement inside a bracket comes out as it would
  // have been written without it ("a/(-(x^(1+1)*2))" reads as "a/(-x^(1+1)*2)").
  // The passes of the levels deeper than every bracket not known to stay
  // would only look: only their polls are made, and the tidying goes on at
  // the level of the deepest such bracket (or ends when there is none).
  for (int level = map.deepest_level(); level >= 0; --level) {
    const int deepest_in_question = map.deepest_in_question(level);
    if (deepest_in_question < level) {
      make_stop_polls(cx, level - deepest_in_question);
      if (deepest_in_question < 0) return;
      level = deepest_in_question;
    }
    drop_pass(cx, text, map, neighbours, false, level);
  }
}

}  // namespace

void drop_brackets(Context& cx, std::string& text) {
  BracketMap map;
  bool map_fits = false;
  NewNeighbours neighbours;
  drop_brackets(cx, text, map, map_fits, neighbours);
}

namespace {

constexpr std::size_t kNormaliseCacheSize = 8192;

// The key: text, '\x01' and the variables, '\x01' and the function
// letters, and '1' or '0' for keep_function_brackets. It is written in
// place into key, whose storage is kept from call to call.
[[gnu::always_inline]] inline void write_normalise_key(const Context& cx, std::string_view text,
                                                       std::string& key) {
  key.resize(text.size() + cx.variables.size() + cx.function_letters.size() + 3);
  char* out = key.data();
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  out += text.size();
  *out++ = '\x01';
  // Most problems have one variable and no function letters.
  if (cx.variables.size() == 1) {
    *out++ = cx.variables[0];
  } else {
    for (char c : cx.variables) *out++ = c;
  }
  *out++ = '\x01';
  for (char c : cx.function_letters) *out++ = c;
  *out = cx.keep_function_brackets ? '1' : '0';
}

// A text is settled when a round of normalise gives it back as it is with
// the sign test saying yes to it, every closed bracket found needed and no
// signed divisor for the bracket tidying to have the signs tidied (the map
// of the text knows: taking brackets out makes one only where drop_pass
// looks for it, and has the text read again if it finds one). These
// are functions of the text and the settings in its key, so a round on it
// again would take the same path: the sign test's poll, the bracket
// passes' polls, no change.
void keep_settled(Context& cx, std::string_view text, const BracketMap& map) {
  Context::SettledText& kept = cx.settled_texts[cx.next_settled];
  cx.next_settled = (cx.next_settled + 1) % cx.settled_texts.size();
  write_normalise_key(cx, text, kept.key);
  kept.bracket_polls = bracket_polls_keeping_all(map);
}

// Whether the text of cx.normalise_key is a settled one kept, which a round
// of normalise would give back as it is; makes the polls of that round if
// so. Without the budget of the sign tidying's minus-one step the round
// would go another way, and the text is worked out.
bool settled_again(Context& cx) {
  if (kStackBudget - cx.stack_used < kMinusOneStepStack) return false;
  for (const Context::SettledText& kept : cx.settled_texts) {
    if (kept.key != cx.normalise_key) continue;
    make_stop_polls(cx, 1 + kept.bracket_polls);  // the sign test's, the bracket passes'
    return true;
  }
  return false;
}

}  // namespace

void normalise(Context& cx, std::string& text) {
  DepthGuard guard(cx, 1000);
  if (!guard.ok()) return;
  poll_for_stop(cx);
  // The key is built in a buffer kept for the purpose: most calls are hits
  // and need no key of their own.
  write_normalise_key(cx, text, cx.normalise_key);
  // One look-up finds the entry or makes an empty one for the result.
  if (cx.normalise_cache.size() >= kNormaliseCacheSize) cx.normalise_cache.clear();
  const auto found = cx.normalise_cache.try_emplace(cx.normalise_key);
  const auto entry = found.first;
  if (!found.second) {
    text = entry->value;
    return;
  }
  // A stop or an error on the way takes the empty entry out again.
  bool filled = false;
  ScopeExit unfilled([&] {
    if (!filled) cx.normalise_cache.erase(entry);
  });
  // A text normalise has just given back is often normalised again.
  if (settled_again(cx)) {
    entry->value = cx.normalise_cache.keep_chars(text);
    filled = true;
    return;
  }
  // Kept from round to round: when the sign tidying gives back the text of
  // the last round, the bracket tidying knows its brackets already.
  BracketMap map;
  bool map_fits = false;
  // The text a round began with. The first round's is the front of the
  // entry's key, which stays in place (the cache's keys do not move, and
  // nothing a round calls normalises); a later round's is kept.
  std::string_view before = cx.normalise_cache.key_of(*entry).substr(0, text.size());
  KeptText kept_before;
  // When the sign test said yes to the text of the last round and the
  // bracket tidying only took brackets out of it, the test of this round
  // searches only where they were.
  bool found_tidy = false;
  NewNeighbours neighbours;
  // Whether the last round gave its text back settled.
  bool settled = false;
  int rounds = 0;
  for (; rounds < kMaxExprLen; ++rounds) {
    if (rounds > 0) {
      kept_before.assign(text);
      before = kept_before.view();
    }
    const bool only_brackets_out = found_tidy && neighbours.known && neighbours.any;
    found_tidy = tidy_signs_beside(cx, text, only_brackets_out ? &neighbours : nullptr);
    // A yes of the sign test leaves the text as it was.
    if (!found_tidy && text != before) map_fits = false;
    neighbours = NewNeighbours{};
    drop_brackets(cx, text, map, map_fits, neighbours);
    // Unless signs were tidied on the way, the round changed the text just
    // when it took brackets out (each makes it two characters shorter).
    const bool unchanged =
        found_tidy && neighbours.known ? !neighbours.any : text == before;
    if (unchanged) {
      // A text given back as it came is in the cache already. drop_brackets
      // leaves map the map of text.
      settled = rounds > 0 && found_tidy && map.all_closed_stay() && !map.holds_signed_divisor();
      break;
    }
  }
  entry->value = cx.normalise_cache.keep_chars(text);
  filled = true;
  if (settled) keep_settled(cx, text, map);
}

// ---- context-tested substitution --------------------------------------------------------------

namespace {

constexpr std::string_view kLeadOps = "+-/*^(";
constexpr std::string_view kBeforeOk = "*-+/(^:,[";
constexpr std::string_view kAfterOk = "*-+/)^:,]";

// Position of the replacement made (0 when none).
int substitute_at(Context& cx, int pos, std::string& out, std::string_view pattern,
                  std::string_view repl, std::string_view text) {
  if (pattern.empty()) {
    out = std::string(text);
    return 0;
  }
  const bool lead = !repl.empty() && in_set(pattern.front(), kLeadOps) && in_set(repl.front(), kLeadOps);
  const bool trail = !repl.empty() && in_set(pattern.back(), kLeadOps) && in_set(repl.back(), kLeadOps);
  if (pos < 1) pos = 1;
  int at = find_from(cx, text, pattern, pos);
  while (at != 0) {
    const char before = char_at(text, at - 1);
    const char after = char_at(text, at + static_cast<int>(pattern.size()));
    bool rejected = (!lead && !in_set(before, kBeforeOk)) || (!trail && !in_set(after, kAfterOk));
    if (!rejected && pattern.front() == '(' && in_set(before, "HNSCTG")) rejected = true;
    if (!rejected && pattern.front() != '(' && brackets_needed(cx, before, after, pattern))
      rejected = true;
    if (!rejected) break;
    at = find_from(cx, text, pattern, at + 1);
  }
  if (at == 0) {
    out = std::string(text);
    return 0;
  }
  const std::string_view front = text.substr(0, static_cast<std::size_t>(at - 1));
  const std::string_view rest = text.substr(static_cast<std::size_t>(at - 1) + pattern.size());
  BoundedText result;
  result.append(cx, front, err::substitute_front);
  result.append(cx, repl, err::substitute_replacement);
  result.append(cx, rest, err::substitute_rest);
  result.copy_to(out);
  return at;
}

}  // namespace

bool substitute_once(Context& cx, int pos, std::string& out, std::string_view pattern,
                     std::string_view repl, std::string_view text) {
  // substitute_at reads text to the end before it writes out, so out may
  // be the string text views.
  return substitute_at(cx, pos, out, pattern, repl, text) != 0;
}

bool substitute(Context& cx, std::string& out, std::string_view pattern, std::string_view repl,
                std::string_view text) {
  std::string work(text);
  // A replacement that holds the pattern would be found again: go on
  // behind it instead of from the start.
  const bool repl_holds_pattern = repl.find(pattern) != std::string_view::npos;
  bool any = false;
  int pos = 1;
  for (int rounds = 0; rounds <= kMaxExprLen; ++rounds) {
    std::string next;
    const int at = substitute_at(cx, pos, next, pattern, repl, work);
    if (at == 0 || next == work) break;
    work = std::move(next);
    any = true;
    pos = repl_holds_pattern ? at + static_cast<int>(repl.size()) : 1;
  }
  out = std::move(work);
  return any;
}

}  // namespace tangra
