#include "viewer/step_screen.h"

#include "core/expression_text.h"
#include "record/visibility.h"
#include "typeset/display_areas.h"
#include "typeset/solution_picture.h"
#include "viewer/viewer_limits.h"
#include "viewer/viewer_state.h"

namespace tangra {

namespace {

AreaText area_text(std::string_view text, int placement, bool root, bool maths) {
  return {true, std::string(text), placement, root, maths};
}

// Answers a view, not a copy, so the expression must outlive it; area_text makes the copy that the
// plan keeps.
std::string_view or_undefined(const std::string& expression, std::string_view undefined) {
  return expression.empty() ? undefined : std::string_view(expression);
}

// The description of step a, and the two expressions (or the one of the
// initial problem) below it.
void plan(const SolutionRecord& r, int a, int earlier, std::string_view current,
          std::string_view before, int layout_mode, StepScreen& out) {
  // Clearing the plan first leaves drawn false in the areas not filled below, so nothing from an
  // earlier plan survives.
  out = {};
  const bool one_step = layout_mode == kLayoutOneStep;
  const Step& step = r.at(a);
  out.description = area_text(step.description, one_step ? kPlaceTwoThirds : kPlaceDescription,
                               step.root_display, false);
  // Step 0 has nothing before it, so it takes the single area, and before and earlier go unused.
  if (a >= 1) {
    out.upper = area_text(before, kPlaceBefore, r.at(earlier).root_display, true);
    out.lower = area_text(current, kPlaceAfter, step.root_display, true);
  } else {
    out.single =
        area_text(current, one_step ? kPlaceAfter : kPlaceSingle, step.root_display, true);
  }
}

}  // namespace

bool plan_step_screen(const SolutionRecord& r, int a, int depth, int layout_mode,
                      StepScreen& out, std::string& message) {
  if (a < 0) {
    message = kStepBelowZero;
    return false;
  }
  if (a > last_step(r)) {
    message = kStepBeyondLast;
    return false;
  }
  const std::string_view current = or_undefined(r.at(a).expression, kNowUndefined);
  // The partner is looked up for step 0 too, and its expression is read before plan() ignores it,
  // so partner_step must give a valid step there as well.
  const int j = partner_step(r, a, depth);
  plan(r, a, j, current, or_undefined(r.at(j).expression, kPartnerUndefined), layout_mode, out);
  return true;
}

// The screen is built around last: its description is shown, and when last is 0 only its
// expression appears, whatever first is. The two need not be in ascending order.
bool plan_two_step_screen(const SolutionRecord& r, int first, int last, int layout_mode,
                          StepScreen& out, std::string& message) {
  message.clear();
  const int largest = last_step(r);
  // The message doubles as the failure flag, which is why it is cleared above; the chain keeps
  // only the first problem found.
  if (first < 0) message = kFirstBelowZero;
  else if (first > largest) message = kFirstBeyondLast;
  else if (last < 0) message = kLastBelowZero;
  else if (last > largest) message = kLastBeyondLast;
  if (!message.empty()) return false;
  plan(r, last, first, or_undefined(r.at(last).expression, kNowUndefined),
       or_undefined(r.at(first).expression, kLastUndefined), layout_mode, out);
  return true;
}

std::string screen_label(int number, int total) {
  return "Screen " + num_to_str(number) + " of " + num_to_str(total);
}

LabelPlace screen_label_place(int text_width, int screen_right, int menu_bottom) {
  // With a right edge of 639, a text 100 wide and a menu bottom of 20, the label starts at x 529
  // and y 29.
  return {screen_right - kLabelRightGap - text_width, menu_bottom + kLabelBelowMenu};
}

}  // namespace tangra
