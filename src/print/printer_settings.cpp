// Printer settings: the default printer, device names and the numbers typed
// into the forms.
#include "print/printer_settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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

float read_setting_number(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0.0f;
  if (text[i] == '+') ++i;
  float value = 0.0f;
  const char* first = text.data() + i;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value,
                                         std::chars_format::general);
  if (ec != std::errc() || end == first || !std::isfinite(value)) return 0.0f;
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
