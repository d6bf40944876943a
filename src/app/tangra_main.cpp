// tangra: the interactive calculus tutor.
#include <iostream>

#include "app/command_hooks.h"
#include "app/shell_constants.h"
#include "app/startup.h"
#include "platform/settings.h"
#include "platform/text_screen.h"

int main(int argc, char** argv) {
  using namespace tangra;
  app::RunSetup setup;
  // Starts at 1 because RunSetup's args leave out the program name.
  for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
  std::string error;
  if (!platform::read_settings(setup.settings, error)) {
    std::cerr << "tangra: " << error << "\n";
    return app::kExitSettings;
  }
  // The setup keeps only a pointer to this object, which therefore has to live until run_tangra
  // returns.
  platform::TerminalTextScreen text;
  setup.text = &text;
  setup.errors = &std::cerr;
  setup.hooks = app::standard_hooks();
  return app::run_tangra(std::move(setup));
}
