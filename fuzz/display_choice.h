// The display settings a fuzz target translates with, chosen by the input's
// length, so that every combination is met.
#pragma once

#include <cstddef>

#include "input/display_settings.h"

inline tangra::DisplaySettings display_choice(std::size_t size) {
  tangra::DisplaySettings display;
  display.upper_case_names = size & 1;
  display.all_function_brackets = size & 2;
  display.arc_names = size & 4;
  display.spaced_terms = size & 8;
  display.spaced_functions = size & 16;
  return display;
}
