// The printing entries of the program: the run's printing, option P, the
// viewer's printer menus on the toolkit and the settings in the snapshot.
#include "print/printer_menu.h"

#include "print/toolkit_dialogs.h"

namespace tangra::print {

// Links the menu entries and the start-up option to the printer commands. Each call that needs
// dialogs builds them for its own duration and runs one command on the shared PrintContext, so a
// setting made in one call is there for the next. The form feed switch needs no dialog and writes
// its setting directly, and the snapshot reports the same settings.
void start_up_printer(PrintContext& pc, long number) { set_default_printer(pc.settings, number); }

// The order must match PrinterOption, since the chosen entry's position arrives as sub in
// run_printer_option.
std::vector<ui::MenuEntry> printer_options_entries() {
  return {{"set Printer type", 'P'},
          {"set dump siZe", 'Z'},
          {"set left/top Margins", 'M'},
          {"automatic Form feed", 'F', true},
          {"set Output device", 'O'}};
}

std::vector<ui::MenuEntry> printer_pulldown_entries() { return {{"Do screen dump", 'D'}}; }

void run_printer_option(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar, int menu, int item,
                        int sub) {
  switch (sub) {
    case kSetPrinterType: menu_set_printer_type(pc, screen); break;
    case kSetDumpSize: menu_set_dump_size(pc, screen); break;
    case kSetMargins: menu_set_margins(pc, screen); break;
    case kAutomaticFormFeed: {
      // The check mark is the state that gets inverted, and the setting follows it; a direct call
      // of menu_set_automatic_form_feed leaves the mark alone.
      const bool on = !bar.checked(menu, item, sub);
      bar.set_checked(menu, item, on, sub);
      menu_set_automatic_form_feed(pc, on);
      bar.close_pulldown();
      break;
    }
    case kSetOutputDevice: menu_set_output_device(pc, screen); break;
    default: break;
  }
}

bool menu_set_printer_type(PrintContext& pc, ui::Screen& screen) {
  ToolkitPrinterDialogs dialogs(screen);
  return choose_printer(pc, dialogs);
}

void menu_set_dump_size(PrintContext& pc, ui::Screen& screen) {
  ToolkitPrinterDialogs dialogs(screen);
  set_dump_size(pc, dialogs);
}

void menu_set_margins(PrintContext& pc, ui::Screen& screen) {
  ToolkitPrinterDialogs dialogs(screen);
  set_margins(pc, dialogs);
}

void menu_set_output_device(PrintContext& pc, ui::Screen& screen) {
  ToolkitPrinterDialogs dialogs(screen);
  choose_output_device(pc, dialogs);
}

void menu_set_automatic_form_feed(PrintContext& pc, bool on) { pc.settings.automatic_form_feed = on; }

bool menu_screen_dump(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar) {
  return menu_screen_dump(pc, screen, bar, screen.theme().desk);
}

bool menu_screen_dump(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar, int background) {
  // Only the dump hands over the bar, as screen_dump is the one command that closes the menu.
  ToolkitPrinterDialogs dialogs(screen, &bar);
  return screen_dump(pc, dialogs, {&screen.fb(), bar.bottom(), background});
}

// The callback holds pc by reference and reads the settings when it runs, not when it is
// registered, so pc must outlive its use.
ui::SnapshotField printer_snapshot(ui::Screen& screen, const PrintContext& pc) {
  return screen.snapshots().add("printer", [&pc](ui::JsonWriter& j) {
    const PrinterSettings& s = pc.settings;
    j.begin_object();
    j.key("chosen").value(s.chosen_printer);
    j.key("default").value(s.default_printer);
    j.key("device").value(device_name(s.output_device));
    j.key("form_feed").value(s.automatic_form_feed);
    j.key("dump_width").value(s.dump_width_text);
    j.key("left_margin").value(s.left_margin_text);
    j.key("top_margin").value(s.top_margin_text);
    j.end_object();
  });
}

}  // namespace tangra::print
