// Expression notation to editor notation: a tolerant reader of the grammar
// of expression notation that writes each structure in editor notation as
// it reads it. Text outside the grammar (pieces of descriptions, relations)
// is copied as it stands, so the conversion never refuses.
#include <algorithm>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kBracketMismatch = "Bracket mismatch on ";

class EditorWriter {
 public:
  EditorWriter(std::string_view text, bool roots) : s_(text), roots_(roots) {}

  // Appends the editor notation of the whole text to out.
  void run(std::string& out) {
    while (i_ < s_.size()) {
      std::size_t before = i_;
      sum(out);
      if (i_ == before) out += s_[i_++];  // a closer without opener, or a stray character
    }
  }

 private:
  enum class Kind { Plain, Function };

  char peek(std::size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }

  static bool separator(char c) {
    return c == '+' || c == '-' || c == '=' || c == '<' || c == '>' || c == '|' || c == '@' ||
           c == '\xF2' || c == '\xF3';
  }

  // Each part below reads its structure and appends its editor notation to
  // out.

  // Terms and the separators between them, up to a closer or the end.
  void sum(std::string& out) {
    while (i_ < s_.size()) {
      char c = peek();
      if (c == ')' || c == ']' || c == ',') break;
      if (separator(c)) {
        out += c;
        ++i_;
        continue;
      }
      std::size_t before = i_;
      term(out);
      if (i_ == before) break;
    }
  }

  // Factors joined by '*' and '/'; each '/' makes a quotient of everything
  // before it in the term over the factor after it.
  void term(std::string& out) {
    const std::size_t start = out.size();
    factor(out);
    while (peek() == '*' || peek() == '/') {
      char op = peek();
      ++i_;
      if (op == '*') {
        out += '*';
        factor(out);
      } else {
        out.insert(start, 1, kQuotientOpen);
        out += kQuotientDivider;
        factor(out);
        out += kQuotientClose;
      }
    }
  }

  static bool half(std::string_view e) { return e == "(1/2)" || e == ".5"; }
  static bool third(std::string_view e) { return e == "(1/3)" || e == ".33"; }

  void factor(std::string& out) {
    if (peek() == '-') {
      ++i_;
      out += '-';
      factor(out);
      return;
    }
    std::string name, argument;
    Kind kind = Kind::Plain;
    const std::size_t start = out.size();
    base(kind, name, argument, out);
    if (peek() != '^') return;
    ++i_;
    std::size_t exp_start = i_;
    std::string exponent;
    if (peek() == '-') {
      ++i_;
      exponent = "-";
    }
    Kind exp_kind = Kind::Plain;
    std::string exp_name, exp_argument;
    base(exp_kind, exp_name, exp_argument, exponent);
    std::string_view raw = s_.substr(exp_start, i_ - exp_start);
    if (roots_ && (half(raw) || third(raw))) {
      out.insert(start, 1, half(raw) ? kRootSquare : kRootCube);
      out += kRootClose;
      return;
    }
    std::string power;
    power += kPowerOpen;
    power += exponent;
    power += kPowerClose;
    // A power -1 stays behind the argument: written at the name it would
    // mean the inverse function.
    bool inverse_like = raw == "(-1)" || raw == "-1" || raw == "((-1))";
    if (kind == Kind::Function && !inverse_like) {
      out.insert(start + name.size(), power);  // NAME^e?(argument)
      return;
    }
    out += power;
  }

  // The inside of a bracket group whose '(' is at the reading position.
  void group_inside(std::string& out) {
    ++i_;  // '('
    sum(out);
    if (peek() == ')') ++i_;
  }

  void base(Kind& kind, std::string& name, std::string& argument, std::string& out) {
    char c = peek();
    if (c == '\0' || c == ')' || c == ']' || c == ',' || separator(c)) return;
    if (c == '(') {
      out += '(';
      group_inside(out);
      out += ')';
      return;
    }
    if (is_digit(c) || c == '.') {
      std::size_t start = i_;
      while (is_digit(peek()) || peek() == '.') ++i_;
      out += s_.substr(start, i_ - start);
      return;
    }
    if (c == 'D' && is_lower(peek(1)) && peek(2) == '(') {
      char v = peek(1);
      i_ += 2;
      out += "%d_d";
      out += v;
      out += "!(";
      group_inside(out);
      out += ')';
      return;
    }
    if (c == 'I' && is_lower(peek(1)) && peek(2) == '[') {
      out += integral();
      return;
    }
    if (is_upper(c)) {
      std::size_t start = i_;
      while (is_upper(peek())) ++i_;
      name = std::string(s_.substr(start, i_ - start));
      if (peek() != '(') {
        out += name;
        return;
      }
      if (name == "ABS") {
        group_inside(argument);
        out += modulus(argument);
        return;
      }
      kind = Kind::Function;
      out += name;
      out += '(';
      group_inside(out);
      out += ')';
      return;
    }
    ++i_;
    out += c;
  }

  // Iv[L,U](E) becomes Z[L,U]Edv.
  std::string integral() {
    char v = peek(1);
    i_ += 3;
    std::string lower;
    sum(lower);
    std::string upper;
    if (peek() == ',') {
      ++i_;
      sum(upper);
    }
    if (peek() == ']') ++i_;
    std::string integrand;
    if (peek() == '(') group_inside(integrand);
    // A letter d at the integrand's own level would close the integral
    // early; inside brackets it cannot. The d of an integral inside the
    // integrand closes that integral, which the reading pairs with the
    // innermost open sign, so a nested integral needs no bracket.
    if (stray_d_at_top(integrand)) integrand = "(" + integrand + ")";
    return std::string("Z[") + lower + "," + upper + "]" + integrand + "d" + v;
  }

  // Whether editor notation holds, outside every structure, a letter d that
  // closes no integral sign of its own level.
  static bool stray_d_at_top(std::string_view editor) {
    int depth = 0;
    int open_integrals = 0;
    for (char c : editor) {
      if (c == '(' || c == '[' || c == '{' || c == kQuotientOpen || c == kPowerOpen ||
          is_root_opener(c))
        ++depth;
      if (c == ')' || c == ']' || c == '}' || c == kQuotientClose || c == kPowerClose ||
          c == kRootClose)
        --depth;
      if (depth != 0) continue;
      if (c == kIntegralSign) ++open_integrals;
      if (c == 'd' && open_integrals-- == 0) return true;
    }
    return false;
  }

  // ABS(E) becomes {E}, without a bracket pair that encloses all of E.
  static std::string modulus(std::string inside) {
    if (inside.size() >= 2 && inside.front() == '(' && inside.back() == ')') {
      int depth = 0;
      bool whole = true;
      for (std::size_t k = 0; k < inside.size() && whole; ++k) {
        if (inside[k] == '(') ++depth;
        if (inside[k] == ')' && --depth == 0 && k + 1 < inside.size()) whole = false;
      }
      if (whole) inside = inside.substr(1, inside.size() - 2);
    }
    return std::string(1, kModulusOpen) + inside + kModulusClose;
  }

  std::string_view s_;
  bool roots_;
  std::size_t i_ = 0;
};

}  // namespace

std::string to_editor(Context& cx, std::string_view expr) {
  for (std::string_view left_alone : {"-", "+", "=", "@", "(", ")", ")."})
    if (expr == left_alone) return std::string(expr);
  if (std::count(expr.begin(), expr.end(), '(') != std::count(expr.begin(), expr.end(), ')')) {
    cx.channel->show_message(kBracketMismatch, expr);
    return std::string(expr);
  }
  std::string_view body = expr;
  std::size_t lead = 0;
  if (lead < body.size() && body[lead] == '*') ++lead;
  while (lead < body.size() && (body[lead] == '@' || body[lead] == '=')) ++lead;
  std::string_view prefix = body.substr(0, lead);
  body.remove_prefix(lead);
  std::size_t trail = body.size();
  // A full stop after a maths word, but not the point of a number "2.".
  auto stop_at = [&](std::size_t k) {
    char c = body[k - 1];
    return c == ',' || (c == '.' && !(k >= 2 && is_digit(body[k - 2])));
  };
  while (trail > 0 && stop_at(trail)) --trail;
  std::string_view suffix = body.substr(trail);
  body = body.substr(0, trail);

  // The display text has a buffer of its own, larger than an expression's:
  // the mark-up of any expression the solver can hold fits in it.
  std::string editor;
  editor.reserve(prefix.size() + 2 * body.size() + suffix.size());
  editor += prefix;
  EditorWriter(body, cx.root_display).run(editor);
  editor += suffix;
  if (!fits_display_buffer(cx, editor)) return std::string(kTooLargeText);
  return editor;
}

bool root_display_matters(std::string_view expr) {
  // One pass over the '^' for both beginnings.
  for (std::size_t at = expr.find('^'); at != std::string_view::npos; at = expr.find('^', at + 1)) {
    const std::string_view exponent = expr.substr(at + 1);
    if (exponent.starts_with("(1/") || exponent.starts_with('.')) return true;
  }
  return false;
}

bool fits_display_buffer(Context& cx, std::string_view display_text) {
  if (static_cast<int>(display_text.size()) < kDisplayBuffer) return true;
  cx.channel->show_message(kTooLargeMessage);
  return false;
}

}  // namespace tangra
