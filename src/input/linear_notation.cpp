/*
 * Turns an expression into one line of text in two stages. terminal_editor_form builds the editor
 * notation, applying the display settings; LinearWriter then walks it from left to right, item
 * writing one piece at an index and returning the index after it, and range being called again for
 * the contents of quotients, powers, roots and limits. The stages meet at lower_case_names:
 * mixed_function_brackets finds names by their upper case and has to run before it, the writer
 * finds them by their lower case and has to run after it.
 */
#include "input/linear_notation.h"

#include "input/function_names.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kSuperDigits[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
// Superscript letters a-z; q has none.
constexpr std::string_view kSuperLetters[26] = {"ᵃ", "ᵇ", "ᶜ", "ᵈ", "ᵉ", "ᶠ", "ᵍ", "ʰ", "ⁱ",
                                                "ʲ", "ᵏ", "ˡ", "ᵐ", "ⁿ", "ᵒ", "ᵖ", "",  "ʳ",
                                                "ˢ", "ᵗ", "ᵘ", "ᵛ", "ʷ", "ˣ", "ʸ", "ᶻ"};

// The exponent as superscript characters when it is a whole number (with a
// sign) or one letter that has a superscript form; empty otherwise.
std::string superscript(std::string_view exponent) {
  std::string out;
  std::string_view digits = exponent;
  if (!digits.empty() && digits[0] == '-') {
    out = "⁻";
    digits.remove_prefix(1);
  }
  if (digits.empty()) return "";
  // A signed letter skips this branch and fails the digit test below, so a power -x is written
  // ^(-x). The empty entry for q also leaves the caller to its '^' form: ^q.
  if (digits.size() == 1 && is_lower(digits[0]) && out.empty())
    return std::string(kSuperLetters[digits[0] - 'a']);
  for (char c : digits) {
    if (!is_digit(c)) return "";
    out += kSuperDigits[c - '0'];
  }
  return out;
}

// Indices here count from 0 and ranges exclude their end, while the notation helpers count
// positions from 1, with 0 taken as no match. p1 converts on the way in; a closer's position
// coming back is, used as an index, already the one after the closer. s_ is a view, so the text
// must outlive the writer.
class LinearWriter {
 public:
  explicit LinearWriter(std::string_view s) : s_(s) {}

  std::string range(std::size_t a, std::size_t b) const {
    std::string out;
    std::size_t i = a;
    while (i < b) i = item(i, b, out);
    return out;
  }

 private:
  static int p1(std::size_t i) { return static_cast<int>(i) + 1; }

  // The character at k; '\0' past the end (an empty exponent at the end).
  char char_at(std::size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

  // The end (exclusive) of the atom of editor notation that begins at i.
  std::size_t atom_end(std::size_t i, std::size_t b) const {
    // Brackets and roots are taken whole and digits with points as one number; otherwise the atom
    // is one character, so a function name is not a single atom. A missing closer makes it run to
    // b.
    char c = s_[i];
    if (c == '(') {
      int depth = 0;
      for (std::size_t k = i; k < b; ++k) {
        if (s_[k] == '(') ++depth;
        if (s_[k] == ')' && --depth == 0) return k + 1;
      }
      return b;
    }
    if (is_root_opener(c)) {
      int close = root_close(s_, p1(i));
      return close ? static_cast<std::size_t>(close) : b;
    }
    if (is_digit(c) || c == '.') {
      std::size_t k = i;
      while (k < b && (is_digit(s_[k]) || s_[k] == '.')) ++k;
      return k;
    }
    return i + 1;
  }

  // Whether s_[a, b) is one factor: an atom with an optional power.
  bool single_factor(std::size_t a, std::size_t b) const {
    if (a >= b) return true;
    std::size_t e = atom_end(a, b);
    if (e < b && s_[e] == kPowerOpen) {
      int close = power_close(s_, p1(e));
      e = close ? static_cast<std::size_t>(close) : b;
    }
    return e >= b;
  }

  // Whether s_[a, b) has a '+' or '-' at bracket level 0 after its start.
  bool has_sum(std::size_t a, std::size_t b) const {
    int depth = 0;
    for (std::size_t k = a; k < b; ++k) {
      char c = s_[k];
      if (c == '(' || c == '[' || c == '{' || c == kQuotientOpen || c == kPowerOpen ||
          is_root_opener(c))
        ++depth;
      if (c == ')' || c == ']' || c == '}' || c == kQuotientClose || c == kPowerClose ||
          c == kRootClose)
        --depth;
      // A leading sign does not count: -x is no sum, -x+1 is one by its '+'.
      if (depth == 0 && k > a && (c == '+' || c == '-')) return true;
    }
    return false;
  }

  // Writes the exponent s_[a, b) as superscript characters where it has
  // them, else after a '^', in brackets unless it is one character or one
  // bracket group.
  void power(std::size_t a, std::size_t b, std::string& out) const {
    const std::string raised = superscript(s_.substr(a, b - a));
    if (!raised.empty()) {
      out += raised;
      return;
    }
    // The first bracket must close at the very end: the exponent (a)*(b) also begins and ends with
    // brackets, but its first atom stops after (a), so it is written ^((a)(b)).
    const bool whole_group = char_at(a) == '(' && atom_end(a, b) == b;
    const bool bracketed = !(b - a == 1 || whole_group);
    out += bracketed ? "^(" : "^";
    out += range(a, b);
    if (bracketed) out += ')';
  }

  // A dot is kept where juxtaposition would misread: before a name, digit, point or sign, and
  // after a quotient, where x would seem to join the denominator. So 2*x gives 2x, x*2 gives x·2,
  // and a half times x gives 1/2·x.
  std::string multiplication(std::size_t i, const std::string& out) const {
    char next = i + 1 < s_.size() ? s_[i + 1] : '\0';
    if (function_name_at(s_.substr(i + 1)) >= 0) return "·";
    if (is_digit(next) || next == '.' || next == '-' || next == '+') return "·";
    if (out.empty() || (i > 0 && s_[i - 1] == kQuotientClose)) return "·";
    unsigned char last = static_cast<unsigned char>(out.back());
    // A byte of 0x80 or more ends a multi-byte character such as ² or π, so x²y needs no dot; the
    // cast to unsigned makes that comparison work where char is signed.
    bool value_end = is_digit(static_cast<char>(last)) || is_lower(static_cast<char>(last)) ||
                     last == ')' || last == '|' || last >= 0x80;
    bool value_start = is_lower(next) || next == '(' || next == kPi || is_root_opener(next) ||
                       next == kModulusOpen;
    return value_end && value_start ? "" : "·";
  }

  // Writes the item at i and returns the index after it.
  std::size_t item(std::size_t i, std::size_t b, std::string& out) const {
    char c = s_[i];
    if (c == kQuotientOpen) {
      int divider = quotient_divider(s_, p1(i));
      int close = divider ? quotient_close(s_, divider) : 0;
      if (!close || static_cast<std::size_t>(close) > b) {
        ++i;
        return i;
      }
      std::size_t d = static_cast<std::size_t>(divider - 1), e = static_cast<std::size_t>(close - 1);
      std::string num = range(i + 1, d), den = range(d + 1, e);
      // The derivative sign: dx is two atoms, so the general branch would write d/(dx).
      if (num == "d" && den.size() == 2 && den[0] == 'd') {
        out += "d/" + den;
      } else {
        // a sum, or a function argument without brackets (sin x), needs them
        bool wrap = has_sum(i + 1, d) || num.find(' ') != std::string::npos;
        if (wrap) out += '(';
        out += num;
        out += wrap ? ")/" : "/";
        // The denominator is judged by its editor text, not the written one: 2*x becomes 2x but is
        // two factors, so 1/(2x); a power of one letter or a bracket group stands bare.
        const bool bare = single_factor(d + 1, e);
        if (!bare) out += '(';
        out += den;
        if (!bare) out += ')';
      }
      return e + 1;
    }
    if (c == kPowerOpen) {
      int close = power_close(s_, p1(i));
      std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
      // Clamped so that a closer beyond b, or none at all, ends the exponent with the range around
      // it.
      if (e > b) e = b;
      power(i + 1, e, out);
      return e + 1;
    }
    if (is_root_opener(c)) {
      int close = root_close(s_, p1(i));
      std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
      if (e > b) e = b;
      out += c == kRootSquare ? "√(" : "∛(";
      out += range(i + 1, e);
      out += ")";
      return e + 1;
    }
    if (c == kIntegralSign) return integral(i, b, out);
    if (c == '*') {
      out += multiplication(i, out);
      return i + 1;
    }
    if (c == kPi) {
      out += "π";
      return i + 1;
    }
    if (c == kModulusOpen || c == kModulusClose) {
      out += '|';
      return i + 1;
    }
    if (c == kBlank || c == kGap) {
      out += ' ';
      return i + 1;
    }
    if (is_lower(c)) {
      int name = function_name_at(s_.substr(i, b - i));
      if (name < 0) {
        out += c;
        return i + 1;
      }
      std::size_t k = i + kFunctionNames[name].size();
      out += kFunctionNames[name];
      if (k < b && s_[k] == kPowerOpen) {
        int close = power_close(s_, p1(k));
        std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
        if (e > b) e = b;
        power(k + 1, e, out);
        k = e + 1;
      }
      // Besides parting name and argument, this blank is what the quotient branch looks for when
      // it decides to bracket a numerator.
      if (k < b && s_[k] != '(') out += ' ';
      return k;
    }
    out += c;
    return i + 1;
  }

  std::size_t integral(std::size_t i, std::size_t b, std::string& out) const {
    int close_d = integral_close(s_, p1(i));
    if (i + 1 >= b || s_[i + 1] != kLimitsOpen || !close_d) {
      out += "∫";
      return i + 1;
    }
    int separator = limits_separator(s_, p1(i + 1));
    int close = separator ? limits_close(s_, separator) : 0;
    if (!close || close > close_d) {
      out += "∫";
      return i + 1;
    }
    std::size_t sep = static_cast<std::size_t>(separator - 1);
    std::size_t end = static_cast<std::size_t>(close - 1);
    std::size_t d = static_cast<std::size_t>(close_d - 1);
    out += "∫";
    // The limits are left out only when both are empty: Z[0,1]xdx gives ∫[0,1] x dx, Z[,]xdx gives
    // ∫ x dx.
    if (sep > i + 2 || end > sep + 1) out += "[" + range(i + 2, sep) + "," + range(sep + 1, end) + "]";
    out += " " + range(end + 1, d) + " d";
    if (d + 1 < s_.size()) out += s_[d + 1];
    return d + 2;
  }

  std::string_view s_;
};

// Whether text (editor notation, names in upper case) shows one function
// without the brackets of its argument and another with brackets around a
// plain argument (a letter, a number, a product of them) that could go.
bool mixed_function_brackets(std::string_view text) {
  bool bare = false, kept = false;
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!upper(text[i]) || (i > 0 && upper(text[i - 1]))) continue;
    std::size_t k = i;
    while (k < text.size() && upper(text[k])) ++k;
    std::string name(text.substr(i, k - i));
    for (char& c : name) c = static_cast<char>(c - 'A' + 'a');
    const int found = function_name_at(name);
    // function_name_at accepts a name at the start of a longer run, so the lengths must agree:
    // SINX finds sin, 3 letters against 4, and is passed over.
    if (found < 0 || kFunctionNames[static_cast<std::size_t>(found)].size() != name.size()) continue;
    if (k < text.size() && text[k] == kPowerOpen) {
      const int close = power_close(text, static_cast<int>(k) + 1);
      if (!close) continue;
      k = static_cast<std::size_t>(close);
    }
    if (k >= text.size() || text[k] != '(') {
      bare = true;
      continue;
    }
    int depth = 0;
    std::size_t e = k;
    for (; e < text.size(); ++e) {
      if (text[e] == '(') ++depth;
      if (text[e] == ')' && --depth == 0) break;
    }
    const std::string_view argument = text.substr(k + 1, e > k ? e - k - 1 : 0);
    bool plain = !argument.empty();
    for (char c : argument)
      plain = plain && (is_lower(c) || is_digit(c) || c == '.' || c == '*' || c == kPi);
    // Brackets round a sum, as in SIN(x+1), have to stay in either style, so they are no sign of a
    // mixture.
    kept = kept || plain;
  }
  return bare && kept;
}

}  // namespace

std::string editor_to_linear(std::string_view editor) {
  return LinearWriter(editor).range(0, editor.size());
}

std::string terminal_editor_form(Context& cx, const DisplaySettings& display,
                                 std::string_view expr) {
  std::string text = to_editor(cx, expr);
  if (!display.arc_names) inverse_as_powers(text);
  std::string with_function_brackets;
  // The first conversion may also have left the fully bracketed form, which saves a second one if
  // the styles turn out mixed.
  const bool have_both =
      convert_brackets(cx, text, display.all_function_brackets, &with_function_brackets);
  if (mixed_function_brackets(text)) {
    // One expression shows its functions one way: sin(x)·cos(x), not sin(x)·cos x.
    if (have_both) {
      text = std::move(with_function_brackets);
    } else {
      convert_brackets(cx, text, true);  // text is as it was before, the fault shown again
    }
  }
  lower_case_names(text);
  return text;
}

std::string linear_of_editor_form(std::string_view form) {
  std::string out = editor_to_linear(form);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string to_linear(Context& cx, const DisplaySettings& display, std::string_view expr) {
  return linear_of_editor_form(terminal_editor_form(cx, display, expr));
}

}  // namespace tangra
