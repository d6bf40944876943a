// The numeric evaluator: a recursive-descent calculator for constant pieces
// of an expression.
//
//   expression := term { + expression | - term }
//   term       := power { * term | / power }
//   power      := - power | subfactor { ^ power }
//   subfactor  := [-] ( ( expression ) | NAME subfactor | letter | number )
//
// The constants pi and e are read as 3.14159 and 2.71828 (six figures, the
// same values the rules write). A text is read once into its steps: the
// operations of the grammar in the order the recursive descent does them,
// each one as soon as its operands are worked out. Running the steps over a
// stack of values gives each value as the descent would. An arithmetic
// failure at any step ends the run and is reported as status 1 with the
// failure value.
#include "numeric/evaluate.h"

#include <algorithm>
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

// Digits that make a whole number m of at most 2^53 with k <= 22 of
// them after the point are m / 10^k: both are exact doubles, so the one
// division rounds the decimal value correctly, as strtod does. Longer
// numbers go to strtod.
double decimal_value(std::string_view digits) {
  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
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

// One token: its kind, and what it stands for (a number's value, a letter's
// slot, a name's function and where the name stands in the text).
struct Token {
  TokenKind kind = kNone;
  double number = 0;
  int index = 0;
  std::size_t at = 0;
  std::size_t length = 0;
};

// The steps of an evaluation. Each takes its operands off the top of the
// stack of values and puts its result there.
enum StepKind : int {
  kPushNumber,    // the number
  kPushSlot,      // the value in eval_slots[index]
  kAdd,           // a + b
  kSubtract,      // a - b
  kMultiply,      // a * b
  kDivideBy,      // a / b; fails for b near zero
  kRaise,         // a ^ b (raise); the steps up to here take two operands
  kNegate,        // -a: the unary minus of a power
  kMinusSign,     // -1 * a: the sign of a subfactor
  kApply,         // the function index (at, length: its name) of a
  kTellMissingClose,  // tells of a bracket that does not close
  kNoOperand,     // no operand where one must stand: fails
};

inline constexpr std::string_view kPiText = "3.14159";
inline constexpr std::string_view kEText = "2.71828";
inline constexpr double kSmallestDivisor = 0.0001;
inline constexpr std::string_view kMissingClose = "Missing ) in subfactor()";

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

// The kind of token each character starts: an operator or a bracket its
// own, kLetter a letter (a name when more letters follow), kNumber a digit
// or a point, kNone any other.
struct TokenStarts {
  TokenKind of[256] = {};
  constexpr TokenStarts() {
    of[static_cast<unsigned char>('+')] = kPlus;
    of[static_cast<unsigned char>('-')] = kMinus;
    of[static_cast<unsigned char>('*')] = kTimes;
    of[static_cast<unsigned char>('/')] = kDivide;
    of[static_cast<unsigned char>('^')] = kPower;
    of[static_cast<unsigned char>('(')] = kOpen;
    of[static_cast<unsigned char>(')')] = kClose;
    of[static_cast<unsigned char>('.')] = kNumber;
    for (int c = '0'; c <= '9'; ++c) of[c] = kNumber;
    for (int c = 'a'; c <= 'z'; ++c) of[c] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = kLetter;
  }
};
constexpr TokenStarts kTokenStarts;

// The tokens of text, in order, up to its end or the first character that
// starts no token, then one kNone token. Spaces are skipped; a run of
// letters is a name (a single one a letter), a run of digits and points a
// number (decimal_value).
void read_tokens(std::string_view text, std::vector<Token>& tokens) {
  tokens.clear();
  tokens.reserve(text.size() + 1);
  std::size_t pos = 0;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    Token t;
    t.at = pos;
    if (pos >= text.size()) break;
    const char ch = text[pos];
    t.length = 1;
    t.kind = kTokenStarts.of[static_cast<unsigned char>(ch)];
    if (t.kind == kLetter) {
      std::size_t end = pos + 1;
      while (end < text.size() && is_letter(text[end])) ++end;
      t.length = end - pos;
      if (t.length > 1) {
        t.kind = kName;
        t.index = function_named(text.substr(pos, t.length));
      } else {
        t.index = slot_of(ch);
      }
    } else if (t.kind == kNumber) {
      std::size_t end = pos + 1;
      while (end < text.size() && is_number_char(text[end])) ++end;
      t.length = end - pos;
      t.number = decimal_value(text.substr(pos, t.length));
    }
    if (t.kind == kNone) break;
    tokens.push_back(t);
    pos += t.length;
  }
  tokens.push_back(Token{});
}

// Thrown by the step writer where an operand must stand and none does; the
// descent ends there.
struct NoOperand {};

// The grammar above over the tokens of a text: writes the steps of each
// rule where the descent works them out, an operation after its operands.
class StepWriter {
 public:
  StepWriter(const std::vector<Token>& tokens, std::vector<EvalStep>& steps)
      : tokens_(tokens), steps_(steps) {}

  void run() {
    // Each token gives at most one step, and the end one more.
    steps_.clear();
    steps_.reserve(tokens_.size());
    try {
      expression();
    } catch (const NoOperand&) {
      write(kNoOperand);
    }
  }

 private:
  // ---- tokens ----

  // Looks at the next token without taking it.
  TokenKind read() { return kind_ = tokens_[pos_].kind; }

  // Takes the token last read (the final kNone token stays).
  const Token& take() {
    const Token& t = tokens_[pos_];
    if (t.kind != kNone) ++pos_;
    return t;
  }

  void write(StepKind kind) {
    EvalStep step;
    step.kind = kind;
    steps_.push_back(step);
  }

  // ---- grammar ----

  void expression() {
    term();
    for (TokenKind k = read(); k == kPlus || k == kMinus; k = read()) {
      take();
      if (k == kPlus) {
        expression();
        write(kAdd);
      } else {
        term();
        write(kSubtract);
      }
    }
  }

  void term() {
    power();
    for (TokenKind k = read(); k == kTimes || k == kDivide; k = read()) {
      take();
      if (k == kTimes) {
        term();
        write(kMultiply);
      } else {
        power();
        write(kDivideBy);
      }
    }
  }

  // A unary minus covers the whole power: -2^2 is -(2^2), while an exponent
  // may carry its own sign (2^-1).
  void power() {
    if (read() == kMinus) {
      take();
      power();
      write(kNegate);
      return;
    }
    subfactor();
    while (read() == kPower) {
      take();
      power();
      write(kRaise);
    }
  }

  void subfactor() {
    bool minus = false;
    if (read() == kMinus) {
      take();
      read();
      minus = true;
    }
    switch (kind_) {
      case kOpen:
        take();
        expression();
        if (read() == kClose)
          take();
        else
          write(kTellMissingClose);
        break;
      case kName: {
        const Token& name = take();
        subfactor();
        EvalStep step;
        step.kind = kApply;
        step.index = name.index;
        step.at = name.at;
        step.length = name.length;
        steps_.push_back(step);
        break;
      }
      case kLetter: {
        EvalStep step;
        step.kind = kPushSlot;
        step.index = take().index;
        steps_.push_back(step);
        break;
      }
      case kNumber: {
        EvalStep step;
        step.kind = kPushNumber;
        step.number = take().number;
        steps_.push_back(step);
        break;
      }
      default:
        // No operand (an empty text, "2+"): callers never pass such text.
        throw NoOperand{};
    }
    if (minus) write(kMinusSign);
  }

  const std::vector<Token>& tokens_;
  std::vector<EvalStep>& steps_;
  std::size_t pos_ = 0;
  TokenKind kind_ = kNone;
};

// b^p in r; a negative base takes whole exponents and whole numbers of
// thirds. False when there is no real value or it is not a finite number.
bool raise(double b, double p, double& r) {
  bool negate = false;
  if (b < 0 && !whole(p)) {
    double thirds = snap_whole(3 * p);
    if (!whole(thirds)) return false;
    b = std::fabs(b);
    negate = std::fmod(thirds, 2) != 0;  // an odd number of thirds
  }
  r = std::pow(b, p);
  if (!std::isfinite(r)) return false;
  if (negate) r = -r;
  return true;
}

// Whether a maths library function that gave r for the argument a reports
// a failure: NaN from a number (a outside the function's domain) or an
// infinity from a finite number (an overflow, or a pole). So SECH(1E300)
// fails on the overflow of COSH although 1/COSH would be 0, as it always
// has.
bool library_failed(double r, double a) {
  return (std::isnan(r) && !std::isnan(a)) || (std::isinf(r) && std::isfinite(a));
}

// 1/v in r; false when it overflows (v the tiniest of numbers, not 0), which
// ARCTAN's finite answer would otherwise hide. 1/0 is an infinity, no
// failure of its own: ARCCOT(0) is pi/2.
bool reciprocal(double v, double& r) {
  r = 1 / v;
  return !(v != 0 && std::isfinite(v) && !std::isfinite(r));
}

// The value of function f (a known one) at v in r. A maths function fails
// when the library reports a failure (library_failed) or its result is not a
// finite number (COSEC(0)). The results alone say it, so no floating-point
// status flags are read (a WebAssembly build has none).
bool function_value(int f, double v, double& r) {
  double a = v;         // the argument the library function is given
  double library = 0;   // what it gives
  bool inverse = false;  // the function is 1 over the library's
  switch (f) {
    case kAbs: library = std::fabs(v); break;
    case kSin: library = std::sin(v); break;
    case kCos: library = std::cos(v); break;
    case kTan: library = std::tan(v); break;
    case kArcsin: library = std::asin(v); break;
    case kArccos: library = std::acos(v); break;
    case kArctan: library = std::atan(v); break;
    case kArcsec:
      if (!reciprocal(v, a)) return false;
      library = std::acos(a);
      break;
    case kArccosec:
      if (!reciprocal(v, a)) return false;
      library = std::asin(a);
      break;
    case kArccot:
      if (!reciprocal(v, a)) return false;
      library = std::atan(a);
      break;
    case kSinh: library = std::sinh(v); break;
    case kCosh: library = std::cosh(v); break;
    case kTanh: library = std::tanh(v); break;
    case kLn: library = std::log(v); break;
    case kLog: library = std::log10(v); break;
    case kSec: library = std::cos(v), inverse = true; break;
    case kSech: library = std::cosh(v), inverse = true; break;
    case kCosec: library = std::sin(v), inverse = true; break;
    case kCosech: library = std::sinh(v), inverse = true; break;
    case kCot: library = std::tan(v), inverse = true; break;
    default: library = std::tanh(v), inverse = true; break;  // COTH
  }
  // (ABS never fails here: |v| is NaN or infinite only when v is.)
  if (library_failed(library, a)) return false;
  r = inverse ? 1 / library : library;
  return std::isfinite(r);
}

// Ends the solve at a function the evaluator does not know.
[[noreturn]] void cannot_evaluate(Context& cx, std::string_view name) {
  std::string message(internal_error_text(err::cannot_evaluate));
  message.replace(message.find("%%"), 2, name);
  internal_error(cx, err::cannot_evaluate, message);
}

// Runs the steps of text over stack; the value in result, false at an
// arithmetic failure.
bool run_steps(Context& cx, std::string_view text, const std::vector<EvalStep>& steps,
               std::vector<double>& stack, double& result) {
  // Only a push adds a value, so the stack never holds more values than
  // there are steps; top is one past the last value.
  stack.resize(steps.size());
  double* top = stack.data();
  for (const EvalStep& step : steps) {
    // The pushes and the steps on one operand are done by the first switch;
    // a step with two operands takes b, the second, off the stack, and a,
    // the first, takes the result.
    switch (step.kind) {
      case kPushNumber: *top++ = step.number; continue;
      case kPushSlot: *top++ = cx.eval_slots[static_cast<std::size_t>(step.index)]; continue;
      case kTellMissingClose: cx.channel->show_message(kMissingClose); continue;
      case kNoOperand: return false;
      case kNegate: top[-1] = -top[-1]; continue;
      case kMinusSign: top[-1] = -1.0 * top[-1]; continue;
      case kApply: {
        double& a = top[-1];
        if (step.index == kUnknownFunction) cannot_evaluate(cx, text.substr(step.at, step.length));
        if (!function_value(step.index, a, a)) return false;
        continue;
      }
      default: break;
    }
    const double b = *--top;
    double& a = top[-1];
    switch (step.kind) {
      case kAdd: a = a + b; break;
      case kSubtract: a = a - b; break;
      case kMultiply: a = a * b; break;
      case kDivideBy:
        if (std::fabs(b) < kSmallestDivisor) return false;
        a = a / b;
        break;
      default:  // kRaise
        if (!raise(a, b, a)) return false;
        break;
    }
  }
  result = top[-1];
  return true;
}

// A letter of the variable list other than letter occurs in text.
bool holds_foreign_variable(Context& cx, std::string_view text, char letter) {
  if (cx.variables.size() < 2) return false;
  std::string others = cx.variables;
  replace_all(cx, others, std::string_view(&letter, 1), "");
  return !others.empty() && text.find_first_of(others) != std::string_view::npos;
}

// A stop request is seen where working out the value afresh would look for
// one (poll_for_stop): the variable check and each replacement of a
// constant poll first.

}  // namespace

double PreparedEvaluation::at(double value, int& status) {
  if (!variables_checked_) {
    foreign_ = holds_foreign_variable(cx_, text_, letter_);
    variables_checked_ = true;
  } else if (cx_.variables.size() >= 2) {
    poll_for_stop(cx_);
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
    std::vector<Token> tokens;
    read_tokens(working_, tokens);
    StepWriter(tokens, steps_).run();
    read_ = true;
  } else {
    poll_for_stop(cx_);  // for "~"
    poll_for_stop(cx_);  // for "e"
  }

  double result = 0;
  if (!run_steps(cx_, working_, steps_, stack_, result) || !std::isfinite(result)) {
    status = kEvalArithmetic;
    return eval_failure_value();
  }
  return result;
}

bool PreparedEvaluation::shows_messages() const {
  return std::any_of(steps_.begin(), steps_.end(),
                     [](const EvalStep& step) { return step.kind == kTellMissingClose; });
}

void PreparedEvaluation::make_polls_of_a_call() {
  // As at() once the variables are checked and the text read.
  if (cx_.variables.size() >= 2) poll_for_stop(cx_);
  if (foreign_) return;
  poll_for_stop(cx_);  // for "~"
  poll_for_stop(cx_);  // for "e"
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
