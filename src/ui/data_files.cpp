#include "ui/data_files.h"

#include <cstdlib>

namespace tangra {

std::string data_path(std::string_view file_name) {
#ifdef TANGRA_DATA_DIR
  std::string dir = TANGRA_DATA_DIR;
#else
  std::string dir = ".";
#endif
  if (const char* env = std::getenv("TANGRA_DATA"); env && *env) dir = env;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + std::string(file_name);
}

}  // namespace tangra
