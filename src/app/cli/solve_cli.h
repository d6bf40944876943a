#pragma once

namespace tangra::cli {

// The command-line solver: tangra-solve [options] EXPRESSION.
int solve_main(int argc, char** argv);

}  // namespace tangra::cli
