// The differentiation pass and the rules of differentiation.
//
// Sections:
//   recording a rule - the shared step of every rule
//   the rules        - constants, the variable, powers, signs, sums, constant
//                      factors and divisors, the function table,
//                      exponentials, products, quotients, negative powers
//   dispatcher       - differentiate_operand: the first rule that fits
//   pass             - differentiate_pass: every operator of the part
//
// A rule differentiates one level only: D<v>(f) becomes an expression that
// may hold further operators for the parts of f, which the pass finds next.
#include "solver/differentiate.h"

#include <initializer_list>

#include "core/depth_guard.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/kept_text.h"
#include "core/text_find.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "simplify/combine_factors.h"
#include "simplify/logs.h"
#include "simplify/simplify.h"
#include "simplify/sort_order.h"
#include "solver/chain_rule.h"
#include "solver/modulus_rule.h"
#include "solver/variable_power.h"

namespace tangra {

std::string derivative_text(std::string_view variable, std::string_view operand) {
  std::string out = "D";
  out += variable;
  out += '(';
  out += operand;
  out += ')';
  return out;
}

namespace {

// Free-stack thresholds (units of the recursion budget).
constexpr int kPassGuard = 3520;
constexpr int kOperandGuard = 2880;
// A pass never needs more rounds than the record has steps; the bound only
// keeps a rule that changes nothing from looping.
constexpr int kMaxPassRounds = 4 * kMaxSteps;

std::string normalised(Context& cx, std::string text) {
  normalise(cx, text);
  return text;
}

std::string without_last(std::string_view text, char c) {
  if (!text.empty() && text.back() == c) text.remove_suffix(1);
  return std::string(text);
}

std::string without_first(std::string_view text, char c) {
  if (!text.empty() && text.front() == c) text.remove_prefix(1);
  return std::string(text);
}

// ---- recording a rule ----------------------------------------------------------------

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a and b hold the same letters in the same order. normalise tidies
// signs, ones, zeros and brackets and keeps every letter where it stands, so
// two texts whose letters differ never normalise to the same text.
bool same_letters(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && !is_letter(a[i])) ++i;
    while (j < b.size() && !is_letter(b[j])) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// The step of a rule that rewrites op into written; false, recording
// nothing, when written normalises back to op.
bool record_rule_step(Context& cx, std::string& whole, int depth, std::string_view op, int kind,
                      std::initializer_list<std::string_view> sentence,
                      const std::string& written) {
  if (same_letters(op, written) && normalised(cx, std::string(op)) == normalised(cx, written))
    return false;
  return record_change(cx, kind, sentence, whole, op, written, depth);
}

// Records the step of a rule that rewrites D<variable>(operand) into result:
// the sentence, then the change check. operand receives the result; for a
// rule that hands a leading minus of a single term outwards (neg given), the
// result goes into operand without that minus. A result that normalises back
// to the operator itself would claim a change that does not happen, so such
// a rule does not fire.
bool record_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                 std::string_view op, int kind, std::initializer_list<std::string_view> sentence,
                 std::string result, bool* neg) {
  if (!record_rule_step(cx, whole, depth, op, kind, sentence, result)) return false;
  if (neg != nullptr && !result.empty() && result[0] == '-' && single_term(result)) {
    result.erase(0, 1);
    *neg = true;
  }
  operand = std::move(result);
  return true;
}

}  // namespace

// ---- the rules ------------------------------------------------------------------------

bool constant_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool&) {
  if (has_variable(cx, operand)) return false;
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::constant_rule,
                     {"Since ", operand, " is a constant ", "D", variable, "(", operand,
                      ") is 0."},
                     "0", nullptr);
}

bool variable_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool&) {
  if (operand != variable) return false;
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::variable_rule,
                     {"D", variable, "(", operand, ")", " is 1."}, "1", nullptr);
}

bool power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                std::string_view variable, bool& neg) {
  // The base power_parts gives is the front of the operand (all of it when
  // there is no power): an operand that does not begin with the variable has
  // another base.
  if (!operand.starts_with(variable)) return false;
  std::string base, n;
  if (!power_parts(operand, base, n) || base != variable || has_variable(cx, n)) return false;
  const std::string op = derivative_text(variable, operand);
  const std::string result = normalised(cx, n + "*" + base + "^(" + n + "-1)");
  return record_rule(cx, whole, depth, operand, op, step_kind::power_rule,
                     {"D", variable, "(", operand, ") is ", result, "."}, result, &neg);
}

bool minus_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                std::string_view variable, bool& neg) {
  if (operand.empty() || operand[0] != '-' || !single_term(operand)) return false;
  const std::string op = derivative_text(variable, operand);
  const std::string result = "-" + derivative_text(variable, operand.substr(1));
  return record_rule(cx, whole, depth, operand, op, step_kind::minus_rule,
                     {"We can take the minus sign outside the ", "D", variable, "(", operand,
                      "), giving ", result, "."},
                     result, &neg);
}

bool sum_rule(Context& cx, std::string& whole, int depth, std::string& operand,
              std::string_view variable, bool&) {
  if (single_term(operand)) return false;
  std::string joined;
  int pos = 1;
  Piece term;
  while (next_piece(operand, pos, '+', term)) {
    joined += term.op + derivative_text(variable, term.text());
    check_fits(cx, joined.size(), err::differentiate_sum_too_long);
  }
  normalise(cx, joined);
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::sum_rule,
                     {in_prefix(whole, op, "W"), "e can differentiate each term separately."},
                     joined, nullptr);
}

bool constant_factor_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                          std::string_view variable, bool&) {
  ConstantParts parts;
  if (!single_term(operand) || !constant_parts(cx, operand, cx.variables, parts)) return false;
  const std::string& c = parts.multipliers;
  const std::string& d = parts.divisors;
  if ((c == "1*" || c == "1*1*") && d.empty()) return false;
  const std::string rest = derivative_text(variable, parts.variable_factors);
  std::string result = c.empty() ? "(1" + d + ")*" + rest : c + d + "*" + rest;
  normalise(cx, result);
  const std::string op = derivative_text(variable, operand);
  const std::string constant = without_last(c, '*') + (c.empty() ? without_first(d, '/') : d);
  return record_rule(cx, whole, depth, operand, op, step_kind::constant_factor_rule,
                     {"Since ", constant, " is a constant we can take it outside the ", "D",
                      variable, "(", operand, ")."},
                     result, nullptr);
}

bool constant_divisor_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg) {
  if (!single_term(operand) || operand.find('/') == std::string::npos) return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(operand, q, negative)) return false;
  std::string m = q.denominator;
  strip_brackets(m);
  ConstantParts parts;
  if (!single_term(m) || !constant_parts(cx, m, cx.variables, parts) || parts.multipliers.empty())
    return false;
  const std::string c = without_last(parts.multipliers, '*');
  // What stays under the operator: the numerator over the rest of the
  // denominator, or the numerator alone when the whole denominator is constant.
  const std::string rest_of_m = parts.variable_factors + parts.divisors;
  const std::string inside = rest_of_m.empty() ? q.numerator : q.numerator + "/(" + rest_of_m + ")";
  std::string result = "1/(" + c + ")*" + derivative_text(variable, inside);
  if (negative) result = "-" + result;
  normalise(cx, result);
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::constant_factor_rule,
                     {"Since ", c, " is a constant we can take it outside the D", variable, "(",
                      operand, ")."},
                     result, &neg);
}

namespace {

// Whether operand reads NAME(variable), the only form the function table
// has rows for.
bool of_bare_variable(std::string_view operand, std::string_view variable) {
  const std::size_t tail = variable.size() + 2;  // "(" variable ")"
  if (operand.size() <= tail || operand.back() != ')') return false;
  const std::string_view end = operand.substr(operand.size() - tail);
  return end.front() == '(' && end.substr(1, variable.size()) == variable;
}

}  // namespace

bool function_rule(Context& cx, const FunctionDerivative& row, std::string& whole, int depth,
                   std::string& operand, std::string_view variable, bool& neg) {
  if (operand.size() != row.key.size() + variable.size() + 1 ||
      operand.compare(0, row.key.size(), row.key) != 0 ||
      operand.compare(row.key.size(), variable.size(), variable) != 0 || operand.back() != ')')
    return false;
  std::string result(row.result);
  replace_all(cx, result, "%", variable);
  normalise(cx, result);
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, row.kind, {op, " is ", result, "."}, result,
                     &neg);
}

bool exp_rule(Context& cx, std::string& whole, int depth, std::string& operand,
              std::string_view variable, bool&) {
  if (operand != "e^" + std::string(variable)) return false;
  const std::string op = derivative_text(variable, operand);
  const std::string result = operand;
  return record_rule(cx, whole, depth, operand, op, step_kind::exp_rule,
                     {"D", variable, "(", operand, ")", " is simply ", result, "."}, result,
                     nullptr);
}

bool exponential_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                      std::string_view variable, bool&) {
  // The exponent is the end of the operand (or 1, which is no variable).
  if (!operand.ends_with(variable)) return false;
  std::string base, exponent;
  if (!power_parts(operand, base, exponent) || has_variable(cx, base) || exponent != variable)
    return false;
  std::string b = base;
  strip_brackets(b);
  const std::string result = base + "^" + std::string(variable) + "*LN(" + b + ")";
  const std::string given = is_number(b) ? "" : ", given that " + b + ">0";
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::exponential_rule,
                     {"D", variable, "(", operand, ")", " is ", result, given, "."}, result,
                     nullptr);
}

bool product_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                  std::string_view variable, bool&) {
  ProductParts parts;
  if (operand.empty() || operand[0] == '-' || !single_term(operand) ||
      !product_parts(operand, parts))
    return false;
  const std::string& u = parts.first;
  const std::string& v = parts.rest;
  // 1/x*F splits into 1 and /x*F, which gives back D(1/x*F) and loops; the
  // quotient rule takes it.
  if (u == "1") return false;
  std::string result =
      u + "*" + derivative_text(variable, v) + "+" + v + "*" + derivative_text(variable, u);
  normalise(cx, result);
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::product_rule,
                     {"Apply the 'product rule' to D", variable, "(", operand, ")."}, result,
                     nullptr);
}

bool quotient_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                   std::string_view variable, bool&) {
  if (!single_term(operand) || operand.find('/') == std::string::npos) return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(operand, q, negative)) return false;
  const std::string& n = q.numerator;
  const std::string& m = q.denominator;
  std::string result = "(" + m + "*" + derivative_text(variable, n) + "-" + n + "*" +
                       derivative_text(variable, m) + ")/(" + m + ")^2";
  if (negative) result = "-" + result;
  const std::string op = derivative_text(variable, operand);
  return record_rule(cx, whole, depth, operand, op, step_kind::quotient_rule,
                     {"Apply the 'quotient rule' to D", variable, "(", operand, ")."}, result,
                     nullptr);
}

bool negative_power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                         std::string_view variable) {
  // The reciprocal is the operand or the base of its power: either way its
  // '/' stands in the operand.
  if (operand.find('/') == std::string::npos || !has_variable(cx, operand)) return false;
  std::string p, k;
  if (!power_parts(operand, p, k)) {
    p = operand;
    k = "1";
  }
  strip_brackets(p);
  if (!single_term(p) || p.find('/') == std::string::npos) return false;
  QuotientParts q;
  bool negative = false;
  if (!quotient_parts(p, q, negative) || q.numerator != "1" || !has_variable(cx, q.denominator))
    return false;
  std::string b, e;
  if (!power_parts(q.denominator, b, e)) return false;
  // A negative reciprocal raised to a power keeps its minus inside the power:
  // (-1/x)^2 is x^(-2), not -x^(-2).
  std::string result;
  if (negative && k != "1")
    result = "((-(" + b + ")^(-" + e + "))^" + k + ")";
  else
    result = std::string(negative ? "-" : "") + "(((" + b + ")^(-" + e + "))^" + k + ")";
  normalise(cx, result);
  const std::string op = derivative_text(variable, operand);
  const std::string rewritten = derivative_text(variable, result);
  // A rewrite rule: the operator stays, and the operand becomes the power.
  if (!record_rule_step(cx, whole, depth, op, step_kind::negative_power_rule,
                        {"By changing the sign of the power of ", q.denominator, " we can rewrite ",
                         op, " as ", rewritten, "."},
                        rewritten))
    return false;
  operand = result;
  return true;
}

// ---- dispatcher ------------------------------------------------------------------------

namespace {

using Rule = bool (*)(Context&, std::string&, int, std::string&, std::string_view, bool&);

bool power_chain(Context& cx, std::string& whole, int depth, std::string& operand,
                 std::string_view variable, bool&) {
  return power_chain_rule(cx, whole, depth, operand, variable);
}

// The rules tried before the function table, and after it, in order.
constexpr Rule kRulesBeforeTable[] = {constant_rule, variable_rule,       power_rule,
                                      minus_rule,    sum_rule,            constant_factor_rule};
constexpr Rule kRulesAfterTable[] = {modulus_rule, exp_rule,     exponential_rule, variable_power_rule,
                                     power_chain,  product_rule, quotient_rule};

bool first_rule_that_fires(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg) {
  for (Rule rule : kRulesBeforeTable)
    if (rule(cx, whole, depth, operand, variable, neg)) return true;
  if (of_bare_variable(operand, variable))
    for (const FunctionDerivative& row : kFunctionDerivatives)
      if (function_rule(cx, row, whole, depth, operand, variable, neg)) return true;
  for (Rule rule : kRulesAfterTable)
    if (rule(cx, whole, depth, operand, variable, neg)) return true;
  return false;
}

// Runs a rewrite that prepares the operand of D<variable>(operand) and
// records its steps against the whole by the text it rewrites. When that
// text also stands earlier in the whole, outside the operator, the change
// lands there instead and the whole no longer shows the operand that is
// being worked out; such a rewrite is taken back (the operand is then
// differentiated as it stood).
template <typename Rewrite>
bool prepare_operand(Context& cx, std::string& whole, std::string& operand,
                     std::string_view variable, Rewrite rewrite) {
  const KeptText whole_before(whole);
  const KeptText operand_before(operand);
  const int first = cx.record.current;
  if (!rewrite()) return false;
  // Most rewrites find nothing to do: the operator as it stood is only
  // written out for one that did.
  const std::string op_before = normalised(cx, derivative_text(variable, operand_before));
  std::string expected;
  substitute_once(cx, 1, expected, op_before, "(" + derivative_text(variable, operand) + ")",
                  whole_before);
  normalise(cx, expected);
  if (normalised(cx, whole) == expected) return true;
  truncate_steps(cx, first);
  whole = whole_before.view();
  operand = operand_before.view();
  return false;
}

// The log rules rewrite applications of LN and LOG, and nothing else.
bool holds_logarithm(std::string_view text) {
  return find_text(text, "LN(") != std::string_view::npos ||
         find_text(text, "LOG(") != std::string_view::npos;
}

}  // namespace

bool differentiate_operand(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg) {
  neg = false;
  DepthGuard guard(cx, kOperandGuard);
  if (!guard.ok()) return false;
  const KeptText operand_before(operand);
  const KeptText whole_before(whole);
  const int first = cx.record.current;

  if (holds_logarithm(operand))
    prepare_operand(cx, whole, operand, variable,
                    [&] { return log_rules(cx, whole, depth, operand); });
  bool fired = constant_divisor_rule(cx, whole, depth, operand, variable, neg);
  if (!fired) {
    negative_power_rule(cx, whole, depth, operand, variable);
    prepare_operand(cx, whole, operand, variable, [&] {
      if (!power_of_power(cx, whole, depth, operand)) return false;
      clean_up(cx, whole, depth, operand);
      return true;
    });
    fired = first_rule_that_fires(cx, whole, depth, operand, variable, neg);
  }
  if (fired) {
    normalise(cx, operand);
    return true;
  }
  truncate_steps(cx, first);
  operand = operand_before.view();
  whole = whole_before.view();
  neg = false;
  return false;
}

// ---- pass ------------------------------------------------------------------------------

namespace {

// Replaces the operator text old in part by replacement and normalises;
// false when the text could not be replaced.
bool splice(Context& cx, std::string& part, const std::string& old, const std::string& replacement) {
  std::string out;
  substitute_once(cx, 1, out, old, replacement, part);
  normalise(cx, out);
  if (out == part) return false;
  part = std::move(out);
  return true;
}

// The arithmetic and the order of factors after each operator worked out.
void tidy_part(Context& cx, std::string& whole, int depth, std::string& part) {
  clean_up(cx, whole, depth, part);
  sort_usual_order(cx, whole, depth, part);
}

}  // namespace

bool differentiate_pass(Context& cx, std::string& whole, int depth, std::string& part,
                        std::string_view variable, bool& sign) {
  sign = false;
  DepthGuard guard(cx, kPassGuard);
  if (!guard.ok()) return false;
  if (!has_derivative(part)) return false;
  const std::string pattern = "D" + std::string(variable) + "(";
  bool worked_out = false;
  int from = 1;
  // One hit for the whole pass: its piece keeps its storage from round to round.
  PieceHit hit;
  for (int round = 0; round < kMaxPassRounds; ++round) {
    find_piece(cx, part, pattern, kBracketInside, from, hit);
    if (hit.hit == 0) break;
    const std::string old = derivative_text(variable, hit.piece);
    std::string operand = hit.piece;
    std::string replacement;
    bool neg = false;
    if (differentiate_operand(cx, whole, depth, operand, variable, neg)) {
      replacement = (neg ? "(-" : "(") + operand + ")";
      worked_out = true;
    } else if (negative_power_rule(cx, whole, depth, operand, variable)) {
      replacement = derivative_text(variable, operand);
    } else if (prepare_operand(cx, whole, operand, variable, [&] {
                 if (!power_of_power(cx, whole, depth, operand)) return false;
                 simplify(cx, whole, depth, operand);
                 return true;
               })) {
      replacement = derivative_text(variable, operand);
    }
    if (!replacement.empty()) {
      if (splice(cx, part, old, replacement)) {
        if (neg && !part.empty() && part[0] == '-' && single_term(part)) {
          part.erase(0, 1);
          sign = !sign;
        }
        tidy_part(cx, whole, depth, part);
        from = 1;
      } else {
        from = hit.hit;
      }
      continue;
    }
    if (chain_search(cx, whole, depth, operand, variable) &&
        splice(cx, part, old, "(" + operand + ")")) {
      tidy_part(cx, whole, depth, part);
      worked_out = true;
      from = 1;
      continue;
    }
    // Nothing fits this operator: look for one nested inside its operand.
    from = hit.hit;
  }
  if (worked_out) normalise(cx, part);
  // The caller reads the result as "-" + part: a part that has become a sum
  // since its minus went into sign needs its brackets for that.
  if (sign && !single_term(part)) bracket_wrap(part);
  return worked_out && find_plain(part, pattern) == 0;
}

}  // namespace tangra
