// Data file lookup.
#include "platform/data_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tangra::platform {

namespace {

// The folder installed beside the program: PREFIX/share/tangra.
std::string installed_folder() {
  std::error_code ec;
  // The error_code overload makes an unreadable link give an empty folder instead of an exception.
  // The first parent_path drops the program's name and the second its folder: /usr/bin/tangra
  // leads to /usr/share/tangra.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (exe.parent_path().parent_path() / "share" / "tangra").string();
}

std::string_view env_data_folder() {
  const char* v = std::getenv("TANGRA_DATA");
  return v ? std::string_view(v) : std::string_view();
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> data_folders(std::string_view data_folder) {
  // A folder given here replaces the others, so neither the installed nor the built-in one is
  // searched after it.
  if (!data_folder.empty()) return {std::string(data_folder)};
  std::vector<std::string> folders;
  std::error_code ec;
  if (const std::string installed = installed_folder();
      !installed.empty() && std::filesystem::is_directory(installed, ec))
    folders.push_back(installed);
#ifdef TANGRA_DATA_DIR
  // Added without a check that it exists; find_data_file tests each file anyway.
  folders.push_back(TANGRA_DATA_DIR);
#endif
  return folders;
}

std::string find_data_file(std::string_view name) {
  const std::string file(name);
  if (is_file(file)) return file;
  for (const std::string& folder : data_folders(env_data_folder())) {
    std::string path = folder;
    // An empty folder gets no slash, which would turn the name into a path from the root.
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    if (is_file(path)) return path;
  }
  return file;
}

}  // namespace tangra::platform
