// Combining like terms and adding number terms.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// One merge of two like terms of expr (cancel, double, or common factor).
bool combine_terms(Context& cx, std::string& whole, int depth, std::string& expr);
// All number additions in expr and its brackets, one depth deeper, with the
// summary step "Combine the terms.".
bool combine_number_terms(Context& cx, std::string& whole, int depth, std::string& expr);
bool add_two_numbers(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
