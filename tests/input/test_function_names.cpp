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

}  // namespace
}  // namespace tangra
