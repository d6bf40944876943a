// The solution viewer: the screens of a solved problem, one step at a time,
// with its menu bar (Help, Forward, Backward, Explain, Options, Printer,
// New) and keys (Home, End, PgDn and Down, PgUp and Up, Esc).
//
//   ViewerEnv env{screen, cx, display, fonts, &print_context};
//   run_solution_viewer(env);      // returns on "New"
//   screen.type_ahead("SD");       // the caller opens the editor again
#pragma once

#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"
#include "print/printer_commands.h"
#include "ui/screen.h"
#include "viewer/viewer_look.h"

namespace tangra {

inline constexpr std::string_view kPrintingNotAvailable =
    "Printing is not available: no printer has been set up for this run.";

// What the viewer works with; all of it outlives the viewer. The solution
// is cx.record; messages go to cx's channel (the message box).
struct ViewerEnv {
  ui::Screen& screen;
  Context& cx;
  DisplaySettings& display;  // the Options menu changes it for the rest of the run
  ViewerFonts& fonts;        // the Fonts choosers replace fonts in it
  print::PrintContext* print = nullptr;  // none: the printer entries say printing is not available
};

// Runs the viewer on the solution in env.cx.record (at least step 0) until
// the user chooses "New", or the program window is closed (the close event
// is put back for the main loop). The viewer's menu bar is shown on entry;
// the caller draws its own screen again after.
void run_solution_viewer(ViewerEnv& env);

}  // namespace tangra
