// golden_problems: writes COUNT random one-variable problems in expression
// notation, one a line, from SEED: problems to differentiate, or with --find
// problems with derivative operators written in them. The same seed always
// writes the same lines; tools/golden/run.sh feeds them to tangra-solve.
//
//   golden_problems [--find] SEED COUNT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/problem_maker.h"

int main(int argc, char** argv) {
  bool find = false;
  int arg = 1;
  if (arg < argc && std::strcmp(argv[arg], "--find") == 0) {
    find = true;
    ++arg;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: golden_problems [--find] SEED COUNT\n");
    return 1;
  }
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[arg], nullptr, 10));
  const long count = std::strtol(argv[arg + 1], nullptr, 10);
  tangra::test::ProblemMaker maker(seed);
  for (long i = 0; i < count; ++i) {
    const std::string problem = find ? maker.make_find(2) : maker.make(2);
    std::printf("%s\n", problem.c_str());
  }
  return 0;
}
