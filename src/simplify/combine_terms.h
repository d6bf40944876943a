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
// What one reading of a text tells the number rules: whether one of its sums
// holds two number terms (without, combine_number_terms has nothing to add)
// and whether its brackets match (as brackets_match tells).
struct NumberTermsLook {
  bool pair = false;
  bool brackets_match = false;
};
NumberTermsLook look_at_number_terms(std::string_view text);
// combine_number_terms on an expr whose look is known.
bool combine_number_terms_by_look(Context& cx, std::string& whole, int depth,
                                  std::string& expr, const NumberTermsLook& look);
bool add_two_numbers(Context& cx, std::string& whole, int depth, std::string& expr);

}  // namespace tangra
