// The checks that the Differentiate and Find commands make on a translated
// problem before solving it: refusals for Differentiate, questions for Find.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// The variable list written for a message: "x", "x and y", "x,y and z".
std::string variable_list_text(std::string_view letters);

// Differentiate: returns false after showing the refusal. On success
// variable receives the variable of differentiation ("x" when the problem
// has no variable).
bool check_differentiate_command(Context& cx, std::string_view problem, std::string& variable);

// Find: asks its questions; returns false when the user answers no.
bool check_find_command(Context& cx, std::string_view problem);

}  // namespace tangra
