#include "app/cli/cli_hooks.h"

namespace tangra::cli {

bool read_typed_problem(Context&, std::string_view, std::string&, std::string& error) {
  error = "Only expression notation can be read yet: use --raw.";
  return false;
}

std::string display_linear(Context&, std::string_view expression, bool) {
  return std::string(expression);
}

bool write_step_pictures(Context&, const std::string&, int, std::string& error) {
  error = "pictures of solutions are not built yet";
  return false;
}

}  // namespace tangra::cli
