// KeptText gives back the text it was given, whether the text fits its own
// buffer or is longer, after copies and after being given another text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/kept_text.h"
#include "core/limits.h"

namespace tangra {
namespace {

TEST(KeptText, GivesBackTheTextItKeptInPlaceOrNot) {
  const std::size_t fits = static_cast<std::size_t>(kMaxExprLen) + 1;
  const std::string texts[] = {
      "", "x", "(x+1)^2*SIN(x)", std::string(fits - 1, 'a'), std::string(fits, 'b'),
      std::string(fits + 1, 'c'), std::string(3 * fits, 'd'),
  };
  for (const std::string& text : texts) {
    const KeptText kept(text);
    EXPECT_EQ(kept.view(), text);
    EXPECT_EQ(kept.size(), text.size());
    EXPECT_TRUE(kept == text);
    EXPECT_FALSE(kept == text + "+1");
    const KeptText copy = kept;
    EXPECT_EQ(copy.view(), text);
    // Given every other text in turn (longer, shorter, in place or not),
    // it holds the last one alone.
    for (const std::string& other : texts) {
      KeptText again = copy;
      again = KeptText(other);
      EXPECT_EQ(again.view(), other);
      again.assign(text);
      EXPECT_EQ(again.view(), text);
      std::string put_back = "something else";
      put_back = again;
      EXPECT_EQ(put_back, text);
    }
  }
}

}  // namespace
}  // namespace tangra
