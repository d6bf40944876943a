// Where the program's data files are (fonts, help and explanation files).
#pragma once

#include <string>
#include <string_view>

namespace tangra {

// The path of a data file: in the folder named by the environment variable
// TANGRA_DATA when it is set, else in the data folder the program was built
// with.
std::string data_path(std::string_view file_name);

}  // namespace tangra
