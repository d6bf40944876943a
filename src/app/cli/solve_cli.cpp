#include "app/cli/solve_cli.h"

namespace tangra::cli {
int solve_main(int, char**) { return 0; }
}  // namespace tangra::cli
