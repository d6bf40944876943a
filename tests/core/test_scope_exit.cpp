// ScopeExit and ScopedValue put state back however the scope ends, also when
// an internal error leaves it by an exception.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/scope_exit.h"

namespace tangra {
namespace {

TEST(ScopeExit, RunsAtTheEndOfTheScopeAndOnAnException) {
  int runs = 0;
  { const ScopeExit count([&runs] { ++runs; }); }
  EXPECT_EQ(runs, 1);
  try {
    const ScopeExit count([&runs] { ++runs; });
    throw std::runtime_error("left early");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
}

TEST(ScopedValue, HoldsTheValueForTheScopeThenPutsTheOldOneBack) {
  bool flag = true;
  std::string text = "kept";
  {
    const ScopedValue f(flag, false);
    const ScopedValue t(text, std::string("for now"));
    EXPECT_FALSE(flag);
    EXPECT_EQ(text, "for now");
  }
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "kept");
  try {
    const ScopedValue f(flag, false);
    throw std::runtime_error("left early");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace tangra
