// Powers of 1 and -1, whole powers of numbers, and exact values of the
// standard functions at constant arguments.
//
// Sections:
//   the exact-value table   - multiples of pi and square roots
//   powers_of_one           - 1^x, (-1)^n, (-1)^(p/q), 2^3
//   exact_function_values   - SIN(~) is 0, ARCSIN(1) is ~/2 ...
#include "simplify/exact_values.h"

#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <numeric>
#include <vector>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "numeric/evaluate.h"
#include "record/steps.h"
#include "simplify/function_scan.h"
#include "simplify/level_stack.h"
#include "simplify/real_powers.h"
#include "simplify/scan.h"

namespace tangra {

namespace {

using real_powers::constant_value;
using real_powers::snapped;
using real_powers::whole;

// ---- the exact-value table ----------------------------------------------------

// Pi as the single-precision value the table is compared with.
constexpr double kTablePi = 3.1415998935699463;
constexpr double kTableTolerance = 0.005;
// How close a value worked out at full precision must be to an exact value
// or a whole number for the rules to write that exact text in its place.
constexpr double kExactTolerance = 1e-9;
// The applications known to have no exact value are forgotten at this many.
constexpr std::size_t kNoExactValueSize = 4096;

struct ExactEntry {
  std::string_view text;
  double factor;   // value = factor, times pi when times_pi
  bool times_pi;
  double value(double pi) const { return times_pi ? factor * pi : factor; }
};

const ExactEntry kExactTable[] = {
    {"~", 1.0, true},          {"2*~", 2.0, true},       {"3*~", 3.0, true},
    {"3*~/2", 1.5, true},      {"~/2", 0.5, true},       {"~/3", 1.0 / 3, true},
    {"2*~/3", 2.0 / 3, true},  {"~/4", 0.25, true},      {"3*~/4", 0.75, true},
    {"~/5", 0.2, true},        {"2*~/5", 0.4, true},     {"3*~/5", 0.6, true},
    {"4*~/5", 0.8, true},      {"~/6", 1.0 / 6, true},   {"5*~/6", 5.0 / 6, true},
    {"2^(1/2)", std::numbers::sqrt2, false},
    {"3^(1/2)", std::numbers::sqrt3, false},
    {"1/(2^(1/2))", 1.0 / std::numbers::sqrt2, false},
};

// The entry and sign that value matches, or nullptr.
const ExactEntry* match_exact(double value, int& sign) {
  const double v = snapped(value);
  for (int s : {1, -1}) {
    for (const ExactEntry& e : kExactTable) {
      if (std::fabs(v - s * e.value(kTablePi)) < kTableTolerance) {
        sign = s;
        return &e;
      }
    }
  }
  return nullptr;
}

bool close_to(double value, double exact) {
  return std::fabs(value - exact) < kExactTolerance * (1 + std::fabs(exact));
}

bool in_coefficient_range(double v) { return v >= -kCoefficientLimit && v <= kCoefficientLimit; }

bool evaluate_in_range(Context& cx, std::string_view text, double& value) {
  return constant_value(cx, text, value) && in_coefficient_range(value);
}

// Removes a pair of brackets around the whole text, and then a leading
// minus; true when the minus was there.
bool strip_sign_in_brackets(std::string& text) {
  if (!strip_brackets(text)) return false;
  return drop_minus(text);
}

// ---- powers_of_one --------------------------------------------------------------


struct PowerStep {
  int kind = step_kind::none;
  std::string result;
  std::string sentence;
  bool rescan = false;
};

// An exponent piece that may be read as a number here: no lower-case
// letter, none of the excluded characters, a single term.
bool plain_exponent(std::string_view text, std::string_view excluded) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return false;
  return !text.empty() && contains_none(text, excluded) && single_term(text);
}

// A whole value of a plain exponent piece.
bool whole_exponent(Context& cx, std::string_view text, std::string_view excluded, double& value) {
  double v = 0;
  if (!plain_exponent(text, excluded) || !evaluate_in_range(cx, text, v)) return false;
  if (!whole(v)) return false;
  value = std::round(snapped(v));
  return true;
}

bool is_odd(double whole_value) { return std::fmod(std::fabs(whole_value), 2.0) == 1.0; }

// (-1)^(n/d) read as ((-1)^n)^(1/d): only for a fraction in lowest terms,
// since (-1)^(2/6) is the cube root of -1, not a sixth root of 1.
bool minus_one_fraction(Context& cx, const std::string& p, const std::string& x, PowerStep& out) {
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(x, q, negative) || negative) return false;
  const std::string& n = q.numerator;
  const std::string& d = q.denominator;
  if (n != "1") {
    double nv = 0, dv = 0;
    if (!whole_exponent(cx, n, "()[]+/*^", nv)) return false;
    if (!evaluate_in_range(cx, d, dv) || !whole(dv) || dv == 0) return false;
    if (std::gcd(static_cast<long long>(std::fabs(nv)), static_cast<long long>(std::fabs(std::round(dv)))) != 1)
      return false;
    const bool odd = is_odd(nv);
    out.kind = odd ? step_kind::minus_one_odd_numerator : step_kind::minus_one_even_numerator;
    out.result = (odd ? "(-1)^(1/(" : "1^(1/(") + d + "))";
    out.sentence = "Think of " + p + " as (((-1)^(" + n + "))^(1/(" + d + "))).";
    out.sentence += " Since " + n + (odd ? " is an odd number, then " : " is an even number, then ");
    out.sentence += "(-1)^(" + n + (odd ? ")|=|-1, so " : ")|=|1, so ") + p + " is " + out.result + ".";
    out.rescan = true;
    return true;
  }
  double dv = 0;
  if (!whole_exponent(cx, d, "-()[]+/*^", dv) || dv <= 0 || !is_odd(dv)) return false;
  out.kind = step_kind::minus_one_odd_root;
  out.result = "-1";
  out.sentence = "-1 to an ODD fractional power is -1, so " + p + " is " + "-1" + ".";
  return true;
}

bool power_of_minus_one(Context& cx, const std::string& p, const std::string& x, PowerStep& out) {
  double v = 0;
  if (!plain_exponent(x, "()[]+*^") || !evaluate_in_range(cx, x, v)) return false;
  if (!whole(v)) return minus_one_fraction(cx, p, x, out);
  out.kind = step_kind::minus_one_whole_power;
  if (is_odd(std::round(v))) {
    out.result = "-1";
    out.sentence = "-1 raised to any ODD power is just -1, so " + p + " is -1.";
  } else {
    out.result = "1";
    out.sentence = "-1 raised to any EVEN power is 1, so " + p + " is 1.";
  }
  return true;
}

bool whole_power_of_number(Context& cx, const std::string& p, const std::string& b,
                           bool negative_base, const std::string& x, bool negative_exponent,
                           PowerStep& out) {
  if (b.empty() || !is_number(b)) return false;
  double exponent = 0;
  if (x == "1/2") {
    exponent = 0.5;
  } else if (x == "1/3") {
    exponent = 1.0 / 3;
  } else {
    if (has_variable(cx, x) || contains_any(x, "abcdSCTL") || contains_any(x, "+-^*")) return false;
    if (!constant_value(cx, x, exponent)) return false;
  }
  if (negative_exponent) exponent = -exponent;
  double base = 0;
  if (!constant_value(cx, b, base)) return false;
  if (negative_base) base = -base;
  // 0^0 is left for the zero rules, which warn about it.
  if (base == 0 && exponent <= 0) return false;
  const double r = std::pow(base, exponent);
  if (!std::isfinite(r) || !whole(r) || !close_to(r, std::round(r))) return false;
  const std::string text = num_to_str(r);
  if (text.find('.') != std::string::npos) return false;
  out.kind = step_kind::whole_power;
  out.result = text;
  out.sentence = p + " is " + text + ".";
  return true;
}

// Whether some "^" of text stands right behind a number, bare or in
// brackets with a sign of its own: the base settle_power can work out
// (what stands before the power's first "^" in its factor, strip_brackets
// taking one pair of round brackets off, drop_minus its "-") is "1" or a
// number, so a digit or "." stands right before the "^", or a ")" closing
// a "(" with only a sign, digits and "." between.
bool number_or_bracket_base(std::string_view text) {
  auto number_char = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  // A text holds few powers: the search hops from one "^" to the next.
  for (std::size_t i = text.find('^', 1); i != std::string_view::npos; i = text.find('^', i + 1)) {
    const char b = text[i - 1];
    if (number_char(b)) return true;
    if (b != ')') continue;
    std::size_t j = i - 1;  // the ")"
    while (j > 0 && number_char(text[j - 1])) --j;
    if (j > 0 && (text[j - 1] == '-' || text[j - 1] == '+')) --j;
    if (j > 0 && text[j - 1] == '(') return true;
  }
  return false;
}

bool settle_power(Context& cx, const std::string& p, PowerStep& out) {
  const int hat = split_power(p);
  if (hat == 0) return false;
  std::string b = p.substr(0, static_cast<std::size_t>(hat - 1));
  std::string x = p.substr(static_cast<std::size_t>(hat));
  const bool negative_base = strip_sign_in_brackets(b);
  const bool negative_exponent = strip_sign_in_brackets(x);
  if (b == "1") {
    if (negative_base) return power_of_minus_one(cx, p, x, out);
    out.kind = step_kind::one_to_any_power;
    out.result = "1";
    out.sentence = "1 raised to any power is just 1, so " + p + " is 1.";
    return true;
  }
  return whole_power_of_number(cx, p, b, negative_base, x, negative_exponent, out);
}

// ---- exact_function_values ----------------------------------------------------------

struct FunctionKind {
  std::string_view name;
  int kind;
};

// In the order the functions are treated.
constexpr FunctionKind kExactFunctions[] = {
    {"ABS(", step_kind::exact_abs}, {"SIN(", step_kind::exact_sin},
    {"COS(", step_kind::exact_cos}, {"TAN(", step_kind::exact_tan},
    {"SINH(", step_kind::exact_sinh}, {"COSH(", step_kind::exact_cosh},
    {"TANH(", step_kind::exact_tanh}, {"LN(", step_kind::exact_ln},
    {"LOG(", step_kind::exact_log}, {"SEC(", step_kind::exact_sec},
    {"COSEC(", step_kind::exact_cosec}, {"COT(", step_kind::exact_cot},
    {"COSECH(", step_kind::exact_cosech}, {"COTH(", step_kind::exact_coth},
    {"SECH(", step_kind::exact_sech}, {"ARCSIN(", step_kind::exact_arcsin},
    {"ARCCOS(", step_kind::exact_arccos}, {"ARCTAN(", step_kind::exact_arctan},
    {"ARCSEC(", step_kind::exact_arcsec}, {"ARCCOSEC(", step_kind::exact_arccosec},
    {"ARCCOT(", step_kind::exact_arccot},
};

static_assert(std::size(kExactFunctions) <= 32);

// The functions of kExactFunctions whose name ends in each character (the
// letter in front of its bracket), a bit each.
struct NamesEndingIn {
  std::uint32_t of[256] = {};
  constexpr NamesEndingIn() {
    for (std::size_t k = 0; k < std::size(kExactFunctions); ++k) {
      const std::string_view name = kExactFunctions[k].name;
      of[static_cast<unsigned char>(name[name.size() - 2])] |= std::uint32_t{1} << k;
    }
  }
};
constexpr NamesEndingIn kNamesEndingIn;

// The functions of kExactFunctions whose name (its bracket included) stands
// somewhere in expr, a bit each: every name ends with "(", so one look at
// what stands in front of each "(" finds them all, instead of a search of
// the whole text for every name. Only the names ending in the letter in
// front of the bracket are compared.
std::uint32_t names_in(std::string_view expr) {
  std::uint32_t present = 0;
  for (std::size_t open = expr.find('('); open != std::string_view::npos;
       open = expr.find('(', open + 1)) {
    if (open == 0) continue;
    const std::string_view up_to_open = expr.substr(0, open + 1);
    for (std::uint32_t names = kNamesEndingIn.of[static_cast<unsigned char>(expr[open - 1])];
         names != 0; names &= names - 1) {
      const int k = std::countr_zero(names);
      if (up_to_open.ends_with(kExactFunctions[k].name)) present |= std::uint32_t{1} << k;
    }
  }
  return present;
}

// What a character is to has_constant_argument, told by one look-up: an
// opening or a closing bracket of one of the three kinds, a character that
// keeps an argument from being constant (a variable, a function letter or
// one of the constants a to d, as constant_argument reads), or none of these.
enum class ArgumentRole : unsigned char { None, Open, Close, NotConstant };
struct ArgumentRoles {
  ArgumentRole of[256] = {};
  constexpr ArgumentRoles() {
    for (unsigned char c : std::string_view("([{")) of[c] = ArgumentRole::Open;
    for (unsigned char c : std::string_view(")]}")) of[c] = ArgumentRole::Close;
    mark_not_constant(kFunctionLetters);
    mark_not_constant("abcd");
  }
  constexpr void mark_not_constant(std::string_view letters) {
    for (char c : letters) {
      ArgumentRole& role = of[static_cast<unsigned char>(c)];
      if (role == ArgumentRole::None) role = ArgumentRole::NotConstant;
    }
  }
};
// The roles without the variables, which each look adds.
constexpr ArgumentRoles kArgumentRoles;

// A capital letter, as the C locale's isupper tells, without the call.
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Whether some bracket of expr right behind a capital (a function's
// argument) holds no variable, function or constant a to d, even in its
// own brackets: the one look at the text before the scans for each function,
// which find nothing without such an argument. Brackets of all three kinds
// are matched alike, as the scans match them.
bool has_constant_argument(const Context& cx, std::string_view expr) {
  struct Open {
    bool after_capital = false;
    bool constant = true;
  };
  ArgumentRoles roles = kArgumentRoles;
  roles.mark_not_constant(cx.variables);
  // The first level is the text outside every bracket.
  LevelStack<Open> open;
  for (std::size_t i = 0; i < expr.size(); ++i) {
    const char c = expr[i];
    const ArgumentRole role = roles.of[static_cast<unsigned char>(c)];
    if (role == ArgumentRole::None) continue;
    if (role == ArgumentRole::Open) {
      if (!open.push({i > 0 && is_capital(expr[i - 1]), true}))
        return true;
    } else if (role == ArgumentRole::Close) {
      if (open.size() == 1) continue;
      const Open inner = open.top();
      open.pop();
      if (inner.after_capital && inner.constant) return true;
      if (!inner.constant && open.size() > 1) open.top().constant = false;
    } else if (open.size() > 1) {
      open.top().constant = false;
    }
  }
  return false;
}

bool constant_argument(Context& cx, std::string_view a) {
  if (has_variable(cx, a) || contains_any(a, kFunctionLetters) || contains_any(a, "abcd"))
    return false;
  // The number factors must be one factor or power (2*~/4 waits for the
  // arithmetic to be done first).
  int numbers = 0;
  int pos = 1;
  Piece f;
  while (next_piece(a, pos, '*', f))
    if (!f.base.empty() && is_number(f.base)) ++numbers;
  return numbers <= 1;
}

// The value of an application with pi and e written to full precision:
// the evaluator's own constants (3.14159, 2.71828) are too coarse to tell
// SIN(e+2) = -.99998 from -1. False when the text would grow too long.
bool precise_value(Context& cx, std::string_view text, double& value) {
  std::string precise;
  for (char c : text) {
    if (c == '~') precise += "(3.141592653589793)";
    else if (c == 'e') precise += "(2.718281828459045)";
    else precise += c;
  }
  if (precise.size() > static_cast<std::size_t>(kMaxExprLen)) return false;
  return evaluate_constant(cx, precise, value);
}

// The exact text of a function value: the table's text, else the whole
// number. The table and the whole-number test are generous (0.005 and
// 0.01); the text is only taken when the value, worked out at full
// precision, really is that exact value, so COS(.1) = .995 does not become 1.
bool exact_text_for(Context& cx, std::string_view application, double value, std::string& text) {
  double precise = 0;
  if (!precise_value(cx, application, precise)) return false;
  int sign = 1;
  if (const ExactEntry* e = match_exact(value, sign)) {
    if (!close_to(precise, sign * e->value(std::numbers::pi))) return false;
    text = sign < 0 ? "-" : "";
    text += e->text;
    return true;
  }
  const double v = snapped(value);
  if (!whole(v) || !close_to(precise, std::round(v))) return false;
  text = num_to_str(std::round(v));
  return true;
}

// Whether a text holds no lower-case letter but e: the evaluator reads any
// other from its table of variable values, which changes during a solve.
bool no_letter_but_e(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z' && c != 'e') return false;
  return true;
}

// The exact text of a function application with a constant argument, if it
// has one. The same applications come back in every sweep; one found to have
// none is remembered when the answer depends on its text alone.
bool exact_value_of(Context& cx, const std::string& application, std::string& text) {
  const bool by_text_alone = no_letter_but_e(application);
  if (by_text_alone && cx.no_exact_value.find(application) != nullptr) {
    // A known answer costs a look-up, but a stop request is still seen.
    poll_for_stop(cx);
    return false;
  }
  double value = 0;
  if (evaluate_in_range(cx, application, value) && exact_text_for(cx, application, value, text))
    return true;
  if (by_text_alone) {
    if (cx.no_exact_value.size() >= kNoExactValueSize) cx.no_exact_value.clear();
    cx.no_exact_value.try_emplace(application);
  }
  return false;
}

}  // namespace

bool exact_value_text(double value, std::string& out) {
  int sign = 1;
  const ExactEntry* e = match_exact(value, sign);
  if (e == nullptr) return false;
  out = sign < 0 ? "-" : "";
  out += e->text;
  return true;
}

bool powers_of_one(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (expr.size() <= 2) return false;
  // 1^x, (-1)^3, 2^3: without such a base there is no power to settle.
  if (!number_or_bracket_base(expr)) return false;
  const KeptText start(expr);
  bool again = true;
  for (int round = 0; again && round < kMaxExprLen; ++round) {
    again = false;
    occurrence_scan(cx, expr, "^", kFactorBounds, AfterRewrite::Restart,
                    [&](std::string& piece, const PieceHit& where) {
                      PowerStep step;
                      if (!settle_power(cx, piece, step)) return false;
                      record_change(cx, step.kind, {step.sentence}, whole, piece, step.result,
                                    depth, piece_position_in_whole(whole, expr, where.start));
                      piece = step.result;
                      again = again || step.rescan;
                      return true;
                    });
  }
  return expr != start;
}

bool exact_function_values(Context& cx, std::string& whole, int depth, std::string& expr) {
  if (!contains_any(expr, kFunctionLetters) || !has_constant_argument(cx, expr)) return false;
  const KeptText start(expr);
  // A scan for a name expr does not hold finds nothing; the names are looked
  // for again only after a scan changed expr.
  std::uint32_t present = names_in(expr);
  for (std::size_t k = 0; k < std::size(kExactFunctions); ++k) {
    if ((present & (std::uint32_t{1} << k)) == 0) continue;
    const FunctionKind& fn = kExactFunctions[k];
    auto rule = [&](const Application& app, std::string& out) {
      if (!constant_argument(cx, app.argument)) return false;
      std::string text;
      if (!exact_value_of(cx, app.text, text)) return false;
      record_change(cx, fn.kind, {app.text, " is ", text, "."}, whole, app.text, text, depth,
                    piece_position_in_whole(whole, expr, app.start));
      out = text;
      return true;
    };
    if (scan_applications(cx, expr, fn.name, true, rule)) present = names_in(expr);
  }
  return expr != start;
}

}  // namespace tangra
