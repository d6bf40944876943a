// Helpers of the viewer tests: solution records from solved problems and
// hand-made steps, temporary files, and a viewer output that
// records what the commands asked of the screen.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/solution_record.h"
#include "support/problem_file.h"
#include "support/solve_fixture.h"
#include "viewer/viewer_state.h"

namespace tangra::test {

inline SolutionRecord record_of(const std::vector<Step>& steps) {
  SolutionRecord r;
  for (std::size_t i = 0; i < steps.size(); ++i) r.at(static_cast<int>(i)) = steps[i];
  r.current = r.last_description = r.last_expression = static_cast<int>(steps.size()) - 1;
  return r;
}

// A hand-made step: depth, kind, expression (without "=@"), description.
inline Step step(int depth, int kind, std::string expression, std::string description = "S.") {
  Step s;
  s.depth = depth;
  s.kind = kind;
  s.expression = std::move(expression);
  s.description = std::move(description);
  s.root_display = true;
  return s;
}

// A file in the temporary folder, named for this process, removed again.
class TempFile {
 public:
  TempFile(const std::string& name, std::string_view bytes)
      : path_((std::filesystem::temp_directory_path() /
               ("tangra_viewer_" + std::to_string(::getpid()) + "_" + name))
                  .string()) {
    std::ofstream(path_, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Records the screen's side of the viewer's commands.
class RecordingOutput : public ViewerOutput {
 public:
  void show_message(std::string_view text) override { messages.emplace_back(text); }
  void show_step(int a) override { shown.push_back(a); }
  void show_2_steps(int first, int last) override { pairs.push_back({first, last}); }
  void draw_screen_label() override { ++labels; }
  bool show_explanation_file(const std::string& name) override {
    files_asked.push_back(name);
    return files_present.count(name) > 0;
  }

  std::vector<std::string> messages;
  std::vector<int> shown;
  std::vector<std::pair<int, int>> pairs;
  int labels = 0;
  std::vector<std::string> files_asked;
  std::set<std::string> files_present;
};

}  // namespace tangra::test
