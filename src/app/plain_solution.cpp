// The solution as text.
#include "app/plain_solution.h"

#include <algorithm>

#include "app/cli/cli_hooks.h"
#include "app/shell.h"
#include "record/visibility.h"
#include "ui/dialog.h"
#include "ui/text_window.h"

namespace tangra::app {

namespace {

// The terminal's linear notation uses a few characters beyond ASCII, which
// the screen fonts do not have: raised characters become a power ("x²" to
// "x^2"), the rest a name or a plain sign.
constexpr std::string_view kRaised[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹", "⁻",
                                        "ᵃ", "ᵇ", "ᶜ", "ᵈ", "ᵉ", "ᶠ", "ᵍ", "ʰ", "ⁱ", "ʲ", "ᵏ", "ˡ", "ᵐ",
                                        "ⁿ", "ᵒ", "ᵖ", "ʳ", "ˢ", "ᵗ", "ᵘ", "ᵛ", "ʷ", "ˣ", "ʸ", "ᶻ"};
// Entry k is the ASCII spelling of kRaised[k], so both tables must keep the same order and length;
// q is in neither.
constexpr char kRaisedAs[] = "0123456789-abcdefghijklmnoprstuvwxyz";
struct Spelt {
  std::string_view from, to;
};
constexpr Spelt kSpelt[] = {{"·", "*"}, {"π", "pi"}, {"∫", "int "}, {"√", "sqrt"}, {"∛", "cbrt"}};

}  // namespace

// Reads the text as UTF-8 from left to right. The flag raised spans a run of raised characters, so
// that the run gets one '^' in front: "x²³" becomes "x^23" and "2·x⁻¹" becomes "2*x^-1".
std::string plain_ascii(std::string_view text) {
  std::string out;
  bool raised = false;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out += text[i++];
      raised = false;
      continue;
    }
    bool done = false;
    for (std::size_t k = 0; k < std::size(kRaised) && !done; ++k) {
      if (text.substr(i, kRaised[k].size()) != kRaised[k]) continue;
      if (!raised) out += '^';
      out += kRaisedAs[k];
      raised = true;
      i += kRaised[k].size();
      done = true;
    }
    // Tried after the raised characters; done keeps a character already written from being matched
    // again.
    for (const Spelt& s : kSpelt) {
      if (done || text.substr(i, s.from.size()) != s.from) continue;
      out += s.to;
      raised = false;
      i += s.from.size();
      done = true;
    }
    if (done) continue;
    out += '?';  // a character this table does not know: one mark for its bytes
    raised = false;
    // Skips the continuation bytes (10xxxxxx) after the lead byte, so a three-byte character gives
    // a single '?'.
    for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;) ++i;
  }
  return out;
}

std::vector<std::string> plain_solution_lines(Shell& shell) {
  const SolutionRecord& r = shell.cx.record;
  std::vector<std::string> lines = {std::string(kPlainSolutionNote), ""};
  int number = 0;
  // The printed number counts the steps shown, not their index i in the record, so it stays
  // consecutive when steps are left out.
  for (int i : shown_steps(r, 1)) {
    const Step& step = r.at(i);
    lines.push_back(std::to_string(++number) + ". " + step.description);
    const std::string_view e = without_continuation(step.expression);
    // A step without an expression gets its sentence alone. The test for "= " looks at
    // step.expression, not at e, from which the continuation has been taken off.
    if (!e.empty())
      lines.push_back(std::string(is_continued(step.expression) ? "      = " : "      ") +
                      plain_ascii(cli::display_linear(shell.cx, shell.display, e, step.root_display)));
    lines.push_back("");
  }
  // On a screen 640 pixels wide the limit is 580 (640 - 60); from 660 upwards it stays at 600.
  return ui::wrap_lines(shell.screen.font(), lines,
                       std::min(kPlainSolutionWidth, shell.screen.fb().width() - kPlainSolutionMargin));
}

void show_plain_solution(Shell& shell) {
  ui::TextWindowSpec w;
  w.kind = "plain_solution";
  w.title = std::string(kPlainSolutionTitle);
  w.lines = plain_solution_lines(shell);
  ui::run_text_window(shell.screen, w);
}

}  // namespace tangra::app
