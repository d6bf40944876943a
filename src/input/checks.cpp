#include "input/checks.h"

#include <vector>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "input/function_names.h"
#include "input/integral_matching.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

namespace tangra {

std::string fill_message(std::string_view message, std::string_view placeholder,
                         std::string_view value) {
  std::string out(message);
  std::size_t at = out.find(placeholder);
  while (at != std::string::npos) {
    out.replace(at, placeholder.size(), value);
    at = out.find(placeholder, at + value.size());
  }
  return out;
}

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_constant(char c) { return c >= 'a' && c <= 'e'; }

// ---- the characters an editor string may hold --------------------------------------

bool editor_character(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (is_root_opener(c)) return true;
  return u >= 0x20 && u < 0x7F;
}

// ---- well-formed expression notation ------------------------------------------------------

// A reader of the grammar of expression notation, used as the last check so
// that nothing the solver cannot read is accepted.
class GrammarCheck {
 public:
  // lenient: a sign may begin any factor (2*-3), as before sign tidying.
  explicit GrammarCheck(std::string_view text, bool lenient = false)
      : s_(text), lenient_(lenient) {}
  bool run() {
    if (s_.empty()) return true;
    return sum() && i_ == s_.size();
  }

 private:
  char peek(std::size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  bool sum() {
    if (peek() == '-' || peek() == '+') ++i_;
    if (!term()) return false;
    while (peek() == '+' || peek() == '-') {
      ++i_;
      if (!term()) return false;
    }
    return true;
  }
  bool term() {
    if (!factor()) return false;
    while (peek() == '*' || peek() == '/') {
      ++i_;
      if (!factor()) return false;
    }
    return true;
  }
  bool factor() {
    if (lenient_)
      while (peek() == '-' || peek() == '+') ++i_;
    if (!base()) return false;
    if (take('^')) return base();
    return true;
  }
  bool group() { return take('(') && sum() && take(')'); }
  bool optional_sum(char end) { return peek() == end || sum(); }
  bool base() {
    char c = peek();
    if (is_digit(c) || c == '.') return number();
    if (is_lower(c) || c == '~') {
      ++i_;
      return true;
    }
    if (c == '(') return group();
    if (c == 'D' && is_lower(peek(1)) && peek(2) == '(') {
      i_ += 2;
      return group();
    }
    if (c == 'I' && is_lower(peek(1)) && peek(2) == '[') {
      i_ += 3;
      return optional_sum(',') && take(',') && optional_sum(']') && take(']') && group();
    }
    if (is_upper(c)) {
      std::size_t start = i_;
      while (is_upper(peek())) ++i_;
      std::string_view name = s_.substr(start, i_ - start);
      bool known = name == "ABS";
      for (std::string_view n : kFunctionNames) known = known || upper_name(n) == name;
      return known && group();
    }
    return false;
  }
  bool number() {
    int points = 0, figures = 0;
    while (is_digit(peek()) || peek() == '.') {
      (peek() == '.' ? points : figures) += 1;
      ++i_;
    }
    return points <= 1 && figures > 0;
  }

  std::string_view s_;
  bool lenient_;
  std::size_t i_ = 0;
};

bool refuse(Context& cx, std::string_view message) {
  cx.channel->show_message(message);
  return false;
}

std::string constant_message(std::string_view message, char letter) {
  if (letter == '~') return fill_message(message, "'%'", "PI ");
  return fill_message(message, "%", std::string(1, letter));
}

// Steps 2 to 5 of the checks: patterns, blanks, quotients, the last character.
bool check_patterns(Context& cx, std::string& text) {
  for (const auto& row : kPatternMessages)
    if (text.find(row.pattern) != std::string::npos) return refuse(cx, row.message);
  std::string bare;
  for (char c : text)
    if (c != kBlank) bare += c;
  text = bare;
  if (text.empty()) return true;
  if (text.find("!%") != std::string::npos) return refuse(cx, kQuotientsTogether);
  char last = text.back();
  if (std::string_view("+-*=/").find(last) != std::string_view::npos)
    return refuse(cx, fill_message(kOnTheEnd, "$", std::string(1, last)));
  return true;
}

// Step 7: the variable of every derivative operator.
bool check_derivative_variables(Context& cx, std::string_view text) {
  std::size_t at = text.find("%d_d");
  while (at != std::string_view::npos) {
    char v = at + 4 < text.size() ? text[at + 4] : '\0';
    if (is_constant(v) || v == '~') return refuse(cx, constant_message(kConstantDifferentiation, v));
    at = text.find("%d_d", at + 1);
  }
  return true;
}

// Step 8: every integral needs its closing d.
bool check_integral_ends(Context& cx, std::string_view text) {
  IntegralMatch match = match_integrals(text);
  if (match.integral_in_limit) return refuse(cx, kIntegralInLimit);
  for (int i = 0; i < match.stray_ds; ++i) cx.channel->show_message(kStrayD);
  int open = 0;
  for (const auto& pair : match.pairs) open += pair.d < 0;
  if (open == 0) return true;
  int total = static_cast<int>(match.pairs.size());
  if (open == 1) return refuse(cx, total == 1 ? kIntegralWithoutD : kOneIntegralWithoutD);
  return refuse(cx, std::to_string(open) + std::string(kIntegralsWithoutD));
}

// The text with each run of blanks as one blank mark, none at the ends.
std::string with_blank_marks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != kBlank) {
      out += c;
    } else if (!out.empty() && out.back() != kBlankMark) {
      out += kBlankMark;
    }
  }
  if (!out.empty() && out.back() == kBlankMark) out.pop_back();
  return out;
}

bool translate_checked(Context& cx, std::string& text) {
  std::string spaced = with_blank_marks(text);
  join_arc_names(spaced);
  if (!check_patterns(cx, text)) return false;
  if (text.empty()) return true;
  // The editor writes a division as a quotient; a bare '/' comes from outside.
  if (text.find('/') != std::string::npos) return refuse(cx, kUnreadable);
  // Names are looked for with the blanks as separators, as the translation reads them.
  if (contains_any(text, kFunctionNameLetters) && !check_function_names(cx, spaced)) return false;
  text = spaced;
  if (!translate_functions(cx, text)) return false;
  if (!check_derivative_variables(cx, text)) return false;
  if (!translate_derivatives(cx, text)) return false;
  if (!check_integral_ends(cx, text)) return false;
  if (!translate_integrals(cx, text)) return false;
  cx.variables = collect_variables(text);
  if (!translate_roots(cx, text)) return false;
  translate_markers(text);
  if (!check_integral_limits(cx, text)) return false;
  insert_implicit_multiplication(text);
  // tidy_signs needs two characters of room inside an expression buffer.
  if (static_cast<int>(text.size()) > kMaxExprLen - 2) return refuse(cx, kExpressionTooLong);
  // Bracket and sign tidying expect the grammar of expression notation; an
  // empty argument is the one gap in it that the translation leaves.
  if (text.find("()") != std::string::npos) return refuse(cx, kBadArgument);
  if (!GrammarCheck(text, true).run()) return refuse(cx, kUnreadable);
  // Bracket and sign tidying, repeated until the text is in canonical form.
  normalise(cx, text);
  // Limits that tidying turned into numbers (3-0 into 3) are compared too.
  if (!check_integral_limits(cx, text)) return false;
  if (text.find("()") != std::string::npos) return refuse(cx, kBadArgument);
  if (!GrammarCheck(text).run()) return refuse(cx, kUnreadable);
  return true;
}

}  // namespace

bool check_function_names(Context& cx, std::string_view text) {
  std::string copy = names_blanked(text);
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    if (!looks_misspelt(copy[i], copy[i + 1])) continue;
    std::size_t start = i, end = i + 1;
    while (start > 0 && is_name_letter(copy[start - 1])) --start;
    while (end + 1 < copy.size() && is_name_letter(copy[end + 1])) ++end;
    std::string run(text.substr(start, end - start + 1));
    return !cx.channel->ask_yes_no(fill_message(kSpellingQuestion, "$$", run));
  }
  return true;
}

bool check_and_translate(Context& cx, std::string& text) {
  if (text.empty()) return true;
  if (static_cast<int>(text.size()) > kMaxExprLen) return refuse(cx, kExpressionTooLong);
  for (char c : text)
    if (!editor_character(c)) return refuse(cx, kUnreadable);

  std::string work = text;
  for (char& c : work)
    if (c == ' ') c = kBlank;  // a space from outside counts as a blank
  std::string old_variables = cx.variables;
  bool old_keep = cx.keep_function_brackets;
  cx.keep_function_brackets = true;
  bool ok = false;
  try {
    ok = translate_checked(cx, work);
  } catch (const InternalError&) {
    ok = false;  // the message has been shown
  }
  cx.keep_function_brackets = old_keep;
  if (!ok) {
    cx.variables = old_variables;
    return false;
  }
  text = work;
  return true;
}

}  // namespace tangra
