// Logarithm rules (power rule, splitting a product or quotient) and the
// modulus rule.
#include "simplify/logs.h"

#include <cmath>
#include <cstdlib>

#include "core/expression_text.h"
#include "core/kept_text.h"
#include "numeric/evaluate.h"
#include "record/steps.h"
#include "simplify/function_scan.h"
#include "simplify/real_powers.h"

namespace tangra {

namespace {


constexpr std::string_view kLogNames[] = {"LN", "LOG"};

// LN(B^X) becomes X*LN(B). Valid for B > 0; for a negative B the new form
// has the same derivative, which is what the rule is used for.
bool log_power(Context& cx, std::string& whole, int depth, std::string_view name,
               const Application& app, std::string& out) {
  std::string base, exponent;
  // -x^2 is not a power of -x: leave a negated argument alone.
  if (app.argument.empty() || app.argument[0] == '-') return false;
  if (!power_parts(app.argument, base, exponent) || exponent == "1") return false;
  std::string neu = exponent + "*" + std::string(name) + "(" + base + ")";
  normalise(cx, neu);
  record_change(
      cx, step_kind::log_power,
      {"The logarithm of anything which has a power can be rewritten as the power TIMES the log.,",
       " so ", app.text, " becomes ", neu, "."},
      whole, app.text, neu, depth);
  out = neu;
  return true;
}

// LN(a*b/c) becomes LN(a)+LN(b)-LN(c).
bool log_split(Context& cx, std::string& whole, int depth, std::string_view name,
               const Application& app, std::string& out) {
  const std::string& a = app.argument;
  if (a.empty() || a[0] == '-' || !single_term(a)) return false;
  std::string neu;
  int factors = 0;
  int pos = 1;
  Piece f;
  while (next_piece(a, pos, '*', f)) {
    ++factors;
    neu += f.op == "/" ? "-" : "+";
    neu += std::string(name) + "(" + f.text() + ")";
  }
  if (factors < 2) return false;
  normalise(cx, neu);
  record_change(cx, step_kind::log_split,
                {"We can split the logarithm of a", " product or quotient into individual terms, ",
                 " so that ", name, "(", a, ")", " becomes ", neu, "."},
                whole, app.text, neu, depth);
  out = neu;
  return true;
}

bool run_log_rules(Context& cx, std::string& whole, int depth, std::string& expr, bool split) {
  const KeptText start(expr);
  for (std::string_view name : kLogNames) {
    const std::string pattern = std::string(name) + "(";
    scan_applications(cx, expr, pattern, false, [&](const Application& app, std::string& out) {
      if (log_power(cx, whole, depth, name, app, out)) return true;
      return split && log_split(cx, whole, depth, name, app, out);
    });
  }
  return expr != start;
}

// ---- the modulus --------------------------------------------------------------------

bool near_non_negative(double v) { return v > 0 || std::fabs(v) < kWholeTolerance; }

bool evaluates_non_negative(Context& cx, std::string_view text) {
  double v = 0;
  return real_powers::constant_value(cx, text, v) && near_non_negative(v);
}

bool numeric_piece(Context& cx, std::string_view text, std::string_view excluded) {
  return !has_variable(cx, text) && contains_none(text, excluded) && !has_inverse_hyperbolic(text);
}

// x^p for a plain number p whose whole part is even is never negative,
// except where p is read as an odd number of thirds (x^2.33, or the cube
// root written ^.33), which is negative for negative x.
bool even_power(std::string_view exponent) {
  if (exponent.empty() || !is_number(exponent) || exponent == ".33") return false;
  const double p = std::strtod(std::string(exponent).c_str(), nullptr);
  if (std::fmod(std::trunc(p), 2.0) != 0.0) return false;
  const double thirds = real_powers::snapped(3 * p);
  return !(real_powers::whole(thirds) && real_powers::odd_whole(thirds));
}

bool never_negative(Context& cx, const std::string& a) {
  if (numeric_piece(cx, a, "D[Jabcd-") && evaluates_non_negative(cx, a)) return true;
  // A leading minus negates the whole power: -x^2 is never positive.
  if (!a.empty() && a[0] == '-') return false;
  std::string base, exponent;
  const int hat = split_power(a);
  if (hat == 0) return false;
  base = a.substr(0, static_cast<std::size_t>(hat - 1));
  exponent = a.substr(static_cast<std::size_t>(hat));
  if (numeric_piece(cx, base, "[DJabcd-") && evaluates_non_negative(cx, base)) return true;
  return even_power(exponent);
}

bool modulus_rule(Context& cx, std::string& whole, int depth, const Application& app,
                  std::string& out) {
  const std::string& a = app.argument;
  if (numeric_piece(cx, a, "D[Jabcd")) {
    std::string s = a;
    drop_minus(s);
    // The number without its sign must itself be non-negative: ABS(SIN(5))
    // is not SIN(5).
    if (contains_none(s, "+-*^") && evaluates_non_negative(cx, s)) {
      record_change(cx, step_kind::drop_modulus, {"ABS(", a, ")", " is ", s, "."}, whole, app.text,
                    s, depth);
      out = s;
      return true;
    }
  }
  if (!never_negative(cx, a)) return false;
  record_change(cx, step_kind::drop_modulus,
                {a, " will always be non-negative, so we don't", " need the modulus signs in ",
                 "ABS(", a, ")", "."},
                whole, app.text, a, depth);
  out = a;
  return true;
}

}  // namespace

bool log_rules(Context& cx, std::string& whole, int depth, std::string& expr) {
  return run_log_rules(cx, whole, depth, expr, true);
}

bool log_power_rule(Context& cx, std::string& whole, int depth, std::string& expr) {
  return run_log_rules(cx, whole, depth, expr, false);
}

bool drop_modulus(Context& cx, std::string& whole, int depth, std::string& expr) {
  return scan_applications(cx, expr, "ABS(", false, [&](const Application& app, std::string& out) {
    return modulus_rule(cx, whole, depth, app, out);
  });
}

}  // namespace tangra
