// The worked solutions as one self-contained web page: maths in MathML,
// each step's sentence, and the finer steps folded under the step that sums
// them up (<details>), so that a reader opens the depths as Explain does.
// No script, no style sheet or picture from elsewhere.
#pragma once

#include <string>
#include <vector>

#include "app/cli/cli_hooks.h"
#include "core/context.h"

namespace tangra::cli {

// One problem's section: the heading with the problem (the line as typed
// when it was refused), then the steps 0 to last of cx's record (none when
// last is -1), then why nothing more is shown (refusal).
std::string html_section(Context& cx, SolutionDisplay& display, bool find,
                         const std::string& input, const std::string& problem, int last,
                         const std::string& refusal);

// The whole page around the sections.
std::string html_page(const std::vector<std::string>& sections);

}  // namespace tangra::cli
