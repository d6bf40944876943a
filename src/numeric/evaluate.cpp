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

// The functions the evaluator knows, in the order of kFunctionNames.
enum Function : int {
  kAbs, kSin, kCos, kTan, kArcsin, kArccos, kArctan, kArcsec, kArccosec, kArccot,
  kSinh, kCosh, kTanh, kLn, kLog, kSec, kSech, kCosec, kCosech, kCot, kCoth,
  kUnknownFunction,
};
inline constexpr std::string_view kFunctionNames[] = {
    "ABS",  "SIN",  "COS",  "TAN", "ARCSIN", "ARCCOS", "ARCTAN", "ARCSEC", "ARCCOSEC", "ARCCOT",
    "SINH", "COSH", "TANH", "LN",  "LOG",    "SEC",    "SECH",   "COSEC",  "COSECH",   "COT",
    "COTH"};
static_assert(std::size(kFunctionNames) == kUnknownFunction);

Function function_named(std::string_view name) {
  for (int f = 0; f < kUnknownFunction; ++f)
    if (kFunctionNames[f] == name) return static_cast<Function>(f);
  return kUnknownFunction;
}

// The value of the number that starts digits (a run of digits and points)
// as strtod reads it: the digits up to a second point, 0 when there are
// none. Digits that make a whole number m of at most 2^53 with k <= 22 of
// them after the point are m / 10^k: both are exact doubles, so the one
// division rounds the decimal value correctly, as strtod does. Longer
// numbers go to strtod.
double number_value(std::string_view digits) {
  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::size_t kMostDecimals = std::size(kPowersOfTen) - 1;
  std::uint64_t whole = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (const char c : digits) {
    if (c == '.') {
      if (point) break;
      point = true;
      continue;
    }
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (point) ++decimals;
    if (whole > kExactWhole || decimals > kMostDecimals)
      return std::strtod(std::string(digits).c_str(), nullptr);
  }
  return static_cast<double>(whole) / kPowersOfTen[decimals];
}

// The tokens of text, in order, up to its end or the first character that
// starts no token, then one kNone token. Spaces are skipped; a run of
// letters is a name (a single one a letter), a run of digits and points a
// number (number_value).
void read_tokens(std::string_view text, std::vector<EvalToken>& tokens) {
  tokens.clear();
  tokens.reserve(text.size() + 1);
  std::size_t pos = 0;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    EvalToken t;
    t.at = pos;
    if (pos >= text.size()) break;
    const char ch = text[pos];
    t.length = 1;
    switch (ch) {
      case '+': t.kind = kPlus; break;
      case '-': t.kind = kMinus; break;
      case '*': t.kind = kTimes; break;
      case '/': t.kind = kDivide; break;
      case '^': t.kind = kPower; break;
      case '(': t.kind = kOpen; break;
      case ')': t.kind = kClose; break;
      default: break;
    }
    if (t.kind == kNone && is_letter(ch)) {
      std::size_t end = pos + 1;
      while (end < text.size() && is_letter(text[end])) ++end;
      t.length = end - pos;
      if (t.length > 1) {
        t.kind = kName;
        t.index = function_named(text.substr(pos, t.length));
      } else {
        t.kind = kLetter;
        t.index = slot_of(ch);
      }
    } else if (t.kind == kNone && is_number_char(ch)) {
      std::size_t end = pos + 1;
      while (end < text.size() && is_number_char(text[end])) ++end;
      t.length = end - pos;
      t.kind = kNumber;
      t.number = number_value(text.substr(pos, t.length));
    }
    if (t.kind == kNone) break;
    tokens.push_back(t);
    pos += t.length;
  }
  tokens.push_back(EvalToken{});
}

// The grammar above over the tokens of a text (read_tokens), working out
// the value as it goes.
class Evaluator {
 public:
  Evaluator(Context& cx, std::string_view text, const std::vector<EvalToken>& tokens)
      : cx_(cx), text_(text), tokens_(tokens) {}

  double run() { return expression(); }

 private:
  // ---- tokens ----

  // Looks at the next token without taking it.
  TokenKind read() { return kind_ = static_cast<TokenKind>(tokens_[pos_].kind); }

  // Takes the token last read (the final kNone token stays).
  const EvalToken& take() {
    const EvalToken& t = tokens_[pos_];
    if (t.kind != kNone) ++pos_;
    return t;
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
        v = function_value(take());
        break;
      case kLetter:
        v = cx_.eval_slots[take().index];
        break;
      case kNumber:
        v = take().number;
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
  double function_value(const EvalToken& name) {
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

  double compute(const EvalToken& name, double v) {
    switch (name.index) {
      case kAbs: return std::fabs(v);
      case kSin: return checked(std::sin(v), v);
      case kCos: return checked(std::cos(v), v);
      case kTan: return checked(std::tan(v), v);
      case kArcsin: return checked(std::asin(v), v);
      case kArccos: return checked(std::acos(v), v);
      case kArctan: return checked(std::atan(v), v);
      case kArcsec: return checked(std::acos(reciprocal(v)), reciprocal(v));
      case kArccosec: return checked(std::asin(reciprocal(v)), reciprocal(v));
      case kArccot: return checked(std::atan(reciprocal(v)), reciprocal(v));
      case kSinh: return checked(std::sinh(v), v);
      case kCosh: return checked(std::cosh(v), v);
      case kTanh: return checked(std::tanh(v), v);
      case kLn: return checked(std::log(v), v);
      case kLog: return checked(std::log10(v), v);
      case kSec: return 1 / checked(std::cos(v), v);
      case kSech: return 1 / checked(std::cosh(v), v);
      case kCosec: return 1 / checked(std::sin(v), v);
      case kCosech: return 1 / checked(std::sinh(v), v);
      case kCot: return 1 / checked(std::tan(v), v);
      case kCoth: return 1 / checked(std::tanh(v), v);
      default: break;
    }
    std::string message(internal_error_text(err::cannot_evaluate));
    message.replace(message.find("%%"), 2, text_.substr(name.at, name.length));
    internal_error(cx_, err::cannot_evaluate, message);
  }

  Context& cx_;
  std::string_view text_;
  const std::vector<EvalToken>& tokens_;
  std::size_t pos_ = 0;
  TokenKind kind_ = kNone;
};

// A letter of the variable list other than letter occurs in text.
bool holds_foreign_variable(Context& cx, std::string_view text, char letter) {
  if (cx.variables.size() < 2) return false;
  std::string others = cx.variables;
  replace_all(cx, others, std::string_view(&letter, 1), "");
  return !others.empty() && text.find_first_of(others) != std::string_view::npos;
}

}  // namespace

double PreparedEvaluation::at(double value, int& status) {
  if (!variables_checked_) {
    foreign_ = holds_foreign_variable(cx_, text_, letter_);
    variables_checked_ = true;
  }
  if (foreign_) {
    status = kEvalForeignVariable;
    return eval_failure_value();
  }
  status = kEvalOk;
  int slot = slot_of(letter_);
  if (slot >= 0) cx_.eval_slots[slot] = value;

  if (!read_) {
    working_.assign(text_);
    replace_all(cx_, working_, "~", kPiText);
    replace_all(cx_, working_, "e", kEText);
    read_tokens(working_, tokens_);
    read_ = true;
  }

  try {
    double result = Evaluator(cx_, working_, tokens_).run();
    if (!std::isfinite(result)) throw ArithmeticFailure{};
    return result;
  } catch (const ArithmeticFailure&) {
    status = kEvalArithmetic;
    return eval_failure_value();
  }
}

double evaluate(Context& cx, std::string_view text, char letter, double value, int& status) {
  return PreparedEvaluation(cx, text, letter).at(value, status);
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
