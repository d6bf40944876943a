/*
 * Screens a translated problem by its symbols and by the letters in cx.variables, stopping at the
 * first refusal or the first question answered no.
 */
#include "input/command_checks.h"

#include "core/expression_text.h"

namespace tangra {

std::string variable_list_text(std::string_view letters) {
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The separator goes before each letter but the first: for "xyz", i = 1 adds "," and i = 2,
    // the last index, adds " and ".
    if (i > 0) out += i + 1 == letters.size() ? " and " : ",";
    out += letters[i];
  }
  return out;
}

bool check_differentiate_command(Context& cx, std::string_view problem, std::string& variable) {
  if (has_derivative(problem)) {
    cx.channel->show_message(
        "Using the differentiation symbol with the 'Differentiate' option is a mistake.");
    return false;
  }
  if (has_integral(problem)) {
    cx.channel->show_message(
        "Using the integral symbol with the 'Differentiate' option is a mistake.");
    return false;
  }
  // Each character of cx.variables counts as one variable, so past this test it holds at most one
  // letter.
  if (cx.variables.size() >= 2) {
    cx.channel->show_message("There can only be ONE variable. You are using " +
                             variable_list_text(cx.variables) + ".");
    return false;
  }
  // The default is stored in the context too, so cx.variables and variable agree on success; a
  // refusal leaves both untouched.
  if (cx.variables.empty()) cx.variables = "x";
  variable = cx.variables;
  return true;
}

bool check_find_command(Context& cx, std::string_view problem) {
  if (!has_derivative(problem) && !has_integral(problem) &&
      !cx.channel->ask_yes_no(
          "Usually differentiation or integral symbols are used with 'Find'. Continue anyway?"))
    return false;
  // Reached only if the first question was not needed or was answered yes; cx.variables keeps its
  // letters, and may stay empty.
  if (cx.variables.size() >= 2 &&
      !cx.channel->ask_yes_no("It is normal to use only ONE variable. You are using " +
                              variable_list_text(cx.variables) + ". Continue anyway?"))
    return false;
  return true;
}

}  // namespace tangra
