// Start-up, the run and the quit sequence.
#include "app/startup.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "app/instructions.h"
#include "app/main_loop.h"
#include "app/message_box.h"
#include "app/message_channel.h"
#include "app/options.h"
#include "app/shell.h"
#include "app/shell_constants.h"
#include "app/video_select.h"
#include "platform/adapter.h"
#include "platform/keyboard.h"
#include "platform/script.h"
#include "print/printer_menu.h"
#include "record/steps.h"
#include "ui/data_files.h"
#include "ui/headless_presenter.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"
#include "ui/window_presenter.h"

namespace tangra::app {

namespace {

constexpr std::string_view kMainFont = "MEDIUM.FNT";
constexpr std::string_view kPowerFont = "SMALL.FNT";
constexpr std::string_view kSymbolFont = "ICON2";

// The handle of the loaded font; the callers take 0 as failure.
int load_font(FontTable& table, std::string_view name) { return table.load(data_path(name)); }

// Appends nothing and succeeds for an empty path. On false, error holds the complete line to
// print, with the program's name in it.
bool read_script(const std::string& path, std::vector<platform::ScriptCommand>& out, std::string& error) {
  if (path.empty()) return true;  // no input at all: the run ends at the first wait
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "tangra: cannot read the script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  platform::ScriptError e;
  if (!platform::parse_script(text.str(), out, e)) {
    error = "tangra: script " + path + ": " + e.text();
    return false;
  }
  return true;
}

void font_failure(platform::TextScreen& text, const std::string& name) {
  text.line("The font file '" + name + "' is missing from the current directory, or is ");
  text.line("corrupted.  Run ends.");
}

}  // namespace

// Writes error and exit_code only on failure. The two codes tell run_tangra when to report:
// kExitSettings for a bad script, which ends the run at once, and kExitStartup for a window that
// could not be made, which is kept for later.
std::unique_ptr<ui::Presenter> make_presenter(const platform::PlatformSettings& settings, std::string& error,
                                              int& exit_code) {
  if (settings.presenter == platform::PresenterKind::Headless) {
    std::vector<platform::ScriptCommand> script;
    if (!read_script(settings.script_path, script, error)) {
      exit_code = kExitSettings;
      return nullptr;
    }
    return std::make_unique<ui::HeadlessPresenter>(std::move(script));
  }
  std::string why;
  auto window = ui::make_window_presenter(settings.window_scale, why);
  if (!window) {
    error = "tangra: " + why;
    exit_code = kExitStartup;
  }
  return window;
}

// Only the first font can be retried; a later one that fails ends the loading at once. The handles
// go into out as they come, so after a failure out may be partly filled.
bool load_startup_fonts(FontTable& table, const std::string& description_font, platform::TextScreen& text,
                        LoadedFonts& out, std::string& failed) {
  // Handle 0 means not loaded, so each key other than Esc leads to another try. A text screen
  // whose read_key returns Esc, like the web page's, gives up after the first prompt.
  while (!(out.main = load_font(table, kMainFont))) {
    text.line("");
    text.line(kDiskPrompt);
    text.line("");
    // Remembered for the quit sequence, which asks for the first disk back.
    out.disk_prompt_shown = true;
    if (text.read_key() == platform::kCharEsc) {
      failed = kMainFont;
      return false;
    }
  }
  struct Next {
    std::string_view name;
    int* handle;
  };
  // The order decides which font is named when several are missing. The main font is loaded a
  // second time here, for the handle of the screen texts.
  const Next rest[] = {{kPowerFont, &out.power},
                       {kSymbolFont, &out.symbols},
                       {kMainFont, &out.screen_text},
                       {description_font, &out.description}};
  for (const Next& n : rest) {
    *n.handle = load_font(table, n.name);
    if (!*n.handle) {
      failed = n.name;
      return false;
    }
  }
  return true;
}

// Takes the setup by value because it moves the presenter out of it; text and errors must not be
// null, as both are dereferenced at once. Each failure before the main loop returns its own exit
// code, and from the main loop on the two expected exceptions still pass through the quit
// sequence.
int run_tangra(RunSetup setup) {
  platform::TextScreen& text = *setup.text;
  std::ostream& errors = *setup.errors;
  const platform::PlatformSettings& settings = setup.settings;

  // A bad script ends the run before anything else; a window that cannot
  // be had is reported where the video mode would be set, after the
  // options and the adapter's messages.
  std::unique_ptr<ui::Presenter> presenter = std::move(setup.presenter);
  std::string no_window;
  if (!presenter) {
    int code = kExitStartup;
    presenter = make_presenter(settings, no_window, code);
    // Only a code other than kExitStartup ends the run here, which is the bad script. After a
    // window failure presenter stays null and no_window keeps the message until the mode has been
    // chosen.
    if (!presenter && code != kExitStartup) {
      errors << no_window << "\n";
      return code;
    }
  }

  StartupOptions options;
  if (!read_options(setup.args, options, text)) return kExitStartup;
  print::PrinterSettings printer;
  // The value -1 stands for no printer given; the same test decides further down whether the
  // printer is started up.
  if (options.default_printer != -1) print::set_default_printer(printer, options.default_printer);
  // The presenter can still be null at this point, hence the test before the call.
  const bool mouse_present = presenter && presenter->has_mouse();

  FontTable fonts;
  LoadedFonts loaded;
  std::string failed;
  if (!load_startup_fonts(fonts, options.description_font, text, loaded, failed)) {
    font_failure(text, failed);
    return kExitStartup;
  }

  // The video mode.
  platform::VideoBios bios = settings.adapter ? *settings.adapter : platform::window_adapter();
  // A memory size in the settings replaces the adapter's own before the mode is chosen, so the
  // memory check below uses it too.
  if (settings.adapter_memory_kb) bios.adapter_memory_kb = *settings.adapter_memory_kb;
  bool no_graphics = false;
  const std::optional<int> option = select_video_mode(options.video, bios, text, no_graphics);
  if (!option) {
    // With no_graphics set, select_video_mode has already printed the whole message, and "Run
    // aborted." is left out.
    if (!no_graphics) text.line(kRunAborted);
    return kExitStartup;
  }
  const ui::VideoMode* mode = ui::find_video_mode(*option);
  std::string error;
  if (!presenter) {
    errors << no_window << "\n";
    text.line(kRunAborted);
    return kExitStartup;
  }
  // A missing mode stops the test before open is called. In that case error is empty and only "Run
  // aborted." appears.
  if (!mode || !presenter->open(*mode, error)) {
    if (!error.empty()) errors << "tangra: " << error << "\n";
    text.line(kRunAborted);
    return kExitStartup;
  }
  // The presenter is open by now, so it is closed before the messages go to the text screen.
  if (!enough_memory(*option, bios.adapter_memory_kb, settings.free_memory)) {
    presenter->close();
    text.line(kNotEnoughMemory);
    text.line(kRunAborted);
    return kExitStartup;
  }

  // The screen, the menu bars and the instructions.
  ui::Framebuffer fb(mode->width, mode->height, mode->colours);
  ui::Screen screen(*presenter, fb, *fonts.get(loaded.symbols));
  // The source holds screen by reference, so it can be called only while screen exists. The
  // presenter was declared earlier and is destroyed later than screen.
  presenter->set_snapshot_source([&screen] { return screen.snapshot_json(); });
  fb.clear(screen.theme().desk);
  MessageBox box(screen, text);
  MessageChannel channel(box, screen);
  Context cx(channel);
  // Shell keeps screen, cx and box as references, so they are declared before it; locals are
  // destroyed in reverse order, and so they outlive it.
  Shell shell(screen, cx, box,
              ShellFonts{&fonts, loaded.main, loaded.power, loaded.symbols, loaded.screen_text, loaded.description});
  shell.options = options;
  shell.printer = printer;
  print::RunPrinting printing(channel);
  if (options.default_printer != -1) print::start_up_printer(printing.context(), options.default_printer);
  shell.printing = &printing.context();
  shell.disk_prompt_shown = loaded.disk_prompt_shown;
  if (options.no_beginner_messages) {
    // True silences the message in each of the five fields, also in the first, where it means that
    // the message has been shown already.
    shell.beginner = BeginnerFlags{true, true, true, true, true};
  }
  ui::MenuBar main_bar(screen, main_menu_items());
  ui::MenuBar solving_bar(screen, solving_menu_items());
  // Shell holds plain pointers to the bars, which belong to this function and last through the
  // main loop and the quit sequence.
  shell.main_bar = &main_bar;
  shell.solving_bar = &solving_bar;
  main_bar.show();
  draw_instructions(shell);
  if (mouse_present) {
    screen.place_pointer(kPointerStartX, kPointerStartY);
    screen.show_pointer();
  }

  int code = kExitQuit;
  // Both handlers only report and set the code, so the steps are still freed and the presenter
  // closed afterwards. A script that runs out gives kExitInputEnded, a presenter failure
  // kExitSettings.
  try {
    run_main_loop(shell, setup.hooks);
  } catch (const ui::InputEnded& e) {
    errors << "tangra: the script ended while the program was waiting for input"
           << (e.where.empty() ? "" : " (" + e.where + ")") << "\n";
    code = kExitInputEnded;
  } catch (const ui::PresenterFailure& e) {
    errors << "tangra: " << e.message << "\n";
    code = kExitSettings;
  }

  // The quit sequence.
  free_steps(cx);
  presenter->close();  // the fonts and the screen go as the run's objects do
  // Asked only after a normal quit, and only if the disk prompt was shown at start-up. The
  // presenter is closed first because this text and its key belong to the text screen.
  if (code == kExitQuit && shell.disk_prompt_shown) {
    text.line(kDiskBack);
    text.line("");
    text.read_key();
  }
  return code;
}

}  // namespace tangra::app
