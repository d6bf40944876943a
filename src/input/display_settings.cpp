// How expression notation is shown: the display settings applied after the
// backward translation, the conversion on entering the editor and the
// conversion of the maths words of descriptions.
#include <vector>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "input/function_names.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// Replaces every occurrence left to right without re-scanning inserted text.
void replace_every(std::string& text, std::string_view find, std::string_view repl) {
  if (find.empty()) return;
  std::size_t at = text.find(find);
  if (at == std::string::npos) return;
  std::string out;
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out += repl;
    from = at + find.size();
  }
  out.append(text, from, std::string::npos);
  text = out;
}

struct BlankRule {
  std::string_view find;
  std::string_view repl;
};

constexpr BlankRule kEditorBlanks[] = {
    {"@@", "@"}, {"@*@", "@"}, {"@_", "_"}, {"_@", "_"}, {"@!", "!"},
    {"@?", "?"}, {"%@", "%"},  {"^@", "^"}, {"[@", "["}, {",@", ","},
};

constexpr BlankRule kWordBlanks[] = {
    {"@@", "@"}, {"@|", "|"}, {"|@", "|"}, {"@*@", "@"}, {"@_", "_"}, {"_@", "_"}, {"@!", "!"},
    {"@?", "?"}, {"%@", "%"}, {"^@", "^"}, {"[@", "["},  {",@", ","},  {"@@", "@"},
};

// "@*@" becomes "@" only where the sign is not needed: before a sign it
// stays (x*-y is not x-y).
void drop_spaced_stars(std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool spaced_star = text.compare(i, 3, "@*@") == 0;
    char next = i + 3 < text.size() ? text[i + 3] : '\0';
    if (spaced_star && next != '-' && next != '+') {
      out += kBlank;
      i += 2;
      continue;
    }
    out += text[i];
  }
  text = out;
}

template <std::size_t N>
void apply_blank_rules(std::string& text, const BlankRule (&rules)[N]) {
  for (const auto& rule : rules) {
    if (rule.find == "@*@") {
      drop_spaced_stars(text);
    } else {
      replace_every(text, rule.find, rule.repl);
    }
  }
}

// The last index (inclusive) of the term of editor notation that begins at
// j, with '*' and '/' also ending it; j - 1 when it is empty.
std::size_t spaced_term_end(std::string_view s, std::size_t j) {
  int depth = 0;
  std::size_t k = j;
  for (; k < s.size(); ++k) {
    char c = s[k];
    if (c == '(' || c == '[' || c == '{' || c == kQuotientOpen || c == kPowerOpen ||
        is_root_opener(c)) {
      ++depth;
      continue;
    }
    if (c == ')' || c == ']' || c == '}' || c == kQuotientClose || c == kPowerClose ||
        c == kRootClose) {
      if (depth == 0) break;
      --depth;
      continue;
    }
    if (depth == 0 && in("+-|,<=>*/_\xF2\xF3", c)) break;
  }
  return k - 1;
}

bool ends_name_context(char c) { return in("+-*({@|=[,]%^/_", c) || is_root_opener(c); }

bool is_kept_star(std::string_view s, std::size_t i, char last) {
  char prev = i > 0 ? s[i - 1] : '\0';
  char prev2 = i > 1 ? s[i - 2] : '\0';
  char next = i + 1 < s.size() ? s[i + 1] : '\0';
  char next2 = i + 2 < s.size() ? s[i + 2] : '\0';
  if (last == kQuotientClose) return true;
  if (next == '-' || next == '+') return true;
  if (prev == kPowerClose && (next == '(' || next == kQuotientOpen || next == kRootCube)) return true;
  if (prev == kRootClose) return true;
  if (is_lower(prev) && prev > 'e' && prev2 == 'd') return true;
  if (in("0123456789.)", prev) && in("0123456789.", next)) return true;
  if (next == kQuotientOpen && is_digit(prev) && is_digit(next2)) return true;
  if (prev == ')' && next == kQuotientOpen) return true;
  if (prev2 == ')' && prev == ')' && in("%ASCTL", next)) return true;
  // d over d*x must not read back as the derivative operator d/dx.
  if (i >= 4 && s.substr(i - 4, 4) == "%d_d") return true;
  return false;
}

}  // namespace

void inverse_as_powers(std::string& text) {
  if (text.find("ARC") == std::string::npos) return;
  for (const auto& inverse : kInverseNames)
    replace_every(text, inverse.arc, std::string(inverse.base) + "^-1?(");
}

namespace {

char lower_letter(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether name, in capitals, is one of the function names (only the names
// with its first letter can be).
bool is_capital_function_name(std::string_view name) {
  if (name.empty() || !is_upper(name[0])) return false;
  for (const signed char i : kNamesByInitial[static_cast<std::size_t>(name[0] - 'A')]) {
    if (i < 0) break;
    const std::string_view n = kFunctionNames[static_cast<std::size_t>(i)];
    if (n.size() != name.size()) continue;
    std::size_t k = 1;
    while (k < n.size() && n[k] - 'a' + 'A' == name[k]) ++k;
    if (k == n.size()) return true;
  }
  return false;
}

// The name that ends just before index end (its power skipped when end
// follows a '?'); empty when none.
std::string_view name_before(std::string_view text, std::size_t end) {
  std::size_t k = end;
  if (k > 0 && text[k - 1] == kPowerClose) {
    int depth = 0;
    while (k > 0) {
      char c = text[--k];
      if (c == kPowerClose) ++depth;
      if (c == kPowerOpen && --depth == 0) break;
    }
    if (depth != 0) return std::string_view();
  }
  std::size_t start = k;
  while (start > 0 && is_upper(text[start - 1])) --start;
  const std::string_view name = text.substr(start, k - start);
  return is_capital_function_name(name) ? name : std::string_view();
}

// The inside of a bracket with its powers and roots taken out.
std::string without_powers_and_roots(std::string_view inner) {
  std::string out;
  int powers = 0, roots = 0;
  for (char c : inner) {
    if (c == kPowerOpen) ++powers;
    if (is_root_opener(c)) ++roots;
    if (powers == 0 && roots == 0) out += c;
    if (c == kPowerClose && powers > 0) --powers;
    if (c == kRootClose && roots > 0) --roots;
  }
  return out;
}

// Whether the argument bracket at open (closing at close) of a function can
// go: the display's rule (a simple argument followed by an operator or a
// closer), and the argument must read back as the same argument: the
// unbracketed scan ends where the bracket ended (nothing but blanks
// between), and its first letters do not join the name into a longer one
// (SIN(h) is not sinh, COS(e*c) is not cosec).
bool function_bracket_can_go(std::string_view text, std::size_t open, std::size_t close,
                             std::string_view name) {
  char after = close + 1 < text.size() ? text[close + 1] : ':';
  if (std::string_view("-+/_) ,].}d@|#!?:").find(after) == std::string_view::npos) return false;
  std::string_view inner = text.substr(open + 1, close - open - 1);
  if (inner.empty() || contains_any(without_powers_and_roots(inner), "+-_SCTL")) return false;
  // The text as it reads back: without this bracket pair, blanks as blank
  // marks, and without the '*' signs that will be hidden (d*x drawn as dx
  // closes an integral).
  std::string candidate;
  std::size_t inner_start = 0, inner_end = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (k == open) inner_start = candidate.size();
    if (k == close) inner_end = candidate.size();
    if (k == open || k == close || text[k] == '*') continue;
    candidate += text[k] == kBlank ? kBlankMark : text[k];
  }
  std::size_t start = inner_start;
  while (start < inner_end && candidate[start] == kBlankMark) ++start;
  // The scan must stop where the inside ended or at a blank before it.
  std::size_t end = unbracketed_argument_end(candidate, start);
  if (end == std::string::npos || end <= start || end > inner_end) return false;
  for (std::size_t k = end; k < inner_end; ++k)
    if (candidate[k] != kBlankMark) return false;
  std::string letters;
  for (char c : name) letters += lower_letter(c);
  for (std::size_t k = start; k < end && (is_lower(candidate[k]) || candidate[k] == '*'); ++k)
    if (candidate[k] != '*') letters += candidate[k];
  int read_as = function_name_at(letters);
  return read_as < 0 || kFunctionNames[read_as].size() == name.size();
}

// Drops the argument brackets of functions where the display may (sin x).
void drop_function_brackets(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '(' || i == 0) continue;
    const std::string_view name = name_before(text, i);
    if (name.empty()) continue;
    int depth = 0;
    std::size_t close = std::string::npos;
    for (std::size_t k = i; k < text.size() && close == std::string::npos; ++k) {
      if (text[k] == '(') ++depth;
      if (text[k] == ')' && --depth == 0) close = k;
    }
    if (close == std::string::npos || !function_bracket_can_go(text, i, close, name)) continue;
    text.erase(close, 1);
    text.erase(i, 1);
  }
}

}  // namespace

void convert_brackets(Context& cx, std::string& text, bool keep_function_brackets) {
  convert_brackets(cx, text, keep_function_brackets, nullptr);
}

bool convert_brackets(Context& cx, std::string& text, bool keep_function_brackets,
                      std::string* with_function_brackets) {
  // Editor notation writes every division as a quotient; a text that still
  // holds '/' is no expression, and is drawn with its brackets as they are.
  if (text.find('/') != std::string::npos) {
    if (with_function_brackets != nullptr) *with_function_brackets = text;
    return true;
  }
  // Function brackets are kept by the bracket tidying of expression text and dropped
  // here, where it is checked that the argument reads back unchanged.
  bool old_keep = cx.keep_function_brackets;
  cx.keep_function_brackets = true;
  std::string before = text;
  bool first_done = false;
  try {
    drop_brackets(cx, text);
    first_done = true;
    if (with_function_brackets != nullptr) *with_function_brackets = text;
    if (!keep_function_brackets) {
      const bool none_dropped = text == before;
      const std::size_t size = text.size();
      drop_function_brackets(text);
      // A text that drop_brackets gave back as it was would come back as it
      // is again: the second round is needed only after a change.
      if (!none_dropped || text.size() != size) drop_brackets(cx, text);
    }
  } catch (const InternalError&) {
    text = before;  // drawn with its brackets; the message has been shown
  }
  cx.keep_function_brackets = old_keep;
  return first_done;
}

void lower_case_names(std::string& text) {
  // The letters are looked at as they were: the one before is kept before
  // it is lowered, the one after is not lowered yet.
  char prev = '\0';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char before = prev;
    prev = c;
    if (!is_upper(c) || c == 'Z' || c == 'Q' || c == 'J') continue;
    if (c == 'C') {
      char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (!in("CHOST@|", next) && before != 'E') continue;
    }
    text[i] = static_cast<char>(c - 'A' + 'a');
  }
}

namespace {

// One scan of the hidden-multiplication rule. hidden_at receives, for each
// character of the result, the index in text of a '*' left out just before
// it (npos if none).
std::string hide_stars(std::string_view text, const std::vector<bool>& keep,
                       std::vector<std::size_t>& hidden_at) {
  constexpr std::size_t kMaxLevels = 19;
  std::string out;
  hidden_at.clear();
  std::vector<char> saved;
  int unsaved = 0;  // levels entered beyond the depth kept
  char last = '\0';
  std::size_t pending = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '*') {
      if (keep[i] || is_kept_star(text, i, last)) {
        out += c;
        hidden_at.push_back(pending);
        pending = std::string::npos;
      } else {
        pending = i;
      }
      last = '*';
      continue;
    }
    out += c;
    hidden_at.push_back(pending);
    pending = std::string::npos;
    if (c == '(' || c == '[' || c == kPowerOpen) {
      if (saved.size() < kMaxLevels) {
        saved.push_back(last);
      } else {
        ++unsaved;
      }
      last = c;
    } else if (c == ')' || c == ']' || c == kPowerClose) {
      if (unsaved > 0) {
        --unsaved;
      } else if (!saved.empty()) {
        last = saved.back();
        saved.pop_back();
      }
    } else if (c == ',' || c == '+' || c == '-' || c == kQuotientClose) {
      last = c;
    } else if (c == '=' || c == kQuotientDivider) {
      last = '+';
    }
  }
  return out;
}

// A '*' whose hiding would join two letters into what the input checks take
// for a misspelt function name (s*t drawn as st); npos if none.
std::size_t star_making_a_misspelling(std::string_view out,
                                      const std::vector<std::size_t>& hidden_at) {
  // Blanks separate names for the checks, as here.
  std::string copy = names_blanked(out);
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    std::size_t star = hidden_at[i + 1];
    if (star == std::string::npos) continue;
    // letters joined into a misspelt name, or into a name (c*o*s*x as cos x)
    if (looks_misspelt(copy[i], copy[i + 1])) return star;
    if (copy[i] == '#' && copy[i + 1] == '#') return star;
  }
  // letters joined into "csc", which the checks take for a mistaken COSEC
  std::string lower(out);
  for (char& c : lower) c = lower_letter(c);
  for (std::size_t at = lower.find("csc"); at != std::string::npos; at = lower.find("csc", at + 1))
    for (std::size_t k = at + 1; k <= at + 2; ++k)
      if (hidden_at[k] != std::string::npos) return hidden_at[k];
  return std::string::npos;
}

}  // namespace

void hide_multiplication(Context& cx, std::string& text) {
  std::vector<bool> keep(text.size(), false);
  std::vector<std::size_t> hidden_at;
  std::string out;
  for (std::size_t round = 0; round <= text.size(); ++round) {
    out = hide_stars(text, keep, hidden_at);
    std::size_t star = star_making_a_misspelling(out, hidden_at);
    if (star == std::string::npos) break;
    keep[star] = true;
  }
  text = out;
}

void space_out_functions(std::string& text) {
  std::string tail;
  if (!text.empty() && (text.back() == '.' || text.back() == ',')) {
    tail = text.substr(text.size() - 1);
    text.pop_back();
  }
  for (std::string_view lower : kFunctionNames) {
    std::string name = upper_name(lower);
    std::size_t from = 0, p;
    while ((p = text.find(name, from)) != std::string::npos) {
      std::size_t after = p + name.size();
      char next = after < text.size() ? text[after] : '\0';
      bool placed = p == 0 || ends_name_context(text[p - 1]);
      if (!in("(^{", next) || !placed) {
        from = p + 1;
        continue;
      }
      std::size_t j = after;
      if (text[j] == kPowerOpen) {
        int close = power_close(text, static_cast<int>(j) + 1);
        if (close == 0 || static_cast<std::size_t>(close) >= text.size()) {
          from = p + 1;
          continue;
        }
        j = static_cast<std::size_t>(close);
      }
      std::size_t e = spaced_term_end(text, j);
      if (e + 1 <= j) {
        from = p + 1;
        continue;
      }
      if (e >= 1 && text[e - 1] == ')' && e - 1 > j) --e;
      if (e + 1 < text.size()) text.insert(e + 1, 1, kBlank);
      text.insert(e, 1, kBlank);
      text.insert(j + 1, 1, kBlank);
      std::size_t start = p;
      if (p > 0) {
        text.insert(p, 1, kBlank);
        ++start;
      }
      from = start + 2;
    }
  }
  if (!text.empty() && text.back() == kBlank) text.pop_back();
  text += tail;
}

void space_out_terms(std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '+' || c == '-' || c == '=') {
      out += kBlank;
      out += c;
      out += kBlank;
    } else {
      out += c;
    }
  }
  text = out;
}

namespace {

bool holds_function_letter(std::string_view text) { return contains_any(text, "SCTL"); }

// The bracket and case conversions of the display settings.
void brackets_and_case(Context& cx, const DisplaySettings& display, std::string& text) {
  convert_brackets(cx, text, display.all_function_brackets);
  if (!display.upper_case_names) lower_case_names(text);
}

}  // namespace

std::string editor_form(Context& cx, const DisplaySettings& display, std::string_view problem) {
  std::string text = to_editor(cx, problem);
  if (!display.arc_names) inverse_as_powers(text);
  if (!text.empty()) {
    if (display.spaced_functions && holds_function_letter(text)) {
      space_out_functions(text);
      if (display.arc_names) replace_every(text, "ARC", "ARC@");
    }
    brackets_and_case(cx, display, text);
  }
  hide_multiplication(cx, text);
  if (display.spaced_terms) space_out_terms(text);
  apply_blank_rules(text, kEditorBlanks);
  text += kBlank;
  replace_every(text, "@@", "@");
  return text;
}

std::string maths_word_form(Context& cx, const DisplaySettings& display, std::string_view expr) {
  std::string_view word = expr;
  while (!word.empty() && word.back() == ',') word.remove_suffix(1);
  std::string text = to_editor(cx, word);
  if (display.spaced_functions && holds_function_letter(text)) {
    space_out_functions(text);
    if (display.arc_names) replace_every(text, "ARC", "ARC@");
  }
  if (!display.arc_names) inverse_as_powers(text);
  brackets_and_case(cx, display, text);
  hide_multiplication(cx, text);
  if (display.spaced_terms) space_out_terms(text);
  apply_blank_rules(text, kWordBlanks);
  if (!text.empty() && text.back() == kBlank) text.pop_back();
  // The display settings add blanks and signs after the backward translation.
  if (!fits_display_buffer(cx, text)) return maths_word_form(cx, display, kTooLargeText);
  return text;
}

}  // namespace tangra
