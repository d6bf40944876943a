// The differentiation pass: works out derivative operators Dv(...) one rule
// at a time, each rule recording its step.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Works out every D<variable>( operator in part; true if all are gone and at
// least one was worked out. sign is set when the result must be read with a
// minus in front.
bool differentiate_pass(Context& cx, std::string& whole, int depth, std::string& part,
                        std::string_view variable, bool& sign);

// Applies the first rule that fits to D<variable>(operand). On success
// operand holds the derivative (without its leading minus when neg is set).
bool differentiate_operand(Context& cx, std::string& whole, int depth, std::string& operand,
                           std::string_view variable, bool& neg);

}  // namespace tangra
