// The interactive program's run state: what start-up sets up and the main
// loop and its commands share until Quit. One Shell lives for the run; the
// parts that are not the shell's own (the screen, the solver's context, the
// fonts) are borrowed from start-up.
#pragma once

#include <string>

#include "app/message_box.h"
#include "app/options.h"
#include "core/context.h"
#include "input/display_settings.h"
#include "print/printer_commands.h"
#include "print/printer_settings.h"
#include "ui/font.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"

namespace tangra::app {

// Handles of the fonts loaded at start-up.
struct ShellFonts {
  FontTable* table = nullptr;
  int main = 0;         // MEDIUM.FNT: the maths
  int power = 0;        // SMALL.FNT: powers
  int symbols = 0;      // ICON2: the toolkit and the editor's symbol list
  int screen_text = 0;  // MEDIUM.FNT again: the instructions screen and screen texts
  int description = 0;  // the description font file
};

// The beginner's messages, each shown unless option M turned them off.
struct BeginnerFlags {
  bool num_lock_shown = false;  // set once shown (or from the start by M)
  bool power_hint_off = false;
  bool quotient_hint_off = false;
  bool edit_button_hint_off = false;
  bool mouse_hint_off = false;
};

struct Shell {
  Shell(ui::Screen& screen, Context& cx, MessageBox& box, ShellFonts fonts)
      : screen(screen), cx(cx), box(box), fonts(fonts) {}

  ui::Screen& screen;
  Context& cx;
  MessageBox& box;
  ShellFonts fonts;
  StartupOptions options;
  BeginnerFlags beginner;
  DisplaySettings display;
  print::PrinterSettings printer;
  // The run's printing, used by the solution viewer's printer menus (none:
  // the menus say printing is not available).
  print::PrintContext* printing = nullptr;
  std::string problem;          // the problem buffer, in expression notation
  std::string typed_problem;    // the last line typed while there is no editor
  std::string variable = "x";   // the variable of differentiation
  bool disk_prompt_shown = false;
  // The menu bars: the main one, and the one shown while a problem is
  // being solved (start-up makes both).
  ui::MenuBar* main_bar = nullptr;
  ui::MenuBar* solving_bar = nullptr;
};

}  // namespace tangra::app
