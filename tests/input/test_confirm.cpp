// The editor's confirm path: the bracket check, the cleaning, the checks and
// the translation; a refusal leaves the stored problem as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/confirm.h"
#include "support/recording_channel.h"

namespace tangra {
namespace {

TEST(Confirm, StoresTheProblem) {
  test::RecordingChannel channel;
  Context cx(channel);
  std::string problem = "x^2";
  cx.root_display = false;
  EXPECT_TRUE(confirm_editor_string(cx, "\x80t+1#@", problem));
  EXPECT_EQ(problem, "(t+1)^(1/2)");
  EXPECT_TRUE(cx.root_display);
  EXPECT_EQ(cx.variables, "t");

  EXPECT_TRUE(confirm_editor_string(cx, "x^(%1_2!)?@", problem));
  EXPECT_EQ(problem, "x^(1/2)");
  EXPECT_FALSE(cx.root_display);

  // A new quotient left with an empty denominator keeps its numerator.
  EXPECT_TRUE(confirm_editor_string(cx, "2+%x_&!@", problem));
  EXPECT_EQ(problem, "2+x");
}

TEST(Confirm, RefusalsLeaveTheProblem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"(x+1@", "Mistake; this left bracket has no matching right bracket."},
      {"x+1)@", "Mistake; this right bracket has no matching left bracket."},
      {")(x@", "Mistake; this right bracket has no matching left bracket."},
      {"x+@", "Mistake; there is a '+' on the end."},
  };
  for (const auto& [editor, message] : cases) {
    test::RecordingChannel channel;
    Context cx(channel);
    cx.root_display = false;
    cx.variables = "x";
    std::string problem = "x^2";
    EXPECT_FALSE(confirm_editor_string(cx, editor, problem)) << editor;
    EXPECT_EQ(problem, "x^2");
    EXPECT_FALSE(cx.root_display);
    EXPECT_EQ(cx.variables, "x");
    ASSERT_EQ(channel.entries.size(), 1u) << editor;
    EXPECT_EQ(channel.entries[0].text, message);
  }
}

}  // namespace
}  // namespace tangra
