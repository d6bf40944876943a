/*
 * Compares the operand's text with ABS of the variable, so for x it takes ABS(x) but not ABS(2*x),
 * and builds the quotient from that same text.
 */
#include "solver/modulus_rule.h"

#include "core/expression_text.h"
#include "record/steps.h"
#include "solver/differentiate.h"

namespace tangra {

bool modulus_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                  std::string_view variable, bool&) {
  const std::string v(variable);
  if (operand != "ABS(" + v + ")") return false;
  const std::string op = derivative_text(variable, operand);
  const std::string result = v + "/" + operand;
  if (!record_change(cx, step_kind::modulus_derivative,
                     {op, " is ", result, ", which holds wherever ", v, " is not 0."},
                     whole, op, result, depth))
    return false;
  // Reached only once the change is recorded, so a false return leaves operand as it was.
  operand = result;
  return true;
}

}  // namespace tangra
