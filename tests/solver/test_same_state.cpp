// Every solve starts from the same state: a problem solved alone, first in a
// run, after any other problems or twice in a row gets a byte-identical
// record and the same messages. One context serves a whole run here, as it
// does in the programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/notation.h"
#include "record/steps.h"
#include "solver/drivers.h"
#include "support/oracle.h"
#include "support/problem_maker.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

// Everything a user sees of one solve, as one text: outcome, every step
// with all its fields, every message with its answer.
struct Seen {
  std::string text;
  SolveOutcome outcome;
  std::string result;
};

// One run of a program: one channel and one context for every problem,
// each problem set up the way tangra-solve --raw sets it up.
class SolvingRun {
 public:
  Seen solve(const std::string& problem, bool find) {
    channel_.entries.clear();
    free_steps(cx_);
    cx_.variables = variable_letters(problem);
    if (!find && cx_.variables.empty()) cx_.variables = "x";
    cx_.root_display = true;
    std::string p = problem;
    std::ostringstream out;
    try {
      normalise(cx_, p);
    } catch (const InternalError& e) {
      out << "refused: " << e.message() << "\n";
    }
    Seen seen;
    seen.outcome = find ? run_find(cx_, p) : run_differentiate(cx_, p, cx_.variables.substr(0, 1));
    out << "status " << static_cast<int>(seen.outcome.status) << " error "
        << seen.outcome.error_number << (seen.outcome.stopped ? " stopped" : "") << "\n";
    for (int i = 0; i <= cx_.record.current; ++i) {
      const Step& s = cx_.record.at(i);
      out << i << ": depth " << s.depth << " kind " << s.kind << " roots " << s.root_display
          << " | " << s.description << " | " << s.expression << "\n";
    }
    if (cx_.record.current >= 0) {
      seen.result = cx_.record.at(cx_.record.current).expression;
      if (seen.result.rfind("=@", 0) == 0) seen.result.erase(0, 2);
    }
    for (const auto& m : channel_.entries)
      out << "message: " << m.text << (m.question ? (m.answer ? " yes" : " no") : "") << "\n";
    free_steps(cx_);
    seen.text = out.str();
    return seen;
  }

 private:
  test::RecordingChannel channel_;
  Context cx_{channel_};
};

Seen solve_alone(const std::string& problem, bool find) { return SolvingRun().solve(problem, find); }

std::vector<std::string> problems_of(const std::string& file) {
  std::ifstream in(std::string(TANGRA_TEST_DATA) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// The orders in which a run meets the problems of a file.
enum class Order { Forwards, Backwards, EachTwice };

std::vector<std::size_t> visits(std::size_t n, Order order) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (order == Order::Backwards) {
      out.push_back(n - 1 - i);
    } else {
      out.push_back(i);
      if (order == Order::EachTwice) out.push_back(i);
    }
  }
  return out;
}

TEST(SameState, ProblemFilesGiveTheSameRecordsAloneAndInOneRun) {
  struct Case {
    const char* file;
    bool find;
  } cases[] = {{"problems.txt", false},
               {"problems.txt", true},
               {"complete_problems.txt", false},
               {"complete_problems.txt", true}};
  for (const Case& c : cases) {
    const std::vector<std::string> problems = problems_of(c.file);
    ASSERT_FALSE(problems.empty()) << c.file;
    std::vector<std::string> alone;
    for (const auto& p : problems) alone.push_back(solve_alone(p, c.find).text);
    for (Order order : {Order::Forwards, Order::Backwards, Order::EachTwice}) {
      SolvingRun run;
      int differ = 0;
      for (std::size_t i : visits(problems.size(), order)) {
        const Seen seen = run.solve(problems[i], c.find);
        if (seen.text == alone[i]) continue;
        if (++differ > 3) break;
        ADD_FAILURE() << c.file << (c.find ? " find" : "") << ", order " << static_cast<int>(order)
                      << ": " << problems[i] << "\nalone:\n"
                      << alone[i] << "in the run:\n"
                      << seen.text;
      }
    }
  }
}

// The sequences in which the answer used to depend on the problem before.
TEST(SameState, ProblemsThatOnceDependedOnTheOneBefore) {
  struct Case {
    std::vector<std::string> problems;
    bool find;
  } cases[] = {
      {{"(x^2)^(1/2)*x^2", "(x^2)^(1/2)*x^2"}, false},
      {{"2*3+x/(x+1)/x", "2*3+x/(x+1)/x", "2*3+x/(x+1)/x"}, true},
      {{"LN(LN(x)/(2*x/x^3))", "LN(LN(x)/(2*x/x^3))"}, false},
      {{"(x^3*3*x*x^2)^(1/2)*x", "(x^3*3*x*x^2)^(1/2)*x"}, false},
      {{"TAN(COS(x^3))^(1/2)*x^3", "TAN(COS(x^3))^(1/2)*x^3"}, false},
      {{"x/0", "x/0/a"}, false},
      {{"x/0/a", "x/0", "x/0/a"}, false},
  };
  for (const Case& c : cases) {
    SolvingRun run;
    for (const std::string& p : c.problems) {
      const Seen alone = solve_alone(p, c.find);
      const Seen seen = run.solve(p, c.find);
      EXPECT_EQ(seen.text, alone.text) << p;
      if (seen.outcome.status != SolveStatus::Solved) continue;
      if (c.find) {
        EXPECT_TRUE(test::SameValue(p, seen.result)) << p;
        continue;
      }
      // x/0 has no value anywhere, so the oracle has nothing to compare.
      const std::string mismatch = test::check_derivative(p, seen.result);
      if (mismatch.rfind("only ", 0) != 0) {
        EXPECT_EQ(mismatch, "") << p;
      }
    }
  }
}

// The root display flag is the problem's, as it was entered: a solve gives
// it back as it found it, also one that ends without an answer or is
// abandoned half-way (which once left the next problem without root signs).
TEST(SameState, ASolveGivesBackTheRootDisplayFlag) {
  struct Case {
    const char* problem;
    bool find;
  } cases[] = {{"8^b*x^x", false}, {"8^b*x^x", true}, {"x^(1/2)", false},
               {"((x^2+1)/(2*x))^(-1)", false}, {"Dx(x^(1/2))", true}};
  for (const Case& c : cases) {
    for (bool flag : {true, false}) {
      test::RecordingChannel channel;
      Context cx(channel);
      cx.variables = variable_letters(c.problem);
      if (!c.find && cx.variables.empty()) cx.variables = "x";
      cx.root_display = flag;
      std::string p = c.problem;
      if (c.find) {
        run_find(cx, p);
      } else {
        run_differentiate(cx, p, cx.variables.substr(0, 1));
      }
      EXPECT_EQ(cx.root_display, flag) << c.problem;
      free_steps(cx);
    }
  }
}

// Random problems, each solved twice in a row in one run: both solves give
// the same record as the problem solved alone, and no solve is abandoned by
// a disagreement between the whole and its part (Error 32). COUNT sets the
// number of problems to differentiate; a quarter as many go to Find.
TEST(SameState, RandomProblemsSolvedTwiceInARow) {
  const char* count_env = std::getenv("COUNT");
  const int count = count_env ? std::atoi(count_env) : 10000;
  test::ProblemMaker maker(23u);
  SolvingRun run;
  int differ = 0;
  for (int i = 0; i < count + count / 4 && differ <= 3; ++i) {
    const bool find = i >= count;
    const std::string problem = find ? maker.make_find(2) : maker.make(2);
    if (!validate_expression(problem).empty()) continue;
    const Seen alone = solve_alone(problem, find);
    EXPECT_NE(alone.outcome.error_number, 32) << problem << "\n" << alone.text;
    for (int twice = 0; twice < 2; ++twice) {
      const Seen seen = run.solve(problem, find);
      if (seen.text == alone.text) continue;
      ++differ;
      ADD_FAILURE() << problem << (find ? " (Find," : " (") << " solve " << twice + 1
                    << " in the run)\nalone:\n"
                    << alone.text << "in the run:\n"
                    << seen.text;
    }
  }
}

}  // namespace
}  // namespace tangra
