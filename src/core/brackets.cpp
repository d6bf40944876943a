// Canonical form: which brackets must stay, bracket tidying, sign tidying,
// and context-tested substitution of a sub-expression.
#include <algorithm>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/pattern_filter.h"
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

// The bracket rules, given the characters around the bracket pair.
bool brackets_needed(const Context& cx, char before, char after, std::string_view inner) {
  if (in_set(before, cx.variables)) return true;
  if (before == '!' || before == ']' || after == 'Q') return true;
  if (before == '%' && after == '_') return blank_powers(inner, false).find('_') != std::string::npos;
  if (before == '_' && after == '!' && inner.find('_') != std::string_view::npos) return true;
  if (after == '?' && before == '^') {
    if (inner.find('_') != std::string_view::npos && !single_term(inner)) return true;
    const auto first = inner.find_first_of("^*/+-SCTL{DI");
    return first != std::string_view::npos && inner[first] == '^';
  }
  if (after == '^' && !inner.empty() && inner.back() == '#') return true;
  if (in_set(before, "NSTHGC?")) {
    if (cx.keep_function_brackets) return true;
    if (!in_set(after, "-+/_) ,].}d@|#!?:")) return true;
    return contains_any(blank_powers(inner, true), "+-_SCTL");
  }
  if (!cx.function_letters.empty() && in_set(before, cx.function_letters)) return true;
  if (after == '#' && is_root_start(before)) return false;
  if (is_root_start(before)) return true;
  // The rules below look at the top level of inner; the ones above decide
  // on the neighbours alone.
  const TopLevelScan top = scan_top_level(inner);
  const bool begins_minus = !inner.empty() && inner[0] == '-';
  if (inner.empty() || (top.empty && !begins_minus)) return false;
  if (before == '/' && top.has_any("*+-/")) return true;
  if (before == '*' && (top.has_any("+-") || inner == "-1")) return true;
  if (before == '-' && top.has_any("+-")) return true;
  if (before == '^' && (begins_minus || top.has_any("*+-/^"))) return true;
  if (after == '*' && (top.has_any("+-") || inner == "-1")) return true;
  if (after == '/' && top.has_any("+-/")) return true;
  if (after == '^' && (begins_minus || top.has_any("*+-/_^"))) return true;
  return false;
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
void settle_signs_before_zeros(Context& cx, std::string& work, PatternFilter& filter) {
  constexpr Replacement kDoubled[] = {{"--", "+"}, {"+-", "-"}, {"-+", "-"}, {"++", "+"},
                                      {"*-", "*(-1)*"}, {"/-", "*(-1)/"}};
  for (int rounds = 0; rounds < kMaxExprLen; ++rounds) {
    const std::string before = work;
    apply_table(cx, work, kDoubled, filter);
    if (work == before) break;
  }
}

bool is_one_of_exact(std::string_view text, std::initializer_list<std::string_view> set) {
  for (auto s : set)
    if (text == s) return true;
  return false;
}

void tidy_pass(Context& cx, std::string& text) {
  if (text.size() > 157) internal_error(cx, err::tidy_pass_too_long);
  if (text.size() < 2) return;
  if (is_one_of_exact(text, {"0^1", "-0", "+0", "0-0", "0+0", "1*0", "0*1", "0*", "*0"})) {
    text = "0";
    return;
  }
  if (text == "1*" || text == "*1") {
    text = "1";
    return;
  }
  std::string work = "+" + text + "+";
  const bool limits = contains_any(work, "[],");
  if (limits) {
    replace_all(cx, work, "[", "[(");
    replace_all(cx, work, "]", ")]");
    replace_all(cx, work, ",", "),(");
  }
  // One filter serves all the tables: it is noted again only when a table
  // changes the text.
  PatternFilter filter(work);
  if (work.find('1') != std::string::npos) apply_table(cx, work, kOneTable, filter);
  apply_table(cx, work, kOperatorTable, filter);
  if (work.find('0') != std::string::npos) {
    // The zero rules read a sign in front of a 0 as its only sign: settle
    // the signs first, or "a--0+x" and "x*-0" would change their values.
    settle_signs_before_zeros(cx, work, filter);
    apply_table(cx, work, kZeroTable, filter);
  }
  if (work.find('-') != std::string::npos) apply_table(cx, work, kSignTable, filter);
  if (work.find('/') != std::string::npos) apply_table(cx, work, kDivisionTable, filter);
  apply_table(cx, work, kOperatorTable, filter);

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

void tidy_signs_uncached(Context& cx, std::string& text) {
  // Powers of minus one are protected from the first pass on: the one
  // table would read 1*(-1)^n as -1^n.
  replace_all(cx, text, "(-1)^", "( -1 )^");
  bool changed = true;
  while (changed) {
    changed = false;
    tidy_pass(cx, text);
    replace_all(cx, text, "(-1)^", "( -1 )^");
    DepthGuard guard(cx, kMinusOneStepStack);
    if (guard.ok()) {
      int rounds = 0;
      while (text.find("*(-1)") != std::string::npos && move_minus_one_out(cx, text)) {
        changed = true;
        if (++rounds > kMaxExprLen) break;  // each round removes five characters
      }
    }
  }
  replace_all(cx, text, "( -1 )^", "(-1)^");
}

constexpr std::size_t kTidySignsCacheSize = 8192;

}  // namespace

void tidy_signs(Context& cx, std::string& text) {
  // Without the budget for the minus-one step the result differs: that case
  // is rare and goes without the cache.
  if (kStackBudget - cx.stack_used < kMinusOneStepStack) {
    tidy_signs_uncached(cx, text);
    return;
  }
  // A text seen before costs a lookup, but a stop request is still seen.
  if (cx.solving && cx.channel->stop_requested()) throw StopRequest();
  if (const auto hit = cx.tidy_signs_cache.find(text); hit != cx.tidy_signs_cache.end()) {
    text = hit->second;
    return;
  }
  std::string key = text;
  tidy_signs_uncached(cx, text);
  if (cx.tidy_signs_cache.size() >= kTidySignsCacheSize) cx.tidy_signs_cache.clear();
  cx.tidy_signs_cache.emplace(std::move(key), text);
}

// ---- bracket tidying --------------------------------------------------------------------

namespace {

// Whether text holds "/-" or "/+", found in one pass.
bool has_signed_divisor(std::string_view text) {
  for (auto at = text.find('/'); at != std::string_view::npos; at = text.find('/', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == '-' || text[at + 1] == '+')) return true;
  return false;
}

// The nesting level of the bracket opened at position open (1-based): 0 for
// one that no other bracket holds.
int level_at(std::string_view text, int open) {
  int level = 0;
  for (int i = 0; i + 1 < open; ++i) {
    if (text[static_cast<std::size_t>(i)] == '(') ++level;
    if (text[static_cast<std::size_t>(i)] == ')') --level;
  }
  return level;
}

int deepest_level(std::string_view text) {
  int level = 0, deepest = -1;
  for (char c : text) {
    if (c == '(') deepest = std::max(deepest, level++);
    if (c == ')') --level;
  }
  return deepest;
}

// One pass over the brackets of text: drops those not needed. With
// innermost_only, a bracket whose inside holds another bracket is skipped;
// with a level of 0 or more, only the brackets of that nesting level are
// looked at.
bool drop_pass(Context& cx, std::string& text, bool innermost_only, int only_level = -1) {
  bool removed = false;
  int from = 1;
  // Each bracket is visited once or removed; the bound only guards against
  // a sign tidying that brings a removed bracket back.
  for (int visits = 0; visits < 4 * kMaxExprLen; ++visits) {
    // The inside of the next bracket, as find_piece (flags 7) would give it,
    // read in place instead of copied out.
    const int open = find_from(cx, text, "(", from);  // position of '('
    if (open == 0) break;
    const int close = term_extent(text, open + 1, true, kBracketInside) + 1;  // position of ')'
    from = open + 1;
    if (close > static_cast<int>(text.size()) || text[static_cast<std::size_t>(close - 1)] != ')')
      continue;  // an unclosed bracket is left alone
    const std::string_view inside =
        std::string_view(text).substr(static_cast<std::size_t>(open),
                                      static_cast<std::size_t>(close - open - 1));
    if (innermost_only && inside.find('(') != std::string_view::npos) continue;
    if (only_level >= 0 && level_at(text, open) != only_level) continue;
    if (brackets_needed(cx, char_at(text, open - 1), char_at(text, close + 1), inside)) continue;
    text.erase(static_cast<std::size_t>(close - 1), 1);
    text.erase(static_cast<std::size_t>(open - 1), 1);
    removed = true;
    if (has_signed_divisor(text)) tidy_signs(cx, text);
    from = open - 2 < 1 ? 1 : open - 2;
  }
  return removed;
}

}  // namespace

void drop_brackets(Context& cx, std::string& text) {
  if (has_signed_divisor(text)) tidy_signs(cx, text);
  if (text.find('(') == std::string::npos) return;
  int rounds = 0;
  while (drop_pass(cx, text, true) && ++rounds < kMaxExprLen) {
  }
  // The brackets left hold others: the inner ones go first, so that a
  // bracket put around a replacement inside a bracket comes out as it would
  // have been written without it ("a/(-(x^(1+1)*2))" reads as "a/(-x^(1+1)*2)").
  for (int level = deepest_level(text); level >= 0; --level) drop_pass(cx, text, false, level);
}

namespace {

constexpr std::size_t kNormaliseCacheSize = 8192;

void write_normalise_key(const Context& cx, std::string_view text, std::string& key) {
  key.assign(text);
  key += '\x01';
  key += cx.variables;
  key += '\x01';
  key += cx.function_letters;
  key += cx.keep_function_brackets ? '1' : '0';
}

}  // namespace

void normalise(Context& cx, std::string& text) {
  DepthGuard guard(cx, 1000);
  if (!guard.ok()) return;
  if (cx.solving && cx.channel->stop_requested()) throw StopRequest();
  // The key is built in a buffer kept for the purpose: most calls are hits
  // and need no key of their own.
  write_normalise_key(cx, text, cx.normalise_key);
  if (const auto hit = cx.normalise_cache.find(cx.normalise_key); hit != cx.normalise_cache.end()) {
    text = hit->second;
    return;
  }
  std::string key = cx.normalise_key;
  for (int rounds = 0; rounds < kMaxExprLen; ++rounds) {
    const std::string before = text;
    tidy_signs(cx, text);
    drop_brackets(cx, text);
    if (text == before) break;
  }
  if (cx.normalise_cache.size() >= kNormaliseCacheSize) cx.normalise_cache.clear();
  cx.normalise_cache.emplace(std::move(key), text);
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
  std::string result(text.substr(0, static_cast<std::size_t>(at - 1)));
  check_fits(cx, result.size(), err::substitute_front);
  result += repl;
  check_fits(cx, result.size(), err::substitute_replacement);
  const std::string_view rest = text.substr(static_cast<std::size_t>(at - 1) + pattern.size());
  check_fits(cx, result.size() + rest.size(), err::substitute_rest);
  result += rest;
  check_fits(cx, result.size(), err::substitute_result);
  out = std::move(result);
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
