// Expressions for other programs: LaTeX for teachers' documents and MathML
// for web pages, built from the same display conversion as the terminal's
// linear notation (lower-case names, the brackets the display keeps, roots
// as roots while the root display flag is set).
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"

namespace tangra {

enum class Markup { Latex, MathMl };

// An expression (expression notation) as LaTeX maths (without $ signs) or as
// the content of a MathML <math> element.
std::string to_markup(Context& cx, const DisplaySettings& display, std::string_view expr,
                      Markup kind);

// The same from the expression's terminal editor form (terminal_editor_form).
std::string markup_of_editor_form(std::string_view form, Markup kind);

}  // namespace tangra
