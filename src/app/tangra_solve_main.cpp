/*
 * Hands the command line to solve_main and returns its exit code.
 */
#include "app/cli/solve_cli.h"

int main(int argc, char** argv) { return tangra::cli::solve_main(argc, argv); }
