// Variable base and variable power: D(f^g) through f^g = e^(g*LN(f)).
//
// Sections:
//   recognising f^g - variable_power_parts
//   the two rewrites - to a power of e and back
//   the rule         - variable_power_rule
#include "solver/variable_power.h"

#include "core/expression_text.h"
#include "record/steps.h"
#include "solver/chain_rule.h"
#include "solver/differentiate.h"

namespace tangra {

namespace {

std::string normalised(Context& cx, std::string text) {
  normalise(cx, text);
  return text;
}

bool holds_letter(std::string_view text, std::string_view letter) {
  return !letter.empty() && text.find(letter) != std::string_view::npos;
}

// Whether no variable letter other than variable stands in text: with a
// substitution letter open (D<u>(...) inside the chain rule) the other
// letters depend on u, and f^g is no plain power of u.
bool only_variable(const Context& cx, std::string_view text, std::string_view variable) {
  for (char c : cx.variables)
    if (variable.find(c) == std::string_view::npos && text.find(c) != std::string_view::npos)
      return false;
  return true;
}

}  // namespace

// ---- recognising f^g ---------------------------------------------------------------

bool variable_power_parts(Context& cx, std::string_view operand, std::string_view variable,
                          VariablePower& parts) {
  // Without a '^' power_parts gives the power 1, which holds no variable.
  if (operand.find('^') == std::string_view::npos) return false;
  std::string base, exponent;
  if (!power_parts(operand, base, exponent)) return false;
  if (!holds_letter(base, variable) || !holds_letter(exponent, variable)) return false;
  if (!only_variable(cx, operand, variable)) return false;
  strip_brackets(base);
  parts.base = base;
  parts.exponent = exponent;
  std::string g = exponent;
  strip_brackets(g);
  parts.product = normalised(cx, "(" + g + ")*LN(" + base + ")");
  parts.exponential = normalised(cx, "e^(" + parts.product + ")");
  return true;
}

// ---- the two rewrites ------------------------------------------------------------------

bool variable_power_as_exponential(Context& cx, std::string& whole, int depth,
                                   std::string& operand, std::string_view variable,
                                   const VariablePower& parts) {
  const std::string op = derivative_text(variable, operand);
  const std::string rewritten = derivative_text(variable, parts.exponential);
  if (!record_change(cx, step_kind::variable_power_as_exponential,
                     {"Both the base and the power of ", operand, " contain ", variable,
                      ", so none of the power rules fits. Write it as a power of e instead: ",
                      operand, "|=|", parts.exponential, ", which holds where ", parts.base,
                      ">0."},
                     whole, op, rewritten, depth))
    return false;
  operand = parts.exponential;
  return true;
}

bool exponential_as_variable_power(Context& cx, std::string& whole, int depth,
                                   std::string& operand, const VariablePower& parts,
                                   std::string_view power) {
  std::string neu;
  replace_all(cx, neu, parts.exponential, power, operand);
  normalise(cx, neu);
  if (neu == operand) return false;
  if (!record_change(cx, step_kind::exponential_as_variable_power,
                     {"Since ", parts.exponential, "|=|", power, ", write the answer in terms of ",
                      power, " again."},
                     whole, parts.exponential, power, depth))
    return false;
  operand = std::move(neu);
  return true;
}

// ---- the rule --------------------------------------------------------------------------

bool variable_power_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                         std::string_view variable, bool&) {
  VariablePower parts;
  if (!variable_power_parts(cx, operand, variable, parts)) return false;
  const std::string power = operand;
  const std::string op = derivative_text(variable, power);
  const std::string whole_before = whole;
  const int first = cx.record.current;
  const int d = depth + 1;

  std::string work = operand;
  bool done = variable_power_as_exponential(cx, whole, d, work, variable, parts) &&
              chain_rule(cx, whole, depth, work, parts.product, variable) &&
              exponential_as_variable_power(cx, whole, d, work, parts, power);
  // Every step lands on this operator: where the same text stands elsewhere
  // in the whole and a change went there, the rule does not fire.
  if (done) {
    normalise(cx, work);
    done = normalised(cx, whole) == with_replaced(cx, whole_before, op, work);
  }
  if (!done) {
    truncate_steps(cx, first);
    whole = whole_before;
    return false;
  }
  operand = std::move(work);
  record_step(cx, step_kind::none, {op, " is ", operand, "."}, whole, depth, true);
  return true;
}

}  // namespace tangra
