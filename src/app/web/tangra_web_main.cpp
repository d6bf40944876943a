// tangra in a web page: the interactive program with the web presenter. The
// data files are packaged with the page under /data; the printer port LPT1
// writes to /print/LPT1.PRN, which the page offers as a download.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/stat.h>

#include "app/command_hooks.h"
#include "app/shell_constants.h"
#include "app/startup.h"
#include "app/web/web_presenter.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "platform/text_screen.h"

EM_JS(void, tangra_web_ended, (int code), { Module.tangra.ended(code); });

namespace {

// What the program prints before its screen opens and after it closes
// goes to the page's text area; the page has no key to give a disk prompt.
class PageTextScreen : public tangra::platform::TextScreen {
 public:
  void write(std::string_view text) override {
    std::cout << text;
    std::cout.flush();
  }
  int read_key() override { return tangra::platform::kCharEsc; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tangra;
  setenv("TANGRA_DATA", "/data", 0);
  mkdir("/print", 0777);
  setenv("TANGRA_LPT1", "/print/LPT1.PRN", 0);
  app::RunSetup setup;
  for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
  std::string error;
  if (!platform::read_settings(setup.settings, error)) {
    std::cerr << "tangra: " << error << "\n";
    tangra_web_ended(app::kExitSettings);
    return app::kExitSettings;
  }
  PageTextScreen text;
  setup.text = &text;
  setup.errors = &std::cerr;
  setup.hooks = app::standard_hooks();
  setup.presenter = app::make_web_presenter();
  const int code = app::run_tangra(std::move(setup));
  tangra_web_ended(code);
  return code;
}
