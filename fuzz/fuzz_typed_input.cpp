// Arbitrary typed lines through the typed-input reader and then the confirm
// path of the editor, and an accepted problem back to editor notation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "display_choice.h"
#include "input/confirm.h"
#include "input/linear_notation.h"
#include "input/markup_notation.h"
#include "input/translate.h"
#include "input/typed_input.h"
#include "notation/editor_notation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader refuses a line of more than 159 characters, and a character
  // takes at most four bytes: a longer input could only be refused.
  if (size > 4 * static_cast<size_t>(tangra::kMaxExprLen)) return 0;
  tangra::SilentChannel channel;
  tangra::Context cx(channel);
  std::string line(reinterpret_cast<const char*>(data), size);
  const tangra::DisplaySettings display = display_choice(size);
  tangra::TypedOptions options;
  options.unwrap_derivative = size & 32;
  tangra::TypedReading reading;
  if (!tangra::read_typed_line(line, options, reading)) return 0;
  const std::string& editor = reading.editor;
  try {
    std::string problem;
    if (tangra::confirm_editor_string(cx, editor, problem)) {
      std::string again;
      tangra::confirm_editor_string(cx, tangra::editor_form(cx, display, problem), again);
      tangra::to_linear(cx, display, problem);
      tangra::to_markup(cx, display, problem, tangra::Markup::Latex);
      tangra::to_markup(cx, display, problem, tangra::Markup::MathMl);
    }
  } catch (const tangra::InternalError&) {
    // a clean refusal
  }
  return 0;
}
