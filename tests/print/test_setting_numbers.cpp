// Numbers of the printer forms' settings: the longest decimal number at the
// start of the text, 0 when there is none or a float cannot hold it.
#include <gtest/gtest.h>

#include <cmath>

#include "print/printer_settings.h"

namespace tangra::print {
namespace {

TEST(SettingNumbers, LongestDecimalAtTheStart) {
  struct Row {
    const char* text;
    float expected;
  };
  const Row rows[] = {
      {"1.5", 1.5f},     {" +2", 2.0f},      {"\t4.25in", 4.25f}, {"-0.25", -0.25f},  {".5", 0.5f},
      {"5.", 5.0f},      {"3x", 3.0f},       {"1e", 1.0f},        {"1E3", 1000.0f},   {"2e-2", 0.02f},
      {"1e+", 1.0f},     {"1.2.3", 1.2f},    {"00012", 12.0f},    {"0x10", 0.0f},     {"", 0.0f},
      {"   ", 0.0f},     {"abc", 0.0f},      {"+ 2", 0.0f},       {"--1", 0.0f},      {"+-1", -1.0f},
      {"-", 0.0f},       {"-.", 0.0f},       {"inf", 0.0f},       {"nan", 0.0f},      {"1e50", 0.0f},
      {"1e-50", 0.0f},   {"-1e-50", 0.0f},   {"1e-45", 1.4e-45f},  // a float's smallest step is kept
  };
  for (const Row& r : rows) {
    const float got = read_setting_number(r.text);
    EXPECT_EQ(got, r.expected) << "'" << r.text << "'";
    EXPECT_FALSE(std::signbit(got) && got == 0.0f) << "'" << r.text << "'";
  }
}

}  // namespace
}  // namespace tangra::print
