// What one screen of the viewer shows: which text goes into which display
// area with which placement and root display flag (show_step and
// show_2_steps), with their consistency messages, and the screen label.
#pragma once

#include <string>
#include <string_view>

#include "core/solution_record.h"

namespace tangra {

inline constexpr std::string_view kNowUndefined = "< prob_now undefined >";
inline constexpr std::string_view kLastUndefined = "< prob_last undefined >";
inline constexpr std::string_view kPartnerUndefined = "< undefined >";

inline constexpr std::string_view kStepBelowZero = "Mistake in show_step(), step < 0";
inline constexpr std::string_view kStepBeyondLast = "Mistake in show_step(), step > largest";
inline constexpr std::string_view kFirstBelowZero =
    "Mistake in show_2_steps, first_step less than 0";
inline constexpr std::string_view kFirstBeyondLast = "Mistake in show_2_steps, first step > largest";
inline constexpr std::string_view kLastBelowZero = "Mistake in show_2_steps, last_step < 0";
inline constexpr std::string_view kLastBeyondLast = "Mistake in show_2_steps, last_step > largest";

// One text drawn into one area.
struct AreaText {
  bool drawn = false;
  std::string text;
  int placement = 0;
  bool root_display = true;  // the flag of the step the text belongs to
  bool maths = false;        // an expression (else a description)
};

struct StepScreen {
  AreaText description;
  AreaText upper;   // the expression before the step
  AreaText lower;   // the expression after it
  AreaText single;  // the initial problem
};

// The screen of step a at the viewing depth in the layout mode. False with
// the consistency message in message when a is no step of the record.
bool plan_step_screen(const SolutionRecord& r, int a, int depth, int layout_mode,
                      StepScreen& out, std::string& message);
// The screen of the explicit pair first, last.
bool plan_two_step_screen(const SolutionRecord& r, int first, int last, int layout_mode,
                          StepScreen& out, std::string& message);

// "Screen " + number + " of " + total.
std::string screen_label(int number, int total);
// Where the label of text_width pixels starts: it ends 10 pixels left of the
// screen's right edge, its top 9 pixels below the menu bar's bottom row.
struct LabelPlace {
  int x = 0;
  int top = 0;
};
LabelPlace screen_label_place(int text_width, int screen_right, int menu_bottom);

}  // namespace tangra
