// The name search: the longest function name a text begins with, letters
// compared without case; a text that begins with no name gives -1.
#include <gtest/gtest.h>

#include "input/function_names.h"

namespace tangra {
namespace {

TEST(FunctionNames, FindsTheLongestNameAtTheStart) {
  const struct {
    std::string_view text;
    std::string_view name;  // empty: none
  } cases[] = {
      {"sin(x)", "sin"},     {"SINH(x)", "sinh"},   {"arcsinhx", "arcsinh"}, {"ArcSin x", "arcsin"},
      {"cosec x", "cosec"},  {"cosech", "cosech"},  {"lnx", "ln"},           {"LOG(x)", "log"},
      {"tanh", "tanh"},      {"cot", "cot"},        {"sec", "sec"},          {"si", ""},
      {"x*sin(x)", ""},      {"(sin x)", ""},       {"", ""},                {"e^x", ""},
      {"\xC3\xA9sin", ""},   {"2sin", ""},          {"arc", ""},             {"l", ""},
  };
  for (const auto& c : cases) {
    const int found = function_name_at(c.text);
    EXPECT_EQ(found < 0 ? std::string_view() : kFunctionNames[static_cast<std::size_t>(found)],
              c.name)
        << c.text;
  }
}

// The search by initial letter finds what trying every name in table order
// finds, for every prefix of every name in both cases and with what may
// follow a name.
TEST(FunctionNames, FindsWhatTryingEveryNameFinds) {
  const auto every_name = [](std::string_view text) {
    for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
      const std::string_view name = kFunctionNames[i];
      if (text.size() < name.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < name.size() && same; ++k) {
        char c = text[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        same = c == name[k];
      }
      if (same) return static_cast<int>(i);
    }
    return -1;
  };
  for (std::string_view name : kFunctionNames) {
    for (std::size_t n = 0; n <= name.size(); ++n) {
      for (std::string_view tail : {"", "(x)", "h", "x", "ec", "^2?"}) {
        const std::string lower = std::string(name.substr(0, n)) + std::string(tail);
        const std::string upper = upper_name(lower);
        EXPECT_EQ(function_name_at(lower), every_name(lower)) << lower;
        EXPECT_EQ(function_name_at(upper), every_name(upper)) << upper;
      }
    }
  }
}

}  // namespace
}  // namespace tangra
