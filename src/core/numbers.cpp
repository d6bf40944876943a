// Writing numbers into expressions.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/expression_text.h"

namespace tangra {

std::string num_to_str(double value) {
  if (!std::isfinite(value)) return "0";
  // A whole number below 2^53 is its digits: written to three more
  // significant digits below, it gets zeros after the point, which go again.
  if (std::fabs(value) < 0x1p53 && value == std::trunc(value)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    return std::string(digits, end);
  }
  const double magnitude = std::fabs(value);
  // k digits of the integer part (1 below 10), then three more.
  int k = 1;
  for (double whole = std::floor(magnitude); whole >= 10.0 && k < 300; whole /= 10.0) ++k;
  const int significant = k + 3;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
  // buf is d.ddd...e[+-]XX
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  int d = exponent + 1;  // digits in front of the point
  if (magnitude == 0.0) d = 1;
  std::string out;
  if (d < 0) {
    out = "." + std::string(static_cast<std::size_t>(-d), '0') + digits;
  } else if (d == 0) {
    out = "." + digits;
  } else {
    if (static_cast<int>(digits.size()) < d) digits.append(static_cast<std::size_t>(d) - digits.size(), '0');
    out = digits.substr(0, static_cast<std::size_t>(d)) + "." + digits.substr(static_cast<std::size_t>(d));
  }
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (out == ".") out = "0";
  if (!out.empty() && out.back() == '.') out.pop_back();
  if (value < 0 && out != "0") out = "-" + out;
  return out;
}

}  // namespace tangra
