/*
 * Evaluates expression text in double precision and uses the values to judge derivatives, rewrites
 * and recorded solution steps numerically. The parser computes while it reads, with no tree in
 * between, and a false return at any depth gives up the whole evaluation. Substitution letters and
 * derivative operators are worked out by nested readers over a piece of the text, which share the
 * letter table and carry a nesting count. The comparison functions sit on top: they put sample
 * values into a letter map, skip points where a side does not evaluate, and return an empty string
 * or a message on the first mismatch. The assertion wrappers turn that string into a test result.
 */
#include "support/oracle.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "core/solution_record.h"

namespace tangra::test {

namespace {

// Recursive-descent reader over expression notation:
//   expr   := [+|-] term { (+|-) term }       a leading sign covers the whole term
//   term   := factor { (*|/) factor }
//   factor := - factor | base [ ^ factor ]    ^ is right-associative, so -2^2 = -4
//   base   := number | letter | NAME ( expr ) | ( expr )
//
// With a table of substitution letters (letter -> the text it stands for),
// a letter of the table takes the value of its text, unless it is held (the
// letter of a derivative operator being worked out). A derivative operator
// D<letter>(E) is worked out numerically: central differences of E in that
// letter, extrapolated.
class Reader {
 public:
  // The reader keeps a view and references, not copies, so the text, the values and the letter
  // table must outlive it. Nested readers are therefore created and run within a single call.
  Reader(std::string_view text, const std::map<char, double>& vars,
         const std::map<char, std::string>* defined = nullptr, std::string held = {},
         int nesting = 0)
      : s_(text), vars_(vars), defined_(defined), held_(std::move(held)), nesting_(nesting) {}

  // Leftover text counts as a failure: "x)" reads x, stops at the bracket and is refused, although
  // a valid value was already computed.
  bool run(double& out) {
    if (!expr(out)) return false;
    return pos_ == s_.size() && std::isfinite(out);
  }

 private:
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

  static bool finite(double v) { return std::isfinite(v); }

  bool expr(double& out) {
    // The sign is taken off before the term is read, so -2^2 reads 2^2 = 4 first and then becomes
    // -4.
    double sign = 1;
    if (peek() == '+' || peek() == '-') {
      sign = peek() == '-' ? -1 : 1;
      ++pos_;
    }
    double t;
    if (!term(t)) return false;
    out = sign * t;
    while (peek() == '+' || peek() == '-') {
      char op = s_[pos_++];
      if (!term(t)) return false;
      out = op == '+' ? out + t : out - t;
      // Stopping at the first infinity or NaN keeps a later operation, such as a division by
      // infinity, from turning it back into an ordinary number.
      if (!finite(out)) return false;
    }
    return true;
  }

  // Products and quotients are applied strictly left to right: 8/2*4 is 4*4 = 16, and 1/x*y means
  // (1/x)*y.
  bool term(double& out) {
    if (!factor(out)) return false;
    while (peek() == '*' || peek() == '/') {
      char op = s_[pos_++];
      double f;
      if (!factor(f)) return false;
      if (op == '/') {
        if (f == 0) return false;
        out /= f;
      } else {
        out *= f;
      }
      if (!finite(out)) return false;
    }
    return true;
  }

  // A minus is accepted here too, so that it can follow an operator, as in 2*-3 or 2^-1.
  bool factor(double& out) {
    if (peek() == '-') {
      ++pos_;
      if (!factor(out)) return false;
      out = -out;
      return true;
    }
    if (!base(out)) return false;
    if (peek() != '^') return true;
    ++pos_;
    double exponent;
    // Reading the exponent as a whole factor lets it take its own powers first: 2^3^2 is 2^9 =
    // 512, not 64.
    if (!factor(exponent)) return false;
    return power(out, exponent, out);
  }

  // Real powers; a negative base takes exponents that are whole or have an
  // odd denominator (cube roots of negative numbers are real).
  static bool power(double b, double p, double& out) {
    // 0^0 is refused along with the negative powers of zero, whereas std::pow would give 1.
    if (b == 0 && p <= 0) return false;
    if (b < 0 && p != std::floor(p)) {
      // Looks for an odd q that makes p*q whole; the parity of that whole number decides the sign.
      // (-8)^(1/3) finds q = 3 and k = 1, so the result is -2, while (-8)^(2/3) has k = 2 and
      // gives 4. An exponent of 0.5 gives 1.5, 2.5 and so on up to 7.5, never whole, so the power
      // is refused.
      for (int q = 3; q <= 15; q += 2) {
        double n = p * q;
        if (std::fabs(n - std::round(n)) < 1e-9) {
          long k = std::lround(n);
          double mag = std::pow(-b, p);
          out = (k % 2 != 0) ? -mag : mag;
          return finite(out);
        }
      }
      return false;
    }
    out = std::pow(b, p);
    return finite(out);
  }

  bool base(double& out) {
    char ch = peek();
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') return number(out);
    if (ch == '(') {
      ++pos_;
      if (!expr(out)) return false;
      if (peek() != ')') return false;
      ++pos_;
      return true;
    }
    if (ch == '~') {
      ++pos_;
      out = std::numbers::pi;
      return true;
    }
    // This must come before the general letter case, or e would be looked up among the letters,
    // where it has no entry.
    if (ch == 'e') {
      ++pos_;
      out = std::numbers::e;
      return true;
    }
    if (ch >= 'a' && ch <= 'z') {
      ++pos_;
      return letter(ch, out);
    }
    // Tested before the function names because D is a capital as well. Without a letter table the
    // text falls through to function(), which reads the name "D", meets a small letter instead of
    // a bracket and fails; that is how oracle_value refuses derivative operators.
    if (ch == 'D' && defined_ != nullptr && pos_ + 2 < s_.size() && s_[pos_ + 1] >= 'a' &&
        s_[pos_ + 1] <= 'z' && s_[pos_ + 2] == '(')
      return derivative(out);
    if (ch >= 'A' && ch <= 'Z') return function(out);
    return false;
  }

  // The table wins over vars_, which matters because oracle_letters gives letters such as u a
  // fixed value too. A held letter skips the table, so the value set by derivative() is the one
  // used.
  bool letter(char ch, double& out) const {
    if (defined_ != nullptr && held_.find(ch) == std::string::npos) {
      auto def = defined_->find(ch);
      if (def != defined_->end()) {
        // Ends the recursion when a letter's text leads back to the letter itself.
        if (nesting_ > kMaxNesting) return false;
        return Reader(def->second, vars_, defined_, held_, nesting_ + 1).run(out);
      }
    }
    auto it = vars_.find(ch);
    if (it == vars_.end()) return false;
    out = it->second;
    return true;
  }

  // D<letter>(E): the slope of E in the letter at the letter's value.
  bool derivative(double& out) {
    const char v = s_[pos_ + 1];
    // Steps over the D, the letter and the opening bracket, which is why the bracket count starts
    // at 1. For Dx(x^2) start is 3 and the scan ends at 7, so the length 7-1-3 = 3 leaves "x^2"
    // without its closing bracket.
    pos_ += 3;
    const std::size_t start = pos_;
    int depth = 1;
    while (pos_ < s_.size() && depth > 0) {
      if (s_[pos_] == '(') ++depth;
      if (s_[pos_] == ')') --depth;
      ++pos_;
    }
    if (depth != 0 || nesting_ > kMaxNesting) return false;
    const std::string_view inside = s_.substr(start, pos_ - 1 - start);
    double at;
    // For a substitution letter this is the value of its text at the current point, so Du(e^u) is
    // taken at u = g(x).
    if (!letter(v, at)) return false;
    std::map<char, double> moved = vars_;
    std::string held = held_;
    // Holding v makes the nested readers use the moved value instead of its text. Other letters
    // stay unheld, so in Dx(e^u) the text of u is evaluated again at each moved x and the
    // dependence on x is kept.
    if (held.find(v) == std::string::npos) held += v;
    auto value = [&](double where, double& f) {
      moved[v] = where;
      return Reader(inside, moved, defined_, held, nesting_ + 1).run(f);
    };
    auto slope = [&](double h, double& d) {
      double fp1, fm1, fp2, fm2;
      if (!value(at + h, fp1) || !value(at - h, fm1) || !value(at + 2 * h, fp2) ||
          !value(at - 2 * h, fm2))
        return false;
      // The combination cancels the h^2 error. For x^3 the two differences are 3x^2+h^2 and
      // 3x^2+4h^2, and (4*(3x^2+h^2)-(3x^2+4h^2))/3 is exactly 3x^2.
      d = (4 * (fp1 - fm1) / (2 * h) - (fp2 - fm2) / (4 * h)) / 3;
      return finite(d);
    };
    // Two step sizes must agree: where they do not (a pole, a corner, a
    // function too steep for the steps) the slope is not known.
    const double h = 1e-3 * std::max(1.0, std::fabs(at));
    double coarse;
    // The finer slope is written to out and is the one returned; the coarse one serves as a check
    // on it.
    if (!slope(h, coarse) || !slope(h / 8, out)) return false;
    return std::fabs(coarse - out) <= kSlopeAgreement * (1 + std::fabs(out));
  }

  // A second point ends the number, so "1.2.3" leaves ".3" unread and the text is refused. A
  // number too large for a double makes std::stod throw, which the public entry points catch and
  // report as false.
  bool number(double& out) {
    std::size_t start = pos_;
    bool point = false;
    while (pos_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[pos_])) || (s_[pos_] == '.' && !point))) {
      if (s_[pos_] == '.') point = true;
      ++pos_;
    }
    std::string digits(s_.substr(start, pos_ - start));
    if (digits == ".") return false;
    out = std::stod(digits);
    return true;
  }

  bool function(double& out) {
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] >= 'A' && s_[pos_] <= 'Z') ++pos_;
    std::string name(s_.substr(start, pos_ - start));
    if (peek() != '(') return false;  // also Dx(...) and Ix[..](...): not evaluable
    ++pos_;
    double arg;
    if (!expr(arg)) return false;
    if (peek() != ')') return false;
    ++pos_;
    if (!apply(name, arg, out)) return false;
    return finite(out);
  }

  // Refuses an exact zero. A value merely close to a pole gives a very large number, which the
  // kHuge limit drops later.
  static bool reciprocal(double x, double& r) {
    if (x == 0) return false;
    r = 1 / x;
    return true;
  }

  // Domain errors not tested here, such as ARCSIN(2), come out as NaN and are caught by the finite
  // test in function(). ARCCOT is atan(1/x), so ARCCOT(-1) is -pi/4 and ARCCOT(0) is refused.
  static bool apply(const std::string& name, double x, double& out) {
    double r = 0;
    if (name == "SIN") out = std::sin(x);
    else if (name == "COS") out = std::cos(x);
    else if (name == "TAN") out = std::tan(x);
    else if (name == "SEC") { if (!reciprocal(std::cos(x), out)) return false; }
    else if (name == "COSEC") { if (!reciprocal(std::sin(x), out)) return false; }
    else if (name == "COT") { if (!reciprocal(std::tan(x), out)) return false; }
    else if (name == "SINH") out = std::sinh(x);
    else if (name == "COSH") out = std::cosh(x);
    else if (name == "TANH") out = std::tanh(x);
    else if (name == "SECH") { if (!reciprocal(std::cosh(x), out)) return false; }
    else if (name == "COSECH") { if (!reciprocal(std::sinh(x), out)) return false; }
    else if (name == "COTH") { if (!reciprocal(std::tanh(x), out)) return false; }
    else if (name == "ARCSIN") out = std::asin(x);
    else if (name == "ARCCOS") out = std::acos(x);
    else if (name == "ARCTAN") out = std::atan(x);
    else if (name == "ARCSEC") { if (!reciprocal(x, r)) return false; out = std::acos(r); }
    else if (name == "ARCCOSEC") { if (!reciprocal(x, r)) return false; out = std::asin(r); }
    else if (name == "ARCCOT") { if (!reciprocal(x, r)) return false; out = std::atan(r); }
    else if (name == "ARCSINH") out = std::asinh(x);
    else if (name == "ARCCOSH") { if (x < 1) return false; out = std::acosh(x); }
    else if (name == "ARCTANH") { if (std::fabs(x) >= 1) return false; out = std::atanh(x); }
    else if (name == "ARCSECH") { if (!reciprocal(x, r) || r < 1) return false; out = std::acosh(r); }
    else if (name == "ARCCOSECH") { if (!reciprocal(x, r)) return false; out = std::asinh(r); }
    else if (name == "ARCCOTH") { if (!reciprocal(x, r) || std::fabs(r) >= 1) return false; out = std::atanh(r); }
    else if (name == "LN") { if (x <= 0) return false; out = std::log(x); }
    else if (name == "LOG") { if (x <= 0) return false; out = std::log10(x); }
    else if (name == "ABS") out = std::fabs(x);
    else return false;
    return true;
  }

  static constexpr int kMaxNesting = 12;
  static constexpr double kSlopeAgreement = 1e-6;

  std::string_view s_;
  const std::map<char, double>& vars_;
  // Null means plain evaluation; an empty table still enables derivative operators.
  const std::map<char, std::string>* defined_;
  std::string held_;
  int nesting_;
  std::size_t pos_ = 0;
};

// Sample points, chosen away from the usual poles and domain edges; the
// extra ones are used only when too few of the first ones evaluate.
constexpr double kPoints[] = {0.37, 0.61, 0.83, 1.27, 1.9, 2.6, -0.45, -1.3, 3.3};
constexpr double kExtraPoints[] = {0.13, 0.52, 1.11, 2.16, 4.7, 7.9, 12.3,
                                   -0.21, -0.77, -2.2, -3.9, -6.1, 0.044, 0.93};
constexpr int kMinPoints = 3;
constexpr double kHuge = 1e7;

// Leaves var at x in the shared map, so a caller must set it again before relying on it, as each
// call here does.
bool value_at(std::string_view text, std::map<char, double>& vars, char var, double x,
              double& out) {
  vars[var] = x;
  return oracle_value(text, vars, out) && std::fabs(out) < kHuge;
}

// Slope of f at x: central differences at steps h and 2h, extrapolated.
bool slope_at(std::string_view f, std::map<char, double>& vars, char var, double x,
              double& out) {
  double h = 1e-4 * std::max(1.0, std::fabs(x));
  double fp1, fm1, fp2, fm2, f0;
  // The value at x itself does not enter the formula; it is read so that a point where f is
  // undefined is skipped. All five points must evaluate, which also drops points very near a
  // domain edge.
  if (!value_at(f, vars, var, x, f0) || !value_at(f, vars, var, x + h, fp1) ||
      !value_at(f, vars, var, x - h, fm1) || !value_at(f, vars, var, x + 2 * h, fp2) ||
      !value_at(f, vars, var, x - 2 * h, fm2))
    return false;
  double d1 = (fp1 - fm1) / (2 * h);
  double d2 = (fp2 - fm2) / (4 * h);
  out = (4 * d1 - d2) / 3;
  return std::fabs(out) < kHuge;
}

bool close(double a, double b, double tolerance) {
  // Absolute for small values and relative for large ones: with tolerance 1e-5, values near 1000
  // may differ by about 0.01.
  return std::fabs(a - b) <= tolerance * (1 + std::max(std::fabs(a), std::fabs(b)));
}

std::string format(double v) {
  std::ostringstream out;
  out.precision(12);
  out << v;
  return out.str();
}

// Compares two functions of var at the sample points; `left` is turned into
// a number by `left_at` (value or slope), `right` is evaluated directly.
template <typename LeftAt>
std::string compare_at_points(std::string_view left_text, std::string_view right_text, char var,
                              double tolerance, LeftAt left_at, const char* left_name,
                              const char* right_name) {
  std::map<char, double> vars = oracle_letters(var);
  int used = 0;
  // An empty result means either a match or a skipped point; the used counter tells the two apart.
  auto try_point = [&](double x) -> std::string {
    double left, right;
    if (!left_at(left_text, vars, var, x, left)) return "";
    if (!value_at(right_text, vars, var, x, right)) return "";
    ++used;
    if (close(left, right, tolerance)) return "";
    return std::string("at ") + var + "=" + format(x) + ": " + left_name + " of '" +
           std::string(left_text) + "' is " + format(left) + " but " + right_name + " '" +
           std::string(right_text) + "' gives " + format(right);
  };
  for (double x : kPoints) {
    std::string miss = try_point(x);
    if (!miss.empty()) return miss;
  }
  // LN(x-3) evaluates at just 3.3 among the first points; 4.7 and 7.9 then bring the count to 3,
  // and the loop stops before 12.3.
  for (double x : kExtraPoints) {
    if (used >= kMinPoints) break;
    std::string miss = try_point(x);
    if (!miss.empty()) return miss;
  }
  if (used < kMinPoints)
    return "only " + std::to_string(used) + " sample points evaluate for '" +
           std::string(left_text) + "' and '" + std::string(right_text) + "'";
  return "";
}

}  // namespace

bool oracle_value(std::string_view expr, const std::map<char, double>& vars, double& out) {
  // A step's stored expression begins with "=@"; the value is that of the rest.
  expr = without_continuation(expr);
  if (expr.empty()) return false;
  try {
    Reader reader(expr, vars);
    return reader.run(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool oracle_step_value(std::string_view expr, const std::map<char, double>& vars,
                       const std::map<char, std::string>& letters, double& out) {
  expr = without_continuation(expr);
  if (expr.empty()) return false;
  try {
    Reader reader(expr, vars, &letters);
    return reader.run(out);
  } catch (const std::exception&) {
    return false;
  }
}

std::string check_every_step(std::string_view problem, const std::vector<Step>& steps, char var,
                             double tolerance) {
  static constexpr std::string_view kSubstitution = "Let's try the substitution ";
  std::map<char, std::string> letters;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    std::string_view said = step.description;
    if (said.rfind(kSubstitution, 0) == 0) {
      said.remove_prefix(kSubstitution.size());
      // For "u|=|x*LN(x)." the first four characters and the final point are cut off, leaving
      // "x*LN(x)" as the text of u. The letter is entered before the step's own expression is
      // checked, because that expression may already contain it.
      const std::size_t eq = said.find("|=|");
      if (eq == 1 && said.size() > 4 && said.back() == '.')
        letters[said[0]] = std::string(said.substr(4, said.size() - 5));
    }
    if (step.expression.empty()) continue;
    std::map<char, double> vars = oracle_letters(var);
    for (double x : kPoints) {
      double slope, value;
      vars[var] = x;
      // The reference slope is computed with an empty letter table, so a letter of the problem
      // keeps its fixed value even if a step uses the same letter for a substitution.
      if (!oracle_step_value("D" + std::string(1, var) + "(" + std::string(problem) + ")", vars,
                             {}, slope) ||
          std::fabs(slope) >= kHuge)
        continue;
      if (!oracle_step_value(step.expression, vars, letters, value) || std::fabs(value) >= kHuge)
        continue;
      if (!close(slope, value, tolerance))
        return "step " + std::to_string(i) + " (kind " + std::to_string(step.kind) + ", \"" +
               step.description + "\") at " + var + "=" + format(x) + ": the derivative of '" +
               std::string(problem) + "' is " + format(slope) + " but '" + step.expression +
               "' is " + format(value);
    }
  }
  return "";
}

::testing::AssertionResult EveryStepKeepsTheValue(std::string_view problem,
                                                  const std::vector<Step>& steps, char var,
                                                  double tolerance) {
  std::string miss = check_every_step(problem, steps, var, tolerance);
  if (miss.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << miss;
}

std::map<char, double> oracle_letters(char var) {
  std::map<char, double> vars{{'a', 1.3}, {'b', 0.7}, {'c', 2.1}, {'d', 1.7}};
  // The range begins after e, which the reader treats as a constant. The values are positive,
  // running from 0.45 for f to 1.85 for z, so a logarithm of such a letter is defined.
  for (char ch = 'f'; ch <= 'z'; ++ch)
    if (ch != var) vars[ch] = 0.45 + 0.07 * (ch - 'f');
  return vars;
}

std::string check_derivative(std::string_view problem, std::string_view derivative, char var,
                             double tolerance) {
  return compare_at_points(problem, derivative, var, tolerance, slope_at, "slope",
                           "derivative");
}

::testing::AssertionResult DerivativeMatches(std::string_view problem, std::string_view derivative,
                                             char var, double tolerance) {
  std::string miss = check_derivative(problem, derivative, var, tolerance);
  if (miss.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << miss;
}

std::string check_same_value(std::string_view before, std::string_view after, char var,
                             double tolerance) {
  // Points where one side fails to evaluate are skipped, so LN(x^2) and 2*LN(x) compare equal on
  // the strength of the positive points.
  return compare_at_points(before, after, var, tolerance, value_at, "value", "rewritten");
}

::testing::AssertionResult SameValue(std::string_view before, std::string_view after, char var,
                                     double tolerance) {
  std::string miss = check_same_value(before, after, var, tolerance);
  if (miss.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << miss;
}

}  // namespace tangra::test
