// Reading a problem file (tests/data/*.txt): one problem a line; blank lines
// and lines beginning with '#' are comments; a trailing carriage return and
// trailing blanks are dropped. Used by the tests and the benchmarks.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace tangra::test {

// Appends the problems of the file at path to out; false when it cannot be read.
inline bool read_problem_file(const std::string& path, std::vector<std::string>& out) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    out.push_back(line);
  }
  return true;
}

#ifdef TANGRA_TEST_DATA
// The problems of a file of tests/data (none when it cannot be read).
inline std::vector<std::string> test_problems(const std::string& file_name) {
  std::vector<std::string> problems;
  read_problem_file(std::string(TANGRA_TEST_DATA) + "/" + file_name, problems);
  return problems;
}
#endif

}  // namespace tangra::test
