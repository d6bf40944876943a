// golden_polls: solves each problem read from standard input (one a line, in
// expression notation; blank lines and lines beginning with '#' are skipped)
// in a fresh context and writes how many times the solve polled for a stop
// request, then the problem. A change meant to keep behaviour keeps these
// counts too: a stop request is seen at a poll, so fewer or more polls would
// change when a solve the student stops is abandoned. tools/golden/run.sh
// puts this beside tangra-solve's output.
//
//   golden_polls [--find] < PROBLEMS
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "core/context.h"
#include "core/notation.h"
#include "core/user_channel.h"
#include "record/steps.h"
#include "solver/drivers.h"

namespace {

// Says nothing, answers yes, never stops, and counts the polls.
class PollCounter : public tangra::SilentChannel {
 public:
  bool stop_requested() override {
    ++polls;
    return false;
  }
  long polls = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool find = argc == 2 && std::strcmp(argv[1], "--find") == 0;
  if (argc > 2 || (argc == 2 && !find)) {
    std::fprintf(stderr, "usage: golden_polls [--find] < PROBLEMS\n");
    return 1;
  }
  PollCounter channel;
  long total = 0;
  for (std::string line; std::getline(std::cin, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto cx = std::make_unique<tangra::Context>(channel);
    cx->variables = tangra::variable_letters(line);
    if (cx->variables.empty()) cx->variables = "x";
    std::string problem = line;
    channel.polls = 0;
    if (find)
      tangra::run_find(*cx, problem);
    else
      tangra::run_differentiate(*cx, problem, std::string(1, cx->variables[0]));
    tangra::free_steps(*cx);
    std::printf("%ld %s\n", channel.polls, line.c_str());
    total += channel.polls;
  }
  std::printf("total %ld\n", total);
  return 0;
}
