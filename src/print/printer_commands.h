// The printer commands of the viewer's Options and Printer menus:
//   choose_printer        "set Printer type"
//   set_dump_size         "set dump siZe"
//   set_margins           "set left/top Margins"
//   choose_output_device  "set Output device"
//   screen_dump           "Do screen dump"
// Each takes the run's PrintContext and the dialogs of the screen toolkit;
// messages go through the context's UserChannel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/user_channel.h"
#include "print/dump_engine.h"
#include "platform/printer_port.h"
#include "print/printer_settings.h"
#include "ui/framebuffer.h"

namespace tangra::print {

// A labelled text field of a form; the form edits text, which it keeps to
// length characters.
struct FormField {
  std::string label;
  std::string text;
  std::size_t length = 0;
};

enum class FormAnswer { Ok, Cancel, CannotOpen };

// What the printer commands ask of the screen toolkit.
class PrinterDialogs {
 public:
  virtual ~PrinterDialogs() = default;
  // A list box with a title line, opening with the entry marked (-1: the
  // first) highlighted. Answers the entry chosen, or -1 on cancel.
  virtual int choose_from_list(std::string_view title, const std::vector<std::string>& entries,
                               int marked) = 0;
  // A form with a title and labelled fields, edited in place.
  virtual FormAnswer run_form(std::string_view title, std::vector<FormField>& fields) = 0;
  // Closes the open pull-down menu.
  virtual void close_menu() {}
  // Hides and shows the mouse pointer around the dump.
  virtual void hide_pointer() {}
  virtual void show_pointer() {}
};

// Printing's state for the run: the settings, the engine, the printer
// ports and where the printer table is.
struct PrintContext {
  PrintContext(UserChannel& ch, platform::PrinterPorts& printer_ports, std::string table)
      : channel(&ch), ports(&printer_ports), table_path(std::move(table)) {}
  UserChannel* channel;
  platform::PrinterPorts* ports;
  std::string table_path;
  PrinterSettings settings;
  DumpEngine engine;
};

// The path of PRX_TBL.BIN in the program's data folder.
std::string default_printer_table_path();

// The printer list; true when a printer was chosen (it becomes the chosen
// printer).
bool choose_printer(PrintContext& pc, PrinterDialogs& dialogs);
// The dump width form: a width of at least 1.0 inch is taken.
void set_dump_size(PrintContext& pc, PrinterDialogs& dialogs);
// The margins form: both margins are taken as typed, without a range check.
void set_margins(PrintContext& pc, PrinterDialogs& dialogs);
// The device list: LPT1 or LPT2.
void choose_output_device(PrintContext& pc, PrinterDialogs& dialogs);

// What a screen dump prints: the screen below the menu bar, in which every
// colour but the background prints as ink.
struct DumpedScreen {
  const ui::Framebuffer* screen = nullptr;
  int menu_bar_bottom = 0;  // bottom row of the menu bar
  int background = 15;      // the screen's background colour
};
// "Do screen dump": asks for the printer if none was chosen, checks the
// printer's status and dumps the screen. True when the dump was made and
// every byte reached the printer.
bool screen_dump(PrintContext& pc, PrinterDialogs& dialogs, const DumpedScreen& screen);

// The message for a printer status byte; empty for a printer that is ready.
std::string_view status_message(int status);
// The message for a failed dump's error code; empty when there is none.
std::string_view dump_error_message(int error);

// The printer list's title line and the device list's texts.
std::string printer_list_title(const std::string* default_name);

}  // namespace tangra::print
