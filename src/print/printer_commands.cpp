// The printer commands: the printer list, the dump width and margin forms,
// the device list and the screen dump with its checks and messages.
#include "print/printer_commands.h"

#include <cstdio>
#include <memory>

#include "print/print_limits.h"
#include "ui/data_files.h"

namespace tangra::print {

namespace {

// Carries out the printer commands by showing a dialog, checking its answer and storing it in the
// context's settings, which the dump later reads. A cancelled dialog leaves the settings as they
// were. The dump opens the printer list itself when no printer is chosen, then loads the table
// record, sets the engine's options and colours, asks for the printer's status and only then
// prints. The message functions turn status bytes and engine errors into text, where an empty text
// means there is nothing to show.
constexpr std::string_view kNoTableFile = "Can't find file PRX_TBL.BIN on default drive.";
constexpr std::string_view kListIncomplete = "Note: couldn't load every printer";
constexpr std::string_view kCannotReadTable = "Can't read printer table.";
constexpr std::string_view kDumpFormTitle = "This sets the size of the screen dump.";
constexpr std::string_view kDumpWidthLabel = "Screen dump width ( inches ):";
constexpr std::string_view kDumpFormError = "ERROR on dump form";
constexpr std::string_view kMarginFormTitle = "This sets the margins of the screen dump.";
constexpr std::string_view kLeftMarginLabel = "Left margin ( inches ):";
constexpr std::string_view kTopMarginLabel = "Top  margin ( inches ):";
constexpr std::string_view kMarginFormError = "ERROR on margin form";
constexpr std::string_view kDeviceListTitle = "Default device is LPT1";
constexpr std::string_view kListHint = "Select using the mouse or cursor keys";
constexpr std::string_view kDefaultPrefix = "Default: ";

// The dump starts this far below the menu bar, and its rectangle reaches
// past any screen (the engine clips it).
constexpr int kBelowMenuBar = 3;
constexpr int kDumpRight = 1000;
constexpr int kDumpBottom = 600;

// Cuts the text to 5 characters whatever the form returned, so "12.345" becomes "12.34".
std::string field_text(const FormField& f) { return f.text.substr(0, kSettingTextLength); }

}  // namespace

std::string default_printer_table_path() { return data_path(kPrinterTableFile); }

std::string printer_list_title(const std::string* default_name) {
  return default_name ? std::string(kDefaultPrefix) + *default_name : std::string(kListHint);
}

bool choose_printer(PrintContext& pc, PrinterDialogs& dialogs) {
  std::FILE* f = std::fopen(pc.table_path.c_str(), "rb");
  if (!f) {
    pc.channel->show_message(kNoTableFile);
    return false;
  }
  PrinterList list;
  read_printer_list(f, pc.settings.default_printer, list);
  std::fclose(f);
  if (list.incomplete) pc.channel->show_message(kListIncomplete);

  std::vector<std::string> names;
  names.reserve(list.entries.size());
  for (const PrinterListEntry& e : list.entries) names.push_back(e.name);
  // Taken only once names is complete, so the pointer stays valid; a negative default_entry gives
  // no name and the title falls back to the hint.
  const std::string* default_name =
      list.default_entry >= 0 ? &names[static_cast<std::size_t>(list.default_entry)] : nullptr;
  const int chosen = dialogs.choose_from_list(printer_list_title(default_name), names, list.default_entry);
  // A cancel, or any answer to an empty list, keeps the printer chosen before.
  if (chosen < 0 || chosen >= static_cast<int>(list.entries.size())) return false;
  // Stores the record's number, not its place in the list, because load_printer looks records up
  // by number.
  pc.settings.chosen_printer = list.entries[static_cast<std::size_t>(chosen)].number;
  return true;
}

void set_dump_size(PrintContext& pc, PrinterDialogs& dialogs) {
  PrinterSettings& s = pc.settings;
  std::vector<FormField> fields{{std::string(kDumpWidthLabel), s.dump_width_text, kSettingTextLength}};
  switch (dialogs.run_form(kDumpFormTitle, fields)) {
    case FormAnswer::CannotOpen: pc.channel->show_message(kDumpFormError); return;
    case FormAnswer::Cancel: return;
    case FormAnswer::Ok: break;
  }
  const std::string text = field_text(fields[0]);
  const float width = read_setting_number(text);
  // A width below an inch is not taken; the text goes back to the width in
  // force, so the form always shows what the next dump will use.
  if (width < kMinDumpWidth) return;
  s.dump_width_text = text;
  s.dump_width = width;
}

void set_margins(PrintContext& pc, PrinterDialogs& dialogs) {
  PrinterSettings& s = pc.settings;
  std::vector<FormField> fields{{std::string(kLeftMarginLabel), s.left_margin_text, kSettingTextLength},
                                {std::string(kTopMarginLabel), s.top_margin_text, kSettingTextLength}};
  switch (dialogs.run_form(kMarginFormTitle, fields)) {
    case FormAnswer::CannotOpen: pc.channel->show_message(kMarginFormError); return;
    case FormAnswer::Cancel: return;
    case FormAnswer::Ok: break;
  }
  s.left_margin_text = field_text(fields[0]);
  s.top_margin_text = field_text(fields[1]);
  // The numbers are read from the cut texts, so they agree with what the form shows next time.
  s.left_margin = read_setting_number(s.left_margin_text);
  s.top_margin = read_setting_number(s.top_margin_text);
}

// The list position is stored as the device setting itself, so the entries must stay in the order
// of kDeviceLpt1 and kDeviceLpt2; a cancel matches neither and changes nothing.
void choose_output_device(PrintContext& pc, PrinterDialogs& dialogs) {
  const std::vector<std::string> devices{" LPT1 ", " LPT2 "};
  const int chosen = dialogs.choose_from_list(kDeviceListTitle, devices, pc.settings.output_device);
  if (chosen == kDeviceLpt1 || chosen == kDeviceLpt2) pc.settings.output_device = chosen;
}

// Compares the whole byte rather than single bits, so a byte equal to none of the cases gets the
// general text.
std::string_view status_message(int status) {
  switch (status) {
    case platform::kStatusReady: return {};
    case 0xC8: return "Printer busy or switched off.";
    case 0x38: return "Printer out of paper.";
    case 0x10: return "Printer not ready.";
    case 0x02: return "Printer error, check output device ( LPT1/LPT2 ).";
    default: return "Error when trying to access printer.";
  }
}

std::string_view dump_error_message(int error) {
  switch (error) {
    case kErrorNoMemory: return "Error occurred: not enough memory.";
    case kErrorIllegalCode: return "Error occurred: illegal escape sequence in printer driver.";
    case kErrorWriteFailed: return "Error occurred: data could not be properly written.";
    // The device could not be opened after all, though its status was good.
    case kErrorCannotOpen: return "Printer error, check output device ( LPT1/LPT2 ).";
    // When screen_dump asks for this text, the printer is loaded and its port has been queried, so
    // the advice is about the size.
    case kErrorBadArgument:
      return "Error occurred: the screen dump is too big for this printer. "
             "Try a smaller dump width, for example 8.";
    case kErrorNoRenderer: return kCannotReadTable;
    default: return {};
  }
}

bool screen_dump(PrintContext& pc, PrinterDialogs& dialogs, const DumpedScreen& dumped) {
  PrinterSettings& s = pc.settings;
  if (s.chosen_printer == kNoPrinter && !choose_printer(pc, dialogs)) return false;
  // Closed before the screen is read, so that the pull-down does not end up in the picture.
  dialogs.close_menu();
  DumpEngine& e = pc.engine;
  // Loaded anew for each dump, so a printer or device changed since the last one takes effect.
  if (!load_printer(e, pc.table_path, s.chosen_printer, device_name(s.output_device))) {
    pc.channel->show_message(kCannotReadTable);
    return false;
  }
  // The first three flags keep their values; the form feed is set or cleared explicitly because
  // the engine keeps its options between dumps.
  set_print_options(e, -1, -1, -1, s.automatic_form_feed ? 1 : 0, 0);
  ColourMap map{};
  // With background 15, colours 0 to 14 get 1 and print, while 15 gets 0 and stays blank.
  for (int c = 0; c < kScreenColours; ++c) map[static_cast<std::size_t>(c)] = c != dumped.background;
  set_colour_map(e, map);

  // Drops the 256 that printer_status adds: 0x138 becomes 0x38, out of paper.
  const int status = printer_status(e, *pc.ports, s.output_device) & 0xFF;
  if (const std::string_view m = status_message(status); !m.empty()) {
    pc.channel->show_message(m);
    return false;
  }
  if (!dumped.screen) return false;
  DumpArea area;
  area.x1 = 0;
  area.y1 = dumped.menu_bar_bottom + kBelowMenuBar;
  area.x2 = kDumpRight;
  area.y2 = kDumpBottom;
  // Inches become hundredths, 8.0 giving 800; the zero height below makes the engine derive the
  // height from this width.
  area.width = to_hundredths(s.dump_width);
  area.height = 0;
  area.left = to_hundredths(s.left_margin);
  area.top = to_hundredths(s.top_margin);
  // Keeps the pointer out of the picture; it comes back before any message, whether or not the
  // dump succeeded.
  dialogs.hide_pointer();
  const bool done = dump_rectangle(e, *dumped.screen, *pc.ports, area);
  dialogs.show_pointer();
  if (!done) {
    if (const std::string_view m = dump_error_message(e.last_error); !m.empty())
      pc.channel->show_message(m);
  }
  return done;
}

}  // namespace tangra::print
