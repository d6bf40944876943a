// Where the program's data files are (fonts, help and explanation files, the
// printer table): in the current directory first, as the program has always
// looked for them; then in the folder TANGRA_DATA names when it is set;
// otherwise in the folder installed beside the program (PREFIX/share/tangra
// for PREFIX/bin/tangra), else in the data folder of the source tree the
// program was built from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra {

// The path of a data file: the first place above that holds a file of that
// name; when none does, the name in the last folder searched, so that
// opening it fails with a path that says where it was looked for.
std::string data_path(std::string_view file_name);

// The folders searched after the current directory, in order.
std::vector<std::string> data_folders();

}  // namespace tangra
