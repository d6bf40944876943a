// Printer settings: the default printer, device names and the numbers typed
// into the forms.
#include "print/printer_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "print/print_limits.h"

namespace tangra::print {

void set_default_printer(PrinterSettings& s, long number) {
  // Printer numbers are 16-bit; a number outside them matches no printer.
  const int n = number >= INT16_MIN && number <= INT16_MAX ? static_cast<int>(number) : kNoPrinter;
  s.default_printer = n;
  s.chosen_printer = n;
}

std::string device_name(int output_device) {
  return output_device == kDeviceLpt2 ? "LPT2" : "LPT1";
}

namespace {

// The length of the decimal number at the start of text ([-]digits[.digits]
// with an optional exponent, at least one digit); 0 when there is none.
std::size_t decimal_length(std::string_view text) {
  std::size_t i = 0, digits = 0;
  auto is_digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  if (i < text.size() && text[i] == '-') ++i;
  while (is_digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (is_digit(i)) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (is_digit(j)) {
      while (is_digit(j)) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

// A number of the settings file: the longest decimal number at the start
// (after blanks and a plus sign), 0 when there is none or when a float
// cannot hold it (too large, or too small to be told from 0).
float read_setting_number(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0.0f;
  if (text[i] == '+') ++i;
  const std::size_t length = decimal_length(text.substr(i));
  if (length == 0) return 0.0f;
  const std::string number(text.substr(i, length));
  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  if (!std::isfinite(value) || (errno == ERANGE && value == 0.0f)) return 0.0f;
  return value;
}

long to_hundredths(float inches) {
  const double h = static_cast<double>(inches) * 100.0;
  if (!std::isfinite(h)) return 0;
  if (h > kMaxHundredths) return kMaxHundredths;
  if (h < -kMaxHundredths) return -kMaxHundredths;
  return static_cast<long>(h);
}

}  // namespace tangra::print
