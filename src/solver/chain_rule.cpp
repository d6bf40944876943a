// The chain rule the way it is taught: pick an inner expression g, let a new
// letter u stand for it, write the derivative as the derivative with respect
// to u times the derivative of g, work out the one with respect to u by the
// ordinary rules, and put g back for u. When the derivative with respect to
// u cannot be worked out, a step says so and the expression returns to what
// it was before the substitution.
//
// Sections:
//   letters   - pick_letter, substitute_letter, back_substitute
//   the rule  - chain_rule
//   callers   - power_chain_rule, chain_search
#include "solver/chain_rule.h"

#include <initializer_list>

#include "core/expression_text.h"
#include "core/kept_text.h"
#include "record/steps.h"
#include "simplify/clean_up.h"
#include "solver/differentiate.h"

namespace tangra {

// The whole expected when the operator text op (which stands once in
// whole_before) has been replaced by result.
std::string with_replaced(Context& cx, std::string_view whole_before, std::string_view op,
                          std::string_view result) {
  std::string expected;
  substitute_once(cx, 1, expected, op, "(" + std::string(result) + ")", whole_before);
  normalise(cx, expected);
  return expected;
}

namespace {

constexpr int kFactorContaining = kFactorBounds | kTermBounds;  // find_piece: the factor around the hit

void remove_letter(std::string& letters, char letter) {
  const std::size_t at = letters.find(letter);
  if (at != std::string::npos) letters.erase(at, 1);
}

// The clean-up of the derivative with respect to u records its steps by the
// text it rewrites. Where that text also stands earlier in the whole, the
// change would land there; such a clean-up is taken back, the derivative
// stays as its rule gave it (u_op is the operator D<u>(...) the rule worked
// out, which stood once in u_whole).
void clean_up_derivative(Context& cx, std::string& whole, int depth, std::string& derivative,
                         bool neg, std::string_view u_whole, std::string_view u_op) {
  const KeptText whole_before(whole);
  const KeptText derivative_before(derivative);
  const int first = cx.record.current;
  if (!clean_up(cx, whole, depth, derivative)) return;
  std::string now = whole;
  normalise(cx, now);
  if (now == with_replaced(cx, u_whole, u_op, (neg ? "-" : "") + derivative)) return;
  truncate_steps(cx, first);
  whole = whole_before;
  derivative = derivative_before;
}

}  // namespace

// ---- letters ------------------------------------------------------------------------

bool pick_letter(const Context& cx, char& letter) {
  for (char c : kSubstitutionLetters) {
    if (cx.variables.find(c) == std::string::npos &&
        cx.function_letters.find(c) == std::string::npos) {
      letter = c;
      return true;
    }
  }
  return false;
}

bool substitute_letter(Context& cx, std::string& whole, int depth, char& letter,
                       std::string_view inner, std::string& operand) {
  if (!pick_letter(cx, letter)) return false;
  const std::string u(1, letter);
  std::string neu;
  // An inner expression that is nowhere a whole operand cannot be replaced:
  // there is nothing to substitute.
  if (!substitute(cx, neu, inner, u, operand)) return false;
  normalise(cx, neu);
  if (neu == operand) return false;
  cx.substitution_memory = std::string(inner);
  record_every_change(cx, step_kind::none, {"Let's try the substitution ", u, "|=|", inner, "."},
                      whole, operand, neu, depth);
  cx.variables += letter;
  operand = std::move(neu);
  return true;
}

bool back_substitute(Context& cx, std::string& whole, int depth, char letter,
                     std::string_view inner, std::string& operand) {
  const std::string u(1, letter);
  if (operand.find(letter) == std::string::npos) {
    if (whole.find(letter) == std::string::npos) remove_letter(cx.variables, letter);
    return false;
  }
  std::string neu;
  replace_all(cx, neu, u, "(" + std::string(inner) + ")", operand);
  record_every_change(cx, step_kind::none,
                      {"Earlier we made the substitution ", u, "|=|", inner, ".  Now substitute ",
                       inner, " back for ", u, "."},
                      whole, u, inner, depth);
  remove_letter(cx.variables, letter);
  normalise(cx, neu);
  operand = std::move(neu);
  return true;
}

// ---- the rule ------------------------------------------------------------------------

bool chain_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                std::string_view inner, std::string_view variable) {
  // A single letter or digit is no inner expression, and a constant one
  // (the exponent of x^10) would stand a letter in for a number.
  if (inner.size() <= 1 || !has_variable(cx, inner)) return false;
  const int d = depth + 1;
  const KeptText operand_before(operand);
  const KeptText whole_before(whole);
  const std::string variables_before = cx.variables;
  const std::string inside(inner);  // inner may point into operand

  std::string sub_whole = whole;
  std::string sub_operand = operand;
  char letter = 0;
  if (!substitute_letter(cx, sub_whole, d, letter, inside, sub_operand)) {
    cx.variables = variables_before;
    return false;
  }
  const std::string u(1, letter);
  std::string s = "D" + u + "(" + sub_operand + ")*" + derivative_text(variable, inside);
  drop_brackets(cx, s);
  const std::string t = derivative_text(variable, sub_operand);
  record_change(cx, step_kind::chain_rule,
                {"Using the chain rule we can say ", t, "|=|D", u, "(", sub_operand, ")*D",
                 variable, "(", u, "). Thus ", t, "|=|", s, "."},
                sub_whole, t, s, d);

  // The derivative with respect to u must be finished by its one rule: a
  // result that still holds D<u>( would be put back as nonsense.
  const int before_rule = cx.record.current;
  const std::string u_operand = sub_operand;
  const std::string u_whole = sub_whole;
  bool neg = false;
  bool done = differentiate_operand(cx, sub_whole, d, sub_operand, u, neg);
  if (done && find_plain(sub_operand, "D" + u + "(") != 0) {
    truncate_steps(cx, before_rule);
    sub_operand = u_operand;
    sub_whole = u_whole;
    done = false;
  }

  if (done) {
    whole = sub_whole;
    clean_up_derivative(cx, whole, d, sub_operand, neg, u_whole, derivative_text(u, u_operand));
    if (neg) sub_operand = "-" + sub_operand;
    back_substitute(cx, whole, d, letter, inside, sub_operand);
    operand = sub_operand + "*" + derivative_text(variable, inside);
  } else {
    whole = whole_before;
    operand = operand_before;
    record_step(
        cx, step_kind::abandon_substitution,
        {"This substitution was probably a mistake, as we still have ", " D", u, "(", sub_operand,
         ") to try and solve.  Let's forget it and return to where", " we were before."},
        whole, d, false);
  }
  cx.variables = variables_before;
  return done;
}

// ---- callers -------------------------------------------------------------------------

bool power_chain_rule(Context& cx, std::string& whole, int depth, std::string& operand,
                      std::string_view variable) {
  // Without a '^' power_parts gives the power 1.
  if (operand.find('^') == std::string::npos) return false;
  std::string base, n;
  if (!power_parts(operand, base, n) || n == "1" || has_variable(cx, n)) return false;
  const std::string before = operand;
  std::string inner = base;
  strip_brackets(inner);
  if (!chain_rule(cx, whole, depth + 1, operand, inner, variable)) return false;
  normalise(cx, operand);
  record_step(cx, step_kind::none, {derivative_text(variable, before), " is ", operand, "."}, whole, depth, true);
  return true;
}

bool chain_search(Context& cx, std::string& whole, int depth, std::string& operand,
                  std::string_view variable) {
  const std::string before = operand;
  bool done = false;
  // Exponents first: a power whose exponent is not bracketed (a bracketed
  // one is an inner expression of the bracket pass).
  // One hit for both searches: its piece keeps its storage from find to find.
  PieceHit hit;
  for (int from = 1; !done;) {
    find_piece(cx, operand, "^", kFactorContaining, from, hit);
    if (hit.hit == 0) break;
    from = hit.hit + 1;
    std::string base, exponent;
    if (!power_parts(hit.piece, base, exponent)) continue;
    std::string unbracketed = exponent;
    if (strip_brackets(unbracketed)) continue;
    done = chain_rule(cx, whole, depth, operand, exponent, variable);
  }
  // Then the inside of every bracket from left to right.
  for (int from = 1; !done;) {
    find_piece(cx, operand, "(", kBracketInside, from, hit);
    if (hit.hit == 0) break;
    from = hit.hit;
    done = chain_rule(cx, whole, depth, operand, hit.piece, variable);
  }
  if (!done) return false;
  normalise(cx, operand);
  record_step(cx, step_kind::none, {"D", variable, "(", before, ")", " is ", operand, "."}, whole, depth, true);
  return true;
}

}  // namespace tangra
