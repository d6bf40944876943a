#include "input/markup_notation.h"

#include <array>
#include <vector>

#include "input/function_names.h"
#include "input/linear_notation.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The function names LaTeX has a command for; the others are set with
// \operatorname.
constexpr std::array<std::string_view, 16> kLatexNames = {
    "sin", "cos", "tan", "sec", "cot", "sinh", "cosh", "tanh",
    "coth", "arcsin", "arccos", "arctan", "ln", "log", "csc", "exp"};

std::string escaped(char c) {
  switch (c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    default: return std::string(1, c);
  }
}

// Writes editor notation [a, b) as a list of items, each one whole piece of
// markup, so that a power can take the item before it as its base.
class MarkupWriter {
 public:
  MarkupWriter(std::string_view s, Markup kind) : s_(s), latex_(kind == Markup::Latex) {}

  std::string range(std::size_t a, std::size_t b) const {
    std::vector<std::string> items;
    std::size_t i = a;
    while (i < b) i = item(i, b, items);
    if (items.size() == 1) return std::move(items.front());
    std::size_t size = 0;
    for (const std::string& it : items) size += it.size() + 1;
    std::string out;
    out.reserve(size);
    for (const std::string& it : items) {
      if (latex_ && !out.empty() && !it.empty() && it.front() != '^') out += ' ';
      out += it;
    }
    return out;
  }

 private:
  static int p1(std::size_t i) { return static_cast<int>(i) + 1; }

  std::string row(const std::string& inner) const {
    return latex_ ? inner : "<mrow>" + inner + "</mrow>";
  }
  std::string op(std::string_view text) const {
    if (latex_) return std::string(text);
    std::string out = "<mo>";
    for (char c : text) out += escaped(c);
    return out + "</mo>";
  }
  std::string identifier(std::string_view text) const {
    return latex_ ? std::string(text) : "<mi>" + std::string(text) + "</mi>";
  }

  std::size_t matching(std::size_t open, std::size_t b, char opener, char closer) const {
    int depth = 0;
    for (std::size_t k = open; k < b; ++k) {
      if (s_[k] == opener) ++depth;
      if (s_[k] == closer && --depth == 0) return k;
    }
    return b;
  }

  std::string fenced(std::size_t a, std::size_t b, std::string_view left,
                     std::string_view right) const {
    const std::string inside = range(a, b);
    std::string out;
    out.reserve(inside.size() + 32);
    if (latex_) {
      out.append("\\left").append(left).append(" ").append(inside);
      out.append(" \\right").append(right);
    } else {
      out.append("<mrow><mo>").append(left).append("</mo>").append(inside);
      out.append("<mo>").append(right).append("</mo></mrow>");
    }
    return out;
  }

  std::string name_markup(std::string_view name) const {
    if (!latex_) return "<mi>" + std::string(name) + "</mi>";
    for (std::string_view n : kLatexNames)
      if (n == name) return "\\" + std::string(name);
    return "\\operatorname{" + std::string(name) + "}";
  }

  std::string times(std::size_t i) const {
    const char prev = i > 0 ? s_[i - 1] : '\0';
    const char next = i + 1 < s_.size() ? s_[i + 1] : '\0';
    bool dot = is_digit(next) || next == '.' || next == '-' || next == '+' ||
               prev == kQuotientClose || function_name_at(s_.substr(i + 1)) >= 0;
    if (!dot) {
      const bool value_end = is_digit(prev) || is_lower(prev) || prev == ')' ||
                             prev == kModulusClose || prev == kRootClose || prev == kPowerClose ||
                             prev == kPi;
      const bool value_start =
          is_lower(next) || next == '(' || next == kPi || is_root_opener(next) ||
          next == kModulusOpen;
      dot = !(value_end && value_start);
    }
    if (dot) return latex_ ? "\\cdot" : "<mo>&#x22C5;</mo>";
    return latex_ ? "" : "<mo>&#x2062;</mo>";
  }

  std::size_t item(std::size_t i, std::size_t b, std::vector<std::string>& out) const {
    const char c = s_[i];
    if (c == '(' || c == kModulusOpen) {
      const char closer = c == '(' ? ')' : kModulusClose;
      const std::size_t e = matching(i, b, c, closer);
      out.push_back(c == '(' ? fenced(i + 1, e, "(", ")") : fenced(i + 1, e, "|", "|"));
      return e < b ? e + 1 : b;
    }
    if (c == kQuotientOpen) {
      const int divider = quotient_divider(s_, p1(i));
      const int close = divider ? quotient_close(s_, divider) : 0;
      if (!close || static_cast<std::size_t>(close) > b) return i + 1;
      const std::size_t d = static_cast<std::size_t>(divider - 1);
      const std::size_t e = static_cast<std::size_t>(close - 1);
      const std::string num = range(i + 1, d), den = range(d + 1, e);
      out.push_back(latex_ ? "\\frac{" + num + "}{" + den + "}"
                           : "<mfrac>" + row(num) + row(den) + "</mfrac>");
      return e + 1;
    }
    if (c == kPowerOpen) {
      const int close = power_close(s_, p1(i));
      std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
      if (e > b) e = b;
      const std::string exponent = range(i + 1, e);
      std::string base = out.empty() ? (latex_ ? "{}" : "<mrow></mrow>") : std::move(out.back());
      if (!out.empty()) out.pop_back();
      if (latex_) {
        base.append("^{").append(exponent).append("}");
        out.push_back(std::move(base));
      } else {
        out.push_back("<msup>" + base + row(exponent) + "</msup>");
      }
      return e + 1;
    }
    if (is_root_opener(c)) {
      const int close = root_close(s_, p1(i));
      std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
      if (e > b) e = b;
      const std::string radicand = range(i + 1, e);
      if (c == kRootSquare)
        out.push_back(latex_ ? "\\sqrt{" + radicand + "}" : "<msqrt>" + radicand + "</msqrt>");
      else
        out.push_back(latex_ ? "\\sqrt[3]{" + radicand + "}"
                             : "<mroot>" + row(radicand) + "<mn>3</mn></mroot>");
      return e + 1;
    }
    if (c == kIntegralSign || c == kEvaluationLimits) return limits_item(i, b, out);
    if (c == '*') {
      const std::string t = times(i);
      if (!t.empty()) out.push_back(t);
      return i + 1;
    }
    if (c == kPi) {
      out.push_back(latex_ ? "\\pi" : "<mi>&#x3C0;</mi>");
      return i + 1;
    }
    if (c == kBlank || c == kGap) return i + 1;
    if (c == kPieceSeparator) {
      out.push_back(latex_ ? "\\;" : "<mspace width=\"0.5em\"/>");
      return i + 1;
    }
    if (is_digit(c) || c == '.') {
      std::size_t k = i;
      while (k < b && (is_digit(s_[k]) || s_[k] == '.')) ++k;
      const std::string number(s_.substr(i, k - i));
      out.push_back(latex_ ? number : "<mn>" + number + "</mn>");
      return k;
    }
    if (is_lower(c)) {
      const int name = function_name_at(s_.substr(i, b - i));
      if (name < 0) {
        out.push_back(identifier(std::string_view(&s_[i], 1)));
        return i + 1;
      }
      const std::string_view n = kFunctionNames[static_cast<std::size_t>(name)];
      out.push_back(name_markup(n));
      std::size_t k = i + n.size();
      if (k < b && s_[k] == kPowerOpen) k = item(k, b, out);
      if (!latex_) out.push_back("<mo>&#x2061;</mo>");
      return k;
    }
    if (c >= 'A' && c <= 'Z') {
      out.push_back(identifier(std::string_view(&s_[i], 1)));
      return i + 1;
    }
    out.push_back(op(std::string_view(&s_[i], 1)));
    return i + 1;
  }

  // An integral Z[lo,hi] integrand dv, or evaluation limits Q[lo,hi].
  std::size_t limits_item(std::size_t i, std::size_t b, std::vector<std::string>& out) const {
    const bool integral = s_[i] == kIntegralSign;
    if (i + 1 >= b || s_[i + 1] != kLimitsOpen) {
      out.push_back(op(integral ? "∫" : "|"));
      return i + 1;
    }
    const int separator = limits_separator(s_, p1(i + 1));
    const int close = separator ? limits_close(s_, separator) : 0;
    if (!close || static_cast<std::size_t>(close) > b) return b;
    const std::size_t sep = static_cast<std::size_t>(separator - 1);
    const std::size_t end = static_cast<std::size_t>(close - 1);
    const std::string lower = range(i + 2, sep), upper = range(sep + 1, end);
    const bool limits = !lower.empty() || !upper.empty();
    std::string sign;
    if (latex_) {
      sign = integral ? "\\int" : "\\Big|";
      if (limits) sign += "_{" + lower + "}^{" + upper + "}";
    } else {
      const std::string mark = integral ? "<mo>&#x222B;</mo>" : "<mo>|</mo>";
      sign = limits ? "<msubsup>" + mark + row(lower) + row(upper) + "</msubsup>" : mark;
    }
    out.push_back(sign);
    if (!integral) return end + 1;
    const int close_d = integral_close(s_, p1(i));
    std::size_t d = close_d ? static_cast<std::size_t>(close_d - 1) : b;
    if (d > b) d = b;
    out.push_back(range(end + 1, d));
    if (d + 1 < b) {
      const std::string v(1, s_[d + 1]);
      out.push_back(latex_ ? "\\,d" + v : "<mo>&#x2009;</mo><mi>d</mi><mi>" + v + "</mi>");
      return d + 2;
    }
    return b;
  }

  std::string_view s_;
  bool latex_;
};

}  // namespace

std::string to_markup(Context& cx, const DisplaySettings& display, std::string_view expr,
                      Markup kind) {
  return markup_of_editor_form(terminal_editor_form(cx, display, expr), kind);
}

std::string markup_of_editor_form(std::string_view form, Markup kind) {
  return MarkupWriter(form, kind).range(0, form.size());
}

}  // namespace tangra
