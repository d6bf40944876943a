// Tidy up: the last pass of every solve, bringing the answer into the form a
// teacher writes.
#pragma once

#include <string>

#include "core/context.h"

namespace tangra {

bool tidy_up(Context& cx, std::string& whole, int depth, std::string& part);

}  // namespace tangra
