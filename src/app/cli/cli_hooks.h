// The parts of tangra-solve that come from the input and typesetting
// subsystems: reading a typed line, the linear notation of the terminal, and
// the pictures of the solution.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"

namespace tangra::cli {

// Reads a line as a student types it into expression notation through the
// editor's confirm path. On refusal error says where and why (messages of
// the checks have been shown through the channel).
bool read_typed_problem(Context& cx, std::string_view line, std::string& expression,
                        std::string& error);

// An expression as the terminal shows it.
std::string display_linear(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display);

// Writes step-001.png onwards into dir for the steps shown at depth.
bool write_step_pictures(Context& cx, const DisplaySettings& display, const std::string& dir,
                         int depth, std::string& error);

}  // namespace tangra::cli
