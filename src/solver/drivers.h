// Problem set-up and the solve drivers of the Differentiate and Find
// commands.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// Set-up and solve for Differentiate: records step 0 and runs the passes.
// problem is the translated expression; variable a one-letter string.
// Returns true if anything was done. Abandoning (InternalError,
// StopRequest) propagates to the caller's return point.
bool differentiate_problem(Context& cx, std::string& problem, std::string_view variable);
// Set-up and solve for Find.
bool find_problem(Context& cx, std::string& problem);

bool differentiate_driver(Context& cx, std::string& problem, std::string_view variable);
bool find_driver(Context& cx, std::string& problem);
// The Differentiate pass of the Find driver.
bool find_derivatives(Context& cx, std::string& whole, int depth, std::string& part,
                      std::string_view variable, bool& sign);

// How a solve ended, for the front ends.
enum class SolveStatus { Solved, Unsolved, Abandoned };

struct SolveOutcome {
  SolveStatus status = SolveStatus::Solved;
  int error_number = 0;     // the internal error that abandoned it, if any
  bool stopped = false;     // abandoned by the user's stop request
};

// How a solve that ran to its end came out: Unsolved when it ends with a
// "Sorry, can't find " step, holds an "Unable to find " step, or ends with
// an expression that still holds a derivative operator; else Solved.
SolveStatus finished_status(const SolutionRecord& record);

// The command's return point: runs differentiate_problem or find_problem,
// catches an abandoned solve and clears the solving flag. The record holds
// the steps of a finished solve (freed by the caller with free_steps).
SolveOutcome run_differentiate(Context& cx, std::string& problem, std::string_view variable);
SolveOutcome run_find(Context& cx, std::string& problem);

}  // namespace tangra
