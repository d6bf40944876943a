/*
 * Builds the bar from nested entry lists and names the keystrokes that reach its submenus. Check
 * marks are taken from the settings at the time of the call; later changes are made on the bar by
 * the viewer.
 */
#include "viewer/viewer_menu.h"

namespace tangra {

std::vector<ui::MenuItem> viewer_menu(const DisplaySettings& display, bool form_feed) {
  using ui::MenuEntry;
  const int mode = display.layout_mode;
  std::vector<MenuEntry> printer_options = {
      {"set Printer type", 'P'},
      {"set dump siZe", 'Z'},
      {"set left/top Margins", 'M'},
      {"automatic Form feed", 'F', form_feed},
      {"set Output device", 'O'},
  };
  // At most one layout is checked: mode 2 marks the second line, and a mode outside 1 to 4 marks
  // none.
  std::vector<MenuEntry> layouts = {
      {"Description only", 'D', mode == 1},
      {"mAths and description", 'A', mode == 2},
      {"Maths only", 'M', mode == 3},
      {"One step only", 'O', mode == 4},
  };
  std::vector<MenuEntry> fonts = {
      {"Math fonts", 'M'},
      {"Description font", 'D'},
  };
  // The viewer knows these entries by position, so their order must match OptionsEntry. The
  // letters P, L and F must also match the second letters of the submenu keystrokes.
  std::vector<MenuEntry> options = {
      {"show trig. in Uppercase", 'U', display.upper_case_names},
      {"show all trig. Brackets", 'B', display.all_function_brackets},
      {"use ARC for inverse trig.", 'A', display.arc_names, true},
      {"change Printer options", 'P', false, false, std::move(printer_options)},
      {"change screen Layout", 'L', false, false, std::move(layouts)},
      {"change Fonts", 'F', false, true, std::move(fonts)},
      {"space Terms out", 'T', display.spaced_terms},
      {"space tRig. out", 'R', display.spaced_functions},
  };
  // The order must match ViewerBarItem.
  return {
      {"Help", 'H'},
      {"Forward", 'F'},
      {"Backward", 'B'},
      {"Explain", 'E'},
      {"Options", 'O', std::move(options)},
      {"Printer", 'P', {{"Do screen dump", 'D'}}},
      {"New", 'N'},
  };
}

std::string_view submenu_keys(int options_entry) {
  switch (options_entry) {
    case kOptPrinterOptions: return kOpenPrinterOptions;
    case kOptLayout: return kOpenLayout;
    case kOptFonts: return kOpenFonts;
    default: return {};
  }
}

}  // namespace tangra
