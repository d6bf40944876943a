// What the rest of the program calls to print: the run's printing (made at
// start-up, where option P names the default printer) and one call per entry
// of the viewer's printer menus, each on the screen toolkit with its list
// boxes, forms and messages. The commands behind them are printer_commands.h,
// the engine that makes the printer stream dump_engine.h.
//
//   print::RunPrinting printing(message_channel);            // start-up, kept for the run
//   print::start_up_printer(printing.context(), 27);         // option P27
//   ui::SnapshotField f = print::printer_snapshot(screen, printing.context());
//
//   // Options > change Printer options: the submenu's entries are
//   // printer_options_entries(); entry sub chosen at (menu, item) of the bar:
//   print::run_printer_option(printing.context(), screen, bar, menu, item, sub);
//   // Printer > Do screen dump:
//   print::menu_screen_dump(printing.context(), screen, bar);
#pragma once

#include <string>
#include <vector>

#include "core/user_channel.h"
#include "platform/printer_port.h"
#include "print/printer_commands.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"
#include "ui/snapshot.h"

namespace tangra::print {

// The printing of the run: the printer settings, the dump engine, the
// printer ports as TANGRA_LPT1 and TANGRA_LPT2 set them, and the printer
// table of the data folder. Messages go to the channel (the message box).
class RunPrinting {
 public:
  explicit RunPrinting(UserChannel& channel, std::string table_path = default_printer_table_path())
      : context_(channel, ports_, std::move(table_path)) {}
  RunPrinting(const RunPrinting&) = delete;
  RunPrinting& operator=(const RunPrinting&) = delete;

  PrintContext& context() { return context_; }
  const PrintContext& context() const { return context_; }

 private:
  platform::EnvironmentPorts ports_;
  PrintContext context_;
};

// Option P at start-up: the printer list opens with this printer marked
// and the first dump uses it without asking. A number that is in no record
// leaves the first dump to say "Can't read printer table.".
void start_up_printer(PrintContext& pc, long number);

// The entries of the printer options submenu, in order, and of the Printer
// pull-down.
enum PrinterOption {
  kSetPrinterType,     // "set Printer type"
  kSetDumpSize,        // "set dump siZe"
  kSetMargins,         // "set left/top Margins"
  kAutomaticFormFeed,  // "automatic Form feed", a check entry, on at start
  kSetOutputDevice,    // "set Output device"
};
std::vector<ui::MenuEntry> printer_options_entries();
std::vector<ui::MenuEntry> printer_pulldown_entries();  // "Do screen dump"

// One entry of the printer options submenu, which the bar holds as
// submenu of entry item of pull-down menu. The list boxes and forms open
// over the screen; "automatic Form feed" toggles its check mark and the
// setting and only closes the menu.
void run_printer_option(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar, int menu, int item,
                        int sub);

// Each entry on its own.
bool menu_set_printer_type(PrintContext& pc, ui::Screen& screen);  // true: a printer was chosen
void menu_set_dump_size(PrintContext& pc, ui::Screen& screen);
void menu_set_margins(PrintContext& pc, ui::Screen& screen);
void menu_set_output_device(PrintContext& pc, ui::Screen& screen);
void menu_set_automatic_form_feed(PrintContext& pc, bool on);

// "Do screen dump": closes the bar's open pull-down and prints the screen
// below the bar; every colour but the background (by default the toolkit's
// desk colour) prints as ink. True only when the dump was made and every
// byte reached the printer; every failure has been shown in a message.
bool menu_screen_dump(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar);
bool menu_screen_dump(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar, int background);

// The printer settings in the state snapshot, as "printer": chosen and
// default printer numbers (-1: none), device, automatic form feed and the
// texts of the dump width and margins.
[[nodiscard]] ui::SnapshotField printer_snapshot(ui::Screen& screen, const PrintContext& pc);

}  // namespace tangra::print
