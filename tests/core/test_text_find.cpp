// find_text gives the answer of std::string_view::find for every start,
// whatever the pattern's length and wherever it stands (or half stands) in
// the text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text_find.h"

namespace tangra {
namespace {

TEST(TextFind, AnswersAsTheLibrarySearchFromEveryStart) {
  const std::string_view texts[] = {
      "", "x", "-(", "--(", "x-(x-1)-(2", "(-1)^x*(-1)^", "(-1)", "^^^^2", "abcab", "ab",
  };
  const std::string_view patterns[] = {
      "", "-", "(", "-(", "(-1)^", "(-1)", "^2", "^^", "ab", "abc", "cab", "x-(x-1)-(2+",
  };
  for (std::string_view text : texts) {
    for (std::string_view pattern : patterns) {
      for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        EXPECT_EQ(find_text(text, pattern, from), text.find(pattern, from))
            << "text " << text << " pattern " << pattern << " from " << from;
      }
    }
  }
  // A view with no data at all.
  EXPECT_EQ(find_text(std::string_view(), "-("), std::string_view::npos);
  EXPECT_EQ(find_text(std::string_view(), ""), 0u);
}

}  // namespace
}  // namespace tangra
