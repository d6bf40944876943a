// The viewer's menu bar: Help, Forward, Backward, Explain, the Options and
// Printer pull-downs and New, with the Options pull-down's printer, layout
// and fonts submenus, and the numbers by which the viewer knows them.
#pragma once

#include <string_view>
#include <vector>

#include "input/display_settings.h"
#include "ui/menu_bar.h"

namespace tangra {

// Bar items, left to right.
enum ViewerBarItem {
  kBarHelp = 0,
  kBarForward = 1,
  kBarBackward = 2,
  kBarExplain = 3,
  kBarOptions = 4,
  kBarPrinter = 5,
  kBarNew = 6,
};

// Entries of the Options pull-down.
enum OptionsEntry {
  kOptUpperCase = 0,
  kOptAllBrackets = 1,
  kOptArcNames = 2,
  kOptPrinterOptions = 3,
  kOptLayout = 4,
  kOptFonts = 5,
  kOptSpaceTerms = 6,
  kOptSpaceTrig = 7,
};

// Entries of the printer options submenu.
enum PrinterOptionsEntry {
  kPrnType = 0,
  kPrnDumpSize = 1,
  kPrnMargins = 2,
  kPrnFormFeed = 3,
  kPrnDevice = 4,
};

// Entries of the fonts submenu.
enum FontsEntry {
  kFontMaths = 0,
  kFontDescription = 1,
};

// Entries of the Printer pull-down.
enum PrinterEntry {
  kPrinterDump = 0,
};

// The keystrokes that open each submenu of the Options pull-down.
inline constexpr std::string_view kOpenPrinterOptions = "OP";
inline constexpr std::string_view kOpenLayout = "OL";
inline constexpr std::string_view kOpenFonts = "OF";

// The bar's items with the check marks of the display settings, the layout
// mode and automatic form feed.
std::vector<ui::MenuItem> viewer_menu(const DisplaySettings& display, bool form_feed);

// The keystrokes that open the submenu of an Options entry ("" for an
// entry without one).
std::string_view submenu_keys(int options_entry);

}  // namespace tangra
