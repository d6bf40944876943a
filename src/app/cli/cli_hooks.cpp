#include "app/cli/cli_hooks.h"

#include "core/scope_exit.h"
#include "input/confirm.h"
#include "input/linear_notation.h"
#include "input/translate.h"
#include "input/typed_input.h"
#include "notation/editor_notation.h"
#include "typeset/solution_picture.h"
#include "ui/font.h"

namespace tangra::cli {

bool read_typed_problem(Context& cx, std::string_view line, bool differentiate,
                        TypedProblem& problem) {
  TypedOptions options;
  options.unwrap_derivative = differentiate;
  TypedReading reading;
  const bool read = read_typed_line(line, options, reading);
  problem.notes = reading.notes;
  problem.unwrapped_variable = reading.unwrapped_variable;
  if (!read) {
    problem.error = reading.error;
    return false;
  }
  if (!confirm_editor_string(cx, reading.editor, problem.expression)) {
    problem.error = "The expression was refused.";
    return false;
  }
  return true;
}

bool read_typed_problem(Context& cx, std::string_view line, std::string& expression,
                        std::string& error) {
  TypedProblem problem;
  const bool read = read_typed_problem(cx, line, false, problem);
  if (read) expression = problem.expression;
  error = problem.error;
  return read;
}

std::string display_linear(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display) {
  const ScopedValue root(cx.root_display, root_display);
  return to_linear(cx, display, expression);
}

bool write_step_pictures(Context& cx, const DisplaySettings& display, const std::string& dir,
                         int depth, std::string& error) {
  FontTable fonts;
  const auto word_form = [&display](Context& c, std::string_view expr) {
    return maths_word_form(c, display, expr);
  };
  return write_solution_pictures(cx, fonts, dir, depth, word_form, error);
}

}  // namespace tangra::cli
