// The solution listed as text in a scrolling text window: each step of the
// plain solution with its sentence and its expression in the terminal's
// linear notation. The program shows solutions this way while it has no
// solution viewer; the window's first line says so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra::app {

struct Shell;

inline constexpr std::string_view kPlainSolutionTitle = "The solution, as text";
inline constexpr std::string_view kPlainSolutionNote =
    "(This version lists the steps as text; the solution viewer is not in it yet.)";
inline constexpr int kPlainSolutionWidth = 600;  // pixels of text a line takes
inline constexpr int kPlainSolutionMargin = 60;  // on narrow screens: the screen less this

// The terminal's linear notation in ASCII, as the screen fonts draw it.
std::string plain_ascii(std::string_view text);
// The lines of the window, for tests too.
std::vector<std::string> plain_solution_lines(Shell& shell);
void show_plain_solution(Shell& shell);

}  // namespace tangra::app
