// The printer settings of the run: the chosen and default printer, the
// output device, automatic form feed, and the dump width and margins both as
// typed and as numbers (inches).
#pragma once

#include <string>
#include <string_view>

namespace tangra::print {

inline constexpr int kNoPrinter = -1;
inline constexpr int kDeviceLpt1 = 0;
inline constexpr int kDeviceLpt2 = 1;

struct PrinterSettings {
  int chosen_printer = kNoPrinter;
  int default_printer = kNoPrinter;  // the printer list opens with it marked
  int output_device = kDeviceLpt1;
  bool automatic_form_feed = true;
  std::string dump_width_text = "8.0";
  float dump_width = 8.0f;
  std::string left_margin_text = "0.0";
  std::string top_margin_text = "0.0";
  float left_margin = 0.0f;
  float top_margin = 0.0f;
};

// The start-up option P: the printer list opens with this printer marked,
// and the first dump uses it without asking.
void set_default_printer(PrinterSettings& s, long number);

// "LPT1" or "LPT2".
std::string device_name(int output_device);

// A setting's text read as a number the way the forms read it: leading
// spaces skipped, then the longest number at the start; 0 when there is
// none (or it is not finite).
float read_setting_number(std::string_view text);

// Inches as whole hundredths of an inch (cut toward zero, kept within the
// engine's range).
long to_hundredths(float inches);

}  // namespace tangra::print
