/*
 * Uses cx.root_display as a latch: one pass acts only while it is set and clears it, the other
 * does the reverse, so repeating either call at once does nothing. Powers are found by searching
 * the text of part, which is only read.
 */
#include "solver/roots.h"

#include "core/expression_text.h"
#include "record/steps.h"

namespace tangra {

namespace {


int count_square_roots(std::string_view part) {
  return count_str("^(1/2)", part) + count_str("^.5", part);
}

int count_cube_roots(std::string_view part) {
  // The prefix ^.33 also matches longer decimals such as ^.3333.
  return count_str("^(1/3)", part) + count_str("^.33", part);
}

}  // namespace

bool roots_to_powers(Context& cx, std::string& whole, int depth, std::string& part) {
  if (!cx.root_display) return false;
  cx.root_display = false;  // from now on stored steps show powers
  const bool square = count_square_roots(part) > 0;
  const bool cube = count_cube_roots(part) > 0;
  if (!square && !cube) return false;
  std::string sentence = "We can write";
  if (square) sentence += " square roots as powers of a half";
  if (square && cube) sentence += ", and";
  if (cube) sentence += " cube roots as powers of a third";
  sentence += ".";
  record_step(cx, step_kind::roots_to_powers, {sentence}, whole, depth, true);
  return true;
}

bool powers_to_roots(Context& cx, std::string& whole, int depth, std::string& part) {
  if (cx.root_display) return false;
  SolutionRecord& r = cx.record;
  if (r.current >= 0 && r.at(r.current).kind == step_kind::roots_to_powers) {
    // Nothing happened since the roots became powers: forget that step.
    cx.root_display = true;
    truncate_steps(cx, r.current - 1);
    return false;
  }
  // Set before the counts are tested, so the display returns to roots even when no power is found
  // and no step is recorded.
  cx.root_display = true;
  const int s = count_square_roots(part);
  const int c = count_cube_roots(part);
  if (s == 0 && c == 0) return false;
  std::string sentence = "Write";
  // Singular and plural are chosen separately: s = 2 and c = 1 give "Write the powers of a half as
  // square roots, and the power of a third as a cube root."
  if (s == 1) sentence += " the power of a half as a square root";
  if (s > 1) sentence += " the powers of a half as square roots";
  if (s > 0 && c > 0) sentence += ", and";
  if (c == 1) sentence += " the power of a third as a cube root";
  if (c > 1) sentence += " the powers of a third as cube roots";
  sentence += ".";
  record_step(cx, step_kind::powers_to_roots, {sentence}, whole, depth, true);
  return true;
}

}  // namespace tangra
