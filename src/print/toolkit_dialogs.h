// The printer commands' dialogs on the screen toolkit: the list boxes and
// forms of ui/, the menu bar's open pull-down, the mouse pointer.
//
//   print::ToolkitPrinterDialogs dialogs(screen, &bar);
//   print::screen_dump(pc, dialogs, {&screen.fb(), bar.bottom(), background});
#pragma once

#include "print/printer_commands.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"

namespace tangra::print {

class ToolkitPrinterDialogs : public PrinterDialogs {
 public:
  // bar: the menu bar whose pull-down the screen dump closes (may be null).
  explicit ToolkitPrinterDialogs(ui::Screen& screen, ui::MenuBar* bar = nullptr)
      : screen_(screen), bar_(bar) {}
  int choose_from_list(std::string_view title, const std::vector<std::string>& entries,
                       int marked) override;
  FormAnswer run_form(std::string_view title, std::vector<FormField>& fields) override;
  void close_menu() override;
  void hide_pointer() override { screen_.hide_pointer(); }
  void show_pointer() override { screen_.show_pointer(); }

 private:
  ui::Screen& screen_;
  ui::MenuBar* bar_;
};

}  // namespace tangra::print
