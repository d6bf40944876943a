/*
 * Finds the path from which a data file is to be opened. data_path() tries the name as given, then
 * each folder from data_folders(), which builds its list anew on each call, so a changed
 * environment counts at the next lookup. File system errors are taken as "not there" and the
 * search goes on.
 */
#include "ui/data_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tangra {

namespace {

// The folder installed beside the program: PREFIX/share/tangra.
std::string installed_folder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Two steps up drop the program's name and its folder: /usr/bin/tangra leads to
  // /usr/share/tangra.
  const std::filesystem::path folder = exe.parent_path().parent_path() / "share" / "tangra";
  return std::filesystem::is_directory(folder, ec) ? folder.string() : std::string();
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string in_folder(std::string folder, std::string_view file_name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(file_name);
}

}  // namespace

std::vector<std::string> data_folders() {
  // An empty TANGRA_DATA counts as not set.
  if (const char* env = std::getenv("TANGRA_DATA"); env && *env) return {env};
  std::vector<std::string> folders;
  if (std::string installed = installed_folder(); !installed.empty()) folders.push_back(installed);
#ifdef TANGRA_DATA_DIR
  folders.push_back(TANGRA_DATA_DIR);
#endif
  return folders;
}

std::string data_path(std::string_view file_name) {
  const std::string name(file_name);
  if (is_file(name)) return name;
  const std::vector<std::string> folders = data_folders();
  for (const std::string& folder : folders)
    if (std::string path = in_folder(folder, name); is_file(path)) return path;
  return folders.empty() ? name : in_folder(folders.back(), name);
}

}  // namespace tangra
