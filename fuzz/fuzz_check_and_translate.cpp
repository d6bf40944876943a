// Arbitrary editor strings (at most 159 bytes) through the checks and the
// translation, and whatever is accepted back through the display conversion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "core/internal_error.h"
#include "core/limits.h"
#include "display_choice.h"
#include "input/checks.h"
#include "input/confirm.h"
#include "input/linear_notation.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(tangra::kMaxExprLen)) return 0;
  tangra::SilentChannel channel;
  tangra::Context cx(channel);
  std::string text(reinterpret_cast<const char*>(data), size);
  const tangra::DisplaySettings display = display_choice(size);
  try {
    std::string problem;
    if (tangra::confirm_editor_string(cx, text, problem)) {
      tangra::editor_form(cx, display, problem);
      tangra::to_linear(cx, display, problem);
    }
    std::string direct = text;
    tangra::check_and_translate(cx, direct);
    tangra::maths_word_form(cx, display, text);
  } catch (const tangra::InternalError&) {
    // a clean refusal
  }
  return 0;
}
