// Where the data files (fonts, help and explanation files, the printer
// table) are found: in the current directory first, as a program on a
// floppy disk found them; then in the folder TANGRA_DATA names, when it is
// set; otherwise in the folder installed beside the program
// (PREFIX/share/tangra for PREFIX/bin/tangra), else in the data folder of
// the source tree the program was built from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra::platform {

// The folders searched after the current directory, in order. data_folder
// is TANGRA_DATA (empty when not set).
std::vector<std::string> data_folders(std::string_view data_folder);

// The path of a data file (TANGRA_DATA is read from the environment at each
// lookup): the first place where a file of that name exists;
// when none has it, the name itself (opening it then fails as it should).
std::string find_data_file(std::string_view name);

}  // namespace tangra::platform
