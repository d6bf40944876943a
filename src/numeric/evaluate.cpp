// The numeric evaluator: a recursive-descent calculator for constant pieces
// of an expression.
//
//   expression := term { + expression | - term }
//   term       := power { * term | / power }
//   power      := - power | subfactor { ^ power }
//   subfactor  := [-] ( ( expression ) | NAME subfactor | letter | number )
//
// The constants pi and e are read as 3.14159 and 2.71828 (six figures, the
// same values the rules write). An arithmetic failure anywhere in the parse
// abandons it and is reported as status 1 with the failure value.
#include "numeric/evaluate.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/limits.h"

namespace tangra {

double eval_failure_value() {
  const std::uint64_t bits = 0xC0F86C8CFBE769FFull;
  double value = 0;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

namespace {

// Token kinds of the reader.
enum TokenKind : int {
  kNone = 0,
  kPlus = 1,
  kMinus = 2,
  kTimes = 4,
  kDivide = 8,
  kPower = 16,
  kOpen = 32,
  kClose = 64,
  kName = 128,
  kLetter = 256,
  kNumber = 512,
};

inline constexpr std::string_view kPiText = "3.14159";
inline constexpr std::string_view kEText = "2.71828";
inline constexpr double kSmallestDivisor = 0.0001;
inline constexpr std::string_view kMissingClose = "Missing ) in subfactor()";

// Thrown from anywhere in the parse on a divisor near zero, a power with no
// real value, or a maths function error; caught by evaluate.
struct ArithmeticFailure {};

// Within 0.0001 of an integer.
bool whole(double x) {
  double f = x - std::trunc(x);
  return std::fabs(f) < kWholeTolerance || std::fabs(f - 1) < kWholeTolerance ||
         std::fabs(f + 1) < kWholeTolerance;
}

// A value within 0.01 of an integer becomes that integer.
double snap_whole(double x) {
  double i = 0;
  double f = std::modf(x, &i);
  if (std::fabs(f) > 0.99) return f > 0 ? i + 1 : i - 1;
  if (std::fabs(f) < 0.01) return i;
  return x;
}

bool is_letter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool is_number_char(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

int slot_of(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  return -1;
}

class Evaluator {
 public:
  Evaluator(Context& cx, std::string_view text) : cx_(cx), text_(text) {}

  double run() { return expression(); }

 private:
  // ---- tokens ----

  // Looks at the next token without taking it.
  TokenKind read() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    length_ = 0;
    if (pos_ >= text_.size()) return kind_ = kNone;
    char ch = text_[pos_];
    length_ = 1;
    switch (ch) {
      case '+': return kind_ = kPlus;
      case '-': return kind_ = kMinus;
      case '*': return kind_ = kTimes;
      case '/': return kind_ = kDivide;
      case '^': return kind_ = kPower;
      case '(': return kind_ = kOpen;
      case ')': return kind_ = kClose;
      default: break;
    }
    if (is_letter(ch)) {
      std::size_t end = pos_ + 1;
      while (end < text_.size() && is_letter(text_[end])) ++end;
      length_ = end - pos_;
      return kind_ = length_ > 1 ? kName : kLetter;
    }
    if (is_number_char(ch)) {
      std::size_t end = pos_ + 1;
      while (end < text_.size() && is_number_char(text_[end])) ++end;
      length_ = end - pos_;
      return kind_ = kNumber;
    }
    length_ = 0;
    return kind_ = kNone;
  }

  // Takes the token last read.
  void take() {
    token_.assign(text_.substr(pos_, length_));
    pos_ += length_;
  }

  // ---- grammar ----

  double expression() {
    double x = term();
    for (TokenKind k = read(); k == kPlus || k == kMinus; k = read()) {
      take();
      if (k == kPlus)
        x = x + expression();
      else
        x = x - term();
    }
    return x;
  }

  double term() {
    double x = power();
    for (TokenKind k = read(); k == kTimes || k == kDivide; k = read()) {
      take();
      if (k == kTimes) {
        x = x * term();
      } else {
        double d = power();
        if (std::fabs(d) < kSmallestDivisor) throw ArithmeticFailure{};
        x = x / d;
      }
    }
    return x;
  }

  // A unary minus covers the whole power: -2^2 is -(2^2), while an exponent
  // may carry its own sign (2^-1).
  double power() {
    if (read() == kMinus) {
      take();
      return -power();
    }
    double b = subfactor();
    while (read() == kPower) {
      take();
      b = raise(b, power());
    }
    return b;
  }

  // b^p; a negative base takes whole exponents and whole numbers of thirds.
  static double raise(double b, double p) {
    bool negate = false;
    if (b < 0 && !whole(p)) {
      double thirds = snap_whole(3 * p);
      if (!whole(thirds)) throw ArithmeticFailure{};
      b = std::fabs(b);
      negate = std::fmod(thirds, 2) != 0;  // an odd number of thirds
    }
    double r = std::pow(b, p);
    if (!std::isfinite(r)) throw ArithmeticFailure{};
    return negate ? -r : r;
  }

  double subfactor() {
    double sign = 1;
    if (read() == kMinus) {
      take();
      read();
      sign = -1;
    }
    double v = 0;
    switch (kind_) {
      case kOpen:
        take();
        v = expression();
        if (read() == kClose)
          take();
        else
          cx_.channel->show_message(kMissingClose);
        break;
      case kName:
        take();
        v = function_value(token_);
        break;
      case kLetter:
        take();
        v = cx_.eval_slots[slot_of(token_[0])];
        break;
      case kNumber:
        take();
        v = std::strtod(token_.c_str(), nullptr);
        break;
      default:
        // No operand (an empty text, "2+"): callers never pass such text.
        throw ArithmeticFailure{};
    }
    return sign * v;
  }

  // A maths function fails when the library reports a failure (see checked)
  // or its result is not a finite number (COSEC(0)). The results alone say
  // it, so no floating-point status flags are read (a WebAssembly build has
  // none).
  double function_value(std::string name) {
    double v = subfactor();
    double r = compute(name, v);
    if (!std::isfinite(r)) throw ArithmeticFailure{};
    return r;
  }

  // What a maths library function gave, r, for the argument a; it fails where
  // the library itself reports a failure: NaN from a number (a outside the
  // function's domain) or an infinity from a finite number (an overflow, or
  // a pole). So SECH(1E300) fails on the overflow of COSH although 1/COSH
  // would be 0, as it always has.
  static double checked(double r, double a) {
    if ((std::isnan(r) && !std::isnan(a)) || (std::isinf(r) && std::isfinite(a))) throw ArithmeticFailure{};
    return r;
  }

  // 1/v; it fails when it overflows (v the tiniest of numbers, not 0), which
  // ARCTAN's finite answer would otherwise hide. 1/0 is an infinity, no
  // failure of its own: ARCCOT(0) is pi/2.
  static double reciprocal(double v) {
    const double r = 1 / v;
    if (v != 0 && std::isfinite(v) && !std::isfinite(r)) throw ArithmeticFailure{};
    return r;
  }

  double compute(const std::string& name, double v) {
    if (name == "ABS") return std::fabs(v);
    if (name == "SIN") return checked(std::sin(v), v);
    if (name == "COS") return checked(std::cos(v), v);
    if (name == "TAN") return checked(std::tan(v), v);
    if (name == "ARCSIN") return checked(std::asin(v), v);
    if (name == "ARCCOS") return checked(std::acos(v), v);
    if (name == "ARCTAN") return checked(std::atan(v), v);
    if (name == "ARCSEC") return checked(std::acos(reciprocal(v)), reciprocal(v));
    if (name == "ARCCOSEC") return checked(std::asin(reciprocal(v)), reciprocal(v));
    if (name == "ARCCOT") return checked(std::atan(reciprocal(v)), reciprocal(v));
    if (name == "SINH") return checked(std::sinh(v), v);
    if (name == "COSH") return checked(std::cosh(v), v);
    if (name == "TANH") return checked(std::tanh(v), v);
    if (name == "LN") return checked(std::log(v), v);
    if (name == "LOG") return checked(std::log10(v), v);
    if (name == "SEC") return 1 / checked(std::cos(v), v);
    if (name == "SECH") return 1 / checked(std::cosh(v), v);
    if (name == "COSEC") return 1 / checked(std::sin(v), v);
    if (name == "COSECH") return 1 / checked(std::sinh(v), v);
    if (name == "COT") return 1 / checked(std::tan(v), v);
    if (name == "COTH") return 1 / checked(std::tanh(v), v);
    std::string message(internal_error_text(err::cannot_evaluate));
    message.replace(message.find("%%"), 2, name);
    internal_error(cx_, err::cannot_evaluate, message);
  }

  Context& cx_;
  std::string_view text_;
  std::size_t pos_ = 0;
  TokenKind kind_ = kNone;
  std::size_t length_ = 0;
  std::string token_;
};

// A letter of the variable list other than letter occurs in text.
bool holds_foreign_variable(Context& cx, std::string_view text, char letter) {
  if (cx.variables.size() < 2) return false;
  std::string others = cx.variables;
  replace_all(cx, others, std::string_view(&letter, 1), "");
  return !others.empty() && text.find_first_of(others) != std::string_view::npos;
}

}  // namespace

double evaluate(Context& cx, std::string_view text, char letter, double value, int& status) {
  if (holds_foreign_variable(cx, text, letter)) {
    status = kEvalForeignVariable;
    return eval_failure_value();
  }
  status = kEvalOk;
  int slot = slot_of(letter);
  if (slot >= 0) cx.eval_slots[slot] = value;

  std::string working(text);
  replace_all(cx, working, "~", kPiText);
  replace_all(cx, working, "e", kEText);

  try {
    double result = Evaluator(cx, working).run();
    if (!std::isfinite(result)) throw ArithmeticFailure{};
    return result;
  } catch (const ArithmeticFailure&) {
    status = kEvalArithmetic;
    return eval_failure_value();
  }
}

bool evaluate_constant(Context& cx, std::string_view text, double& value) {
  int status = 0;
  value = evaluate(cx, text, 'V', 0.0, status);
  return status == kEvalOk;
}

bool has_inverse_hyperbolic(std::string_view text) {
  for (std::size_t at = text.find("ARC"); at != std::string_view::npos;
       at = text.find("ARC", at + 1)) {
    const std::size_t bracket = text.find('(', at);
    if (bracket != std::string_view::npos && text[bracket - 1] == 'H') return true;
  }
  return false;
}

}  // namespace tangra
