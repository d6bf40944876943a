/*
 * Writes editor notation as LaTeX or MathML, both by the same walk, with latex_ choosing the
 * wording. item writes one piece and returns the index after it, calling range again for the
 * contents of brackets, quotients, powers and roots. Ranges append to one string, apart from
 * limits, and Items remembers where the current range and its last item begin, so that a power can
 * reach back to its base. A new item must therefore end in close_item, or a following power would
 * take the wrong base.
 */
#include "input/markup_notation.h"

#include <algorithm>
#include <array>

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

// Writes editor notation [a, b) item by item, each item one whole piece of
// markup, so that a power can take the item before it as its base. The
// items of a range go straight into one text: a range remembers where it
// began and where its last item begins.
class MarkupWriter {
 public:
  MarkupWriter(std::string_view s, Markup kind) : s_(s), latex_(kind == Markup::Latex) {}

  std::string text(std::size_t a, std::size_t b) const {
    std::string out;
    // b must not be below a, or the unsigned difference wraps round to a huge number.
    out.reserve(4 * (b - a));
    range(a, b, out);
    return out;
  }

 private:
  // The range being written at the end of out.
  struct Items {
    std::string& out;
    std::size_t begin;                     // where the range began
    std::size_t last = std::string::npos;  // where its last item begins; npos: none yet
  };

  static int p1(std::size_t i) { return static_cast<int>(i) + 1; }

  void range(std::size_t a, std::size_t b, std::string& out) const {
    // Each range has its own Items, so a power that opens a group cannot take a base from outside
    // it.
    Items items{out, out.size()};
    std::size_t i = a;
    while (i < b) i = item(i, b, items);
  }

  // The item written from start on is whole. In LaTeX it is set apart from
  // the range's text before it by a blank, unless it is empty or a power.
  void close_item(Items& items, std::size_t start) const {
    std::string& out = items.out;
    // The blank also ends a command name: without it \pi and x would run together as \pix. Putting
    // it in moves the item along by one, hence ++start; with 2 written, \pi goes from 1 to 2 and
    // last becomes 2.
    if (latex_ && start > items.begin && out.size() > start && out[start] != '^') {
      out.insert(start, 1, ' ');
      ++start;
    }
    items.last = start;
  }

  void add(Items& items, std::string_view markup) const {
    const std::size_t start = items.out.size();
    items.out += markup;
    close_item(items, start);
  }

  // The range [a, b) as one group (MathML mrow).
  void row(std::size_t a, std::size_t b, std::string& out) const {
    // MathML's msup, mfrac and mroot take a fixed number of children, so a range of several items
    // has to be made one element; in LaTeX the callers write the braces.
    if (!latex_) out += "<mrow>";
    range(a, b, out);
    if (!latex_) out += "</mrow>";
  }

  void op(Items& items, std::string_view text) const {
    if (latex_) return add(items, text);
    const std::size_t start = items.out.size();
    std::string& out = items.out;
    out += "<mo>";
    for (char c : text) {
      // '<' and '&' would be read as XML markup if written plain.
      if (c == '<') out += "&lt;";
      else if (c == '>') out += "&gt;";
      else if (c == '&') out += "&amp;";
      else out += c;
    }
    out += "</mo>";
    close_item(items, start);
  }

  void identifier(Items& items, char c) const {
    const std::size_t start = items.out.size();
    if (!latex_) items.out += "<mi>";
    items.out += c;
    if (!latex_) items.out += "</mi>";
    close_item(items, start);
  }

  std::size_t matching(std::size_t open, std::size_t b, char opener, char closer) const {
    int depth = 0;
    for (std::size_t k = open; k < b; ++k) {
      if (s_[k] == opener) ++depth;
      if (s_[k] == closer && --depth == 0) return k;
    }
    return b;
  }

  void fenced(Items& items, std::size_t a, std::size_t b, std::string_view left,
              std::string_view right) const {
    std::string& out = items.out;
    const std::size_t start = out.size();
    out += latex_ ? "\\left" : "<mrow><mo>";
    out += left;
    out += latex_ ? " " : "</mo>";
    range(a, b, out);
    // Written even when the text has no closer, as LaTeX rejects a \left without its \right: (x
    // gives \left( x \right).
    out += latex_ ? " \\right" : "<mo>";
    out += right;
    if (!latex_) out += "</mo></mrow>";
    close_item(items, start);
  }

  void name_markup(Items& items, std::string_view name) const {
    const std::size_t start = items.out.size();
    std::string& out = items.out;
    if (!latex_) {
      out.append("<mi>").append(name).append("</mi>");
    } else if (std::find(kLatexNames.begin(), kLatexNames.end(), name) != kLatexNames.end()) {
      out.append("\\").append(name);
    } else {
      out.append("\\operatorname{").append(name).append("}");
    }
    close_item(items, start);
  }

  std::string_view times(std::size_t i) const {
    const char prev = i > 0 ? s_[i - 1] : '\0';
    const char next = i + 1 < s_.size() ? s_[i + 1] : '\0';
    // Judged by the source characters on both sides of the '*', since the written text ends in
    // markup such as a tag or a brace. 2*x gives 2 x in LaTeX, x*2 gives x \cdot 2.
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
    // U+2062 is the invisible multiplication sign, which keeps the product in MathML without
    // showing it; LaTeX gets nothing and item then adds no piece.
    return latex_ ? "" : "<mo>&#x2062;</mo>";
  }

  // The power whose opener is at i, on the range's last item (an empty
  // base when there is none).
  std::size_t power(std::size_t i, std::size_t b, Items& items) const {
    const int close = power_close(s_, p1(i));
    std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
    if (e > b) e = b;
    std::string& out = items.out;
    const bool based = items.last != std::string::npos;
    const std::size_t start = based ? items.last : out.size();
    if (latex_) {
      if (!based) out += "{}";
      out += "^{";
      range(i + 1, e, out);
      out += "}";
    } else {
      if (!based) out += "<mrow></mrow>";
      // msup encloses its base, which is already written, so the opening tag is put in front of it
      // and the exponent follows as the second child. items.last needs no change: it now points at
      // the msup, the whole power.
      out.insert(start, "<msup>");
      row(i + 1, e, out);
      out += "</msup>";
    }
    if (!based) close_item(items, start);
    return e + 1;
  }

  std::size_t item(std::size_t i, std::size_t b, Items& items) const {
    std::string& out = items.out;
    const char c = s_[i];
    if (c == '(' || c == kModulusOpen) {
      const char closer = c == '(' ? ')' : kModulusClose;
      const std::size_t e = matching(i, b, c, closer);
      if (c == '(')
        fenced(items, i + 1, e, "(", ")");
      else
        fenced(items, i + 1, e, "|", "|");
      return e < b ? e + 1 : b;
    }
    if (c == kQuotientOpen) {
      const int divider = quotient_divider(s_, p1(i));
      const int close = divider ? quotient_close(s_, divider) : 0;
      if (!close || static_cast<std::size_t>(close) > b) return i + 1;
      const std::size_t d = static_cast<std::size_t>(divider - 1);
      const std::size_t e = static_cast<std::size_t>(close - 1);
      const std::size_t start = out.size();
      out += latex_ ? "\\frac{" : "<mfrac>";
      row(i + 1, d, out);
      if (latex_) out += "}{";
      row(d + 1, e, out);
      out += latex_ ? "}" : "</mfrac>";
      close_item(items, start);
      return e + 1;
    }
    if (c == kPowerOpen) return power(i, b, items);
    if (is_root_opener(c)) {
      const int close = root_close(s_, p1(i));
      std::size_t e = close ? static_cast<std::size_t>(close - 1) : b;
      if (e > b) e = b;
      const std::size_t start = out.size();
      if (c == kRootSquare) {
        out += latex_ ? "\\sqrt{" : "<msqrt>";
        range(i + 1, e, out);
        out += latex_ ? "}" : "</msqrt>";
      } else {
        out += latex_ ? "\\sqrt[3]{" : "<mroot>";
        // mroot takes exactly a base and an index, so the contents need a row; msqrt accepts any
        // number of children and does without.
        row(i + 1, e, out);
        out += latex_ ? "}" : "<mn>3</mn></mroot>";
      }
      close_item(items, start);
      return e + 1;
    }
    if (c == kIntegralSign || c == kEvaluationLimits) return limits_item(i, b, items);
    if (c == '*') {
      const std::string_view t = times(i);
      if (!t.empty()) add(items, t);
      return i + 1;
    }
    if (c == kPi) {
      add(items, latex_ ? "\\pi" : "<mi>&#x3C0;</mi>");
      return i + 1;
    }
    // Blanks write nothing and leave last alone; spacing is left to the renderer.
    if (c == kBlank || c == kGap) return i + 1;
    if (c == kPieceSeparator) {
      add(items, latex_ ? "\\;" : "<mspace width=\"0.5em\"/>");
      return i + 1;
    }
    if (is_digit(c) || c == '.') {
      std::size_t k = i;
      while (k < b && (is_digit(s_[k]) || s_[k] == '.')) ++k;
      // The whole number is one item, so a power after 12 takes 12 as its base and not the 2.
      const std::size_t start = out.size();
      if (!latex_) out += "<mn>";
      out += s_.substr(i, k - i);
      if (!latex_) out += "</mn>";
      close_item(items, start);
      return k;
    }
    if (is_lower(c)) {
      const int name = function_name_at(s_.substr(i, b - i));
      if (name < 0) {
        identifier(items, c);
        return i + 1;
      }
      const std::string_view n = kFunctionNames[static_cast<std::size_t>(name)];
      name_markup(items, n);
      std::size_t k = i + n.size();
      // The power is taken here, before the function-application sign U+2061 is added: in sin²x it
      // would otherwise find that sign as last item and raise it instead of the name.
      if (k < b && s_[k] == kPowerOpen) k = item(k, b, items);
      if (!latex_) add(items, "<mo>&#x2061;</mo>");
      return k;
    }
    if (c >= 'A' && c <= 'Z') {
      identifier(items, c);
      return i + 1;
    }
    op(items, std::string_view(&s_[i], 1));
    return i + 1;
  }

  // An integral Z[lo,hi] integrand dv, or evaluation limits Q[lo,hi].
  std::size_t limits_item(std::size_t i, std::size_t b, Items& items) const {
    const bool integral = s_[i] == kIntegralSign;
    if (i + 1 >= b || s_[i + 1] != kLimitsOpen) {
      op(items, integral ? "∫" : "|");
      return i + 1;
    }
    const int separator = limits_separator(s_, p1(i + 1));
    const int close = separator ? limits_close(s_, separator) : 0;
    // An unclosed limits group ends the range: nothing more of it is written.
    if (!close || static_cast<std::size_t>(close) > b) return b;
    const std::size_t sep = static_cast<std::size_t>(separator - 1);
    const std::size_t end = static_cast<std::size_t>(close - 1);
    // Written to strings of their own, because it must be known whether both are empty before the
    // mark is written: if they are, no sub- and superscript follow, and in MathML the msubsup tag,
    // which needs three children, has to precede the mark.
    const std::string lower = text(i + 2, sep), upper = text(sep + 1, end);
    const bool limits = !lower.empty() || !upper.empty();
    std::string& out = items.out;
    std::size_t start = out.size();
    if (latex_) {
      out += integral ? "\\int" : "\\Big|";
      if (limits) out.append("_{").append(lower).append("}^{").append(upper).append("}");
    } else {
      const std::string_view mark = integral ? "<mo>&#x222B;</mo>" : "<mo>|</mo>";
      if (limits) {
        out.append("<msubsup>").append(mark);
        out.append("<mrow>").append(lower).append("</mrow><mrow>").append(upper);
        out.append("</mrow></msubsup>");
      } else {
        out += mark;
      }
    }
    close_item(items, start);
    if (!integral) return end + 1;
    const int close_d = integral_close(s_, p1(i));
    std::size_t d = close_d ? static_cast<std::size_t>(close_d - 1) : b;
    if (d > b) d = b;
    start = out.size();
    range(end + 1, d, out);
    // The integrand counts as one item, whatever pieces range made of it. Z[0,1]xdx becomes
    // \int_{0}^{1} x \,dx in LaTeX, the blank before x coming from this call.
    close_item(items, start);
    if (d + 1 < b) {
      const char v = s_[d + 1];
      start = out.size();
      out += latex_ ? "\\,d" : "<mo>&#x2009;</mo><mi>d</mi><mi>";
      out += v;
      if (!latex_) out += "</mi>";
      close_item(items, start);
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
  // The temporary form lives to the end of this statement and the markup is a string of its own,
  // so the writer's view of the form does not outlast it.
  return markup_of_editor_form(terminal_editor_form(cx, display, expr), kind);
}

std::string markup_of_editor_form(std::string_view form, Markup kind) {
  return MarkupWriter(form, kind).text(0, form.size());
}

}  // namespace tangra
