// The check of raw expression notation from outside (a command line, a
// problem file) against the alphabet and grammar of the notation, so that
// malformed text never reaches the solver.
#include <array>
#include <string>

#include "core/limits.h"
#include "core/notation.h"

namespace tangra {

namespace {

constexpr std::array<std::string_view, 27> kFunctionNames = {
    "SIN",    "COS",    "TAN",      "SEC",     "COSEC",   "COT",     "SINH",
    "COSH",   "TANH",   "SECH",     "COSECH",  "COTH",    "ARCSIN",  "ARCCOS",
    "ARCTAN", "ARCSEC", "ARCCOSEC", "ARCCOT",  "ARCSINH", "ARCCOSH", "ARCTANH",
    "ARCSECH", "ARCCOSECH", "ARCCOTH", "LN",   "LOG",     "ABS"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_constant(char c) { return (c >= 'a' && c <= 'e') || c == '~'; }

// A recursive-descent reader of the grammar. The first fault found is kept
// with its column (1-based).
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Returns an empty string for valid text. The grammar stops quietly at a character it can't use,
  // so text left over without a fault is itself one: in "x)" expression() ends after the x, and
  // the ')' is reported at column 2.
  std::string check() {
    if (text_.empty()) return "The expression is empty.";
    expression();
    if (fault_.empty() && pos_ < text_.size()) {
      if (peek() == ')') fail("this ')' has no matching '('");
      else fail(std::string("unexpected '") + peek() + "'");
    }
    return fault_;
  }

 private:
  // Past the end this gives '\0', which none of the grammar's character tests match, so callers
  // can look ahead without a length check.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  bool at_end() const { return pos_ >= text_.size(); }

  void fail(const std::string& why) { fail_at(pos_, why); }
  // Later faults are dropped, so the methods may unwind through further fail calls without hiding
  // the cause. The offset counts from 0, the column from 1.
  void fail_at(std::size_t at, const std::string& why) {
    if (fault_.empty()) fault_ = "Mistake at column " + std::to_string(at + 1) + ": " + why + ".";
  }

  void expect_operand(const char* after) {
    if (at_end()) fail(std::string("the expression ends after '") + after + "'");
  }

  // Accepts a single sign, and only at the start. In "--x" the second sign reaches base(), which
  // refuses it, so a signed operand elsewhere needs brackets, as in x*(-1).
  void expression() {
    if (peek() == '-' || peek() == '+') {
      ++pos_;
      expect_operand(std::string(1, text_[pos_ - 1]).c_str());
    }
    term();
    while (fault_.empty() && (peek() == '+' || peek() == '-')) {
      const char op[2] = {peek(), 0};
      ++pos_;
      expect_operand(op);
      term();
    }
  }

  void term() {
    factor();
    while (fault_.empty() && (peek() == '*' || peek() == '/')) {
      const char op[2] = {peek(), 0};
      ++pos_;
      expect_operand(op);
      factor();
    }
  }

  // One base with at most one power. The exponent is read here and not by base(), so a derivative
  // or integral can't be one without brackets.
  void factor() {
    base();
    if (!fault_.empty() || peek() != '^') return;
    ++pos_;
    expect_operand("^");
    if (!fault_.empty()) return;
    const char c = peek();
    if (is_digit(c) || c == '.') {
      number();
    } else if (is_lower(c) || c == '~') {
      // Just one letter belongs to the power: in "x^ab" the a is taken, and check() then reports
      // the b as unexpected.
      ++pos_;
    } else if (c == '(') {
      bracketed();
    } else if (is_upper(c) && c != 'D' && c != 'I') {
      // A function of its bracketed argument is one operand, as the
      // translation of typed input writes it: e^sin x becomes e^SIN(x).
      function();
    } else if (c == '-') {
      fail("a negative power must be in brackets, as in x^(-1)");
    } else {
      fail(std::string("'^' must be followed by a number, a letter, a function or a bracket, not '") +
           c + "'");
    }
    if (fault_.empty() && peek() == '^')
      fail("a power of a power needs brackets, as in (x^2)^3");
  }

  void base() {
    if (!fault_.empty()) return;
    if (at_end()) {
      fail("an operand is missing");
      return;
    }
    const char c = peek();
    if (is_digit(c) || c == '.') {
      number();
    } else if (is_lower(c) || c == '~') {
      ++pos_;
      if (is_lower(peek()) || peek() == '~' || is_digit(peek()) || peek() == '(')
        fail("a '*' is missing: expression notation has no implicit multiplication");
    } else if (c == '(') {
      bracketed();
    } else if (c == 'D' && !is_upper(peek(1))) {
      derivative();
    } else if (c == 'I' && !is_upper(peek(1))) {
      integral();
    } else if (is_upper(c)) {
      function();
    } else if (c == '-' || c == '+') {
      fail("a sign may only stand at the start of an expression or a bracket");
    } else if (c == ')' || c == '*' || c == '/' || c == '^' || c == ',' || c == ']') {
      fail(std::string("an operand is missing before '") + c + "'");
    } else {
      fail(std::string("'") + c + "' is not a character of expression notation");
    }
  }

  // Digits with at most one point: "1." and ".5" pass, a lone '.' doesn't, and "1.2.3" fails at
  // column 4. What follows directly is tested too, so "2x" is reported as a missing '*'.
  void number() {
    bool point = false;
    const std::size_t start = pos_;
    while (is_digit(peek()) || peek() == '.') {
      if (peek() == '.') {
        if (point) {
          fail("a number has two decimal points");
          return;
        }
        point = true;
      }
      ++pos_;
    }
    if (pos_ - start == 1 && text_[start] == '.') fail_at(start, "a '.' without digits");
    if (fault_.empty() && (is_lower(peek()) || peek() == '~' || peek() == '(' || is_upper(peek())))
      fail("a '*' is missing: expression notation has no implicit multiplication");
  }

  // Must be entered with pos_ on the '('. Its position is kept so that an unclosed bracket is
  // reported where it opens: "2*(x+1" gives column 3, not the end of the text.
  void bracketed() {
    const std::size_t open = pos_;
    ++pos_;
    if (peek() == ')') {
      fail("empty brackets");
      return;
    }
    if (at_end()) {
      fail_at(open, "this '(' has no matching ')'");
      return;
    }
    expression();
    if (!fault_.empty()) return;
    if (peek() != ')') {
      if (at_end()) fail_at(open, "this '(' has no matching ')'");
      else fail(std::string("')' expected, found '") + peek() + "'");
      return;
    }
    ++pos_;
  }

  void variable_letter(const char* what) {
    const char v = peek();
    if (v == '~' || is_constant(v)) {
      fail(std::string("'") + v + "' is a constant, and so can't be the variable of " + what);
    } else if (!is_lower(v)) {
      fail(std::string("a variable letter must follow the ") + (what[0] == 'd' ? "D" : "I"));
    } else {
      ++pos_;
    }
  }

  void derivative() {
    ++pos_;
    variable_letter("differentiation");
    if (!fault_.empty()) return;
    if (peek() != '(') {
      fail("the derivative operator needs its operand in brackets");
      return;
    }
    bracketed();
  }

  // Either limit may be left empty, but the ',' between them may not. A given limit is a full
  // expression, which ends at the ',' or ']' because no operator rule takes those characters.
  void integral() {
    ++pos_;
    variable_letter("integration");
    if (!fault_.empty()) return;
    if (peek() != '[') {
      fail("an integral needs its limits, as in Ix[0,1](...) or Ix[,](...)");
      return;
    }
    ++pos_;
    if (peek() != ',') expression();
    if (!fault_.empty()) return;
    if (peek() != ',') {
      fail("',' expected between the limits");
      return;
    }
    ++pos_;
    if (peek() != ']') expression();
    if (!fault_.empty()) return;
    if (peek() != ']') {
      fail("']' expected after the limits");
      return;
    }
    ++pos_;
    if (peek() != '(') {
      fail("the integrand must follow in brackets");
      return;
    }
    bracketed();
  }

  // Takes the whole run of capitals as the name, so "SINX(x)" is looked up as SINX and not as SIN.
  // An unknown name is reported at its first letter, since pos_ has already passed it.
  void function() {
    const std::size_t start = pos_;
    while (is_upper(peek())) ++pos_;
    const std::string_view name = text_.substr(start, pos_ - start);
    bool known = false;
    for (auto n : kFunctionNames) known = known || n == name;
    if (!known) {
      fail_at(start, "'" + std::string(name) + "' is not a function name");
      return;
    }
    if (peek() != '(') {
      fail(std::string(name) + " must be followed by its argument in brackets");
      return;
    }
    bracketed();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string fault_;
};

}  // namespace

// Returns an empty string when the text is acceptable, otherwise one message. The character scan
// covers the whole text before the grammar starts, so a foreign character is reported even when a
// grammar fault stands earlier.
std::string validate_expression(std::string_view expr) {
  if (expr.size() > static_cast<std::size_t>(kMaxExprLen))
    return "The expression has " + std::to_string(expr.size()) + " characters; at most " +
           std::to_string(kMaxExprLen) + " fit.";
  for (std::size_t i = 0; i < expr.size(); ++i) {
    const char c = expr[i];
    const bool ok = is_digit(c) || is_lower(c) || is_upper(c) ||
                    std::string_view(".~+-*/^()[,]").find(c) != std::string_view::npos;
    if (!ok) {
      const std::string shown = c == ' ' ? "a space" : std::string("'") + c + "'";
      return "Mistake at column " + std::to_string(i + 1) + ": " + shown +
             " is not a character of expression notation.";
    }
  }
  // Nested brackets recurse, so the length limit above also bounds the depth of the calls made
  // here.
  return Reader(expr).check();
}

}  // namespace tangra
