// How expression notation is shown: the display settings applied after the
// backward translation, the conversion on entering the editor and the
// conversion of the maths words of descriptions.
#include <vector>

#include "core/internal_error.h"
#include "core/toolkit.h"
#include "editor/editor_notation.h"
#include "input/function_names.h"
#include "input/translate.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// Replaces every occurrence left to right without re-scanning inserted text.
void replace_every(std::string& text, std::string_view find, std::string_view repl) {
  if (find.empty()) return;
  std::string out;
  std::size_t from = 0, at;
  while ((at = text.find(find, from)) != std::string::npos) {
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

template <std::size_t N>
void apply_blank_rules(std::string& text, const BlankRule (&rules)[N]) {
  for (const auto& rule : rules) replace_every(text, rule.find, rule.repl);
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
  if (i >= 4 && s.substr(i - 4, 4) == "%d_d" && next2 == kQuotientClose) return true;
  return false;
}

}  // namespace

void inverse_as_powers(std::string& text) {
  for (const auto& inverse : kInverseNames)
    replace_every(text, inverse.arc, std::string(inverse.base) + "^-1?(");
}

namespace {

char lower_letter(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Puts the brackets back around an argument whose first letters would join
// the function name into a longer one (SIN(h) drawn as sinh, COS(e*c) as
// cosec).
void bracket_joined_arguments(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_upper(text[i]) || (i > 0 && is_upper(text[i - 1]))) continue;
    std::size_t k = i;
    while (k < text.size() && is_upper(text[k])) ++k;
    if (k >= text.size() || !is_lower(text[k])) continue;
    std::string letters;
    for (std::size_t j = i; j < text.size() && (is_upper(text[j]) || is_lower(text[j]) || text[j] == '*'); ++j)
      if (text[j] != '*') letters += lower_letter(text[j]);
    int read_as = function_name_at(letters);
    int written = function_name_at(letters.substr(0, k - i));
    if (read_as < 0 || written < 0 || kFunctionNames[written].size() != k - i) continue;
    if (kFunctionNames[read_as].size() <= k - i) continue;
    std::size_t end = unbracketed_argument_end(text, k);
    if (end == std::string::npos || end <= k) continue;
    text.insert(end, 1, ')');
    text.insert(k, 1, '(');
  }
}

}  // namespace

void convert_brackets(Context& cx, std::string& text, bool keep_function_brackets) {
  // Editor notation writes every division as a quotient; a text that still
  // holds '/' is no expression, and is drawn with its brackets as they are.
  if (text.find('/') != std::string::npos) return;
  bool old_keep = cx.keep_function_brackets;
  cx.keep_function_brackets = keep_function_brackets;
  std::string before = text;
  try {
    drop_brackets(cx, text);
    bracket_joined_arguments(text);
  } catch (const InternalError&) {
    text = before;  // drawn with its brackets; the message has been shown
  }
  cx.keep_function_brackets = old_keep;
}

void lower_case_names(std::string& text) {
  const std::string original = text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!is_upper(c) || c == 'Z' || c == 'Q' || c == 'J') continue;
    if (c == 'C') {
      char next = i + 1 < original.size() ? original[i + 1] : '\0';
      char prev = i > 0 ? original[i - 1] : '\0';
      if (!in("CHOST@|", next) && prev != 'E') continue;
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
  std::string bare;
  std::vector<std::size_t> place;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == kBlank) continue;
    bare += out[i];
    place.push_back(i);
  }
  std::string copy = names_blanked(bare);
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    std::size_t star = hidden_at[place[i + 1]];
    if (star == std::string::npos) continue;
    // letters joined into a misspelt name, or into a name (c*o*s*x as cos x)
    if (looks_misspelt(copy[i], copy[i + 1])) return star;
    if (copy[i] == '#' && copy[i + 1] == '#') return star;
  }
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
void brackets_and_case(Context& cx, std::string& text) {
  convert_brackets(cx, text, cx.display.all_function_brackets);
  if (!cx.display.upper_case_names) lower_case_names(text);
}

}  // namespace

std::string editor_form(Context& cx, std::string_view problem) {
  std::string text = to_editor(cx, problem);
  if (!cx.display.arc_names) inverse_as_powers(text);
  if (!text.empty()) {
    if (cx.display.spaced_functions && holds_function_letter(text)) {
      space_out_functions(text);
      if (cx.display.arc_names) replace_every(text, "ARC", "ARC@");
    }
    brackets_and_case(cx, text);
  }
  hide_multiplication(cx, text);
  if (cx.display.spaced_terms) space_out_terms(text);
  apply_blank_rules(text, kEditorBlanks);
  text += kBlank;
  replace_every(text, "@@", "@");
  return text;
}

std::string maths_word_form(Context& cx, std::string_view expr) {
  std::string_view word = expr;
  while (!word.empty() && word.back() == ',') word.remove_suffix(1);
  std::string text = to_editor(cx, word);
  if (cx.display.spaced_functions && holds_function_letter(text)) {
    space_out_functions(text);
    if (cx.display.arc_names) replace_every(text, "ARC", "ARC@");
  }
  if (!cx.display.arc_names) inverse_as_powers(text);
  brackets_and_case(cx, text);
  hide_multiplication(cx, text);
  if (cx.display.spaced_terms) space_out_terms(text);
  apply_blank_rules(text, kWordBlanks);
  if (!text.empty() && text.back() == kBlank) text.pop_back();
  return text;
}

}  // namespace tangra
