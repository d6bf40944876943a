// The explanation box: an explanation file shown in a scrolling box with
// the title "Explanation from file " and the file name.
#pragma once

#include <string>

#include "ui/screen.h"
#include "viewer/viewer_look.h"

namespace tangra {

inline constexpr std::string_view kExplanationTitle = "Explanation from file ";

// The words keep this margin from the frame around the box's text area.
inline constexpr int kExplanationMarginX = 4;
inline constexpr int kExplanationMarginY = 2;
// Where the lines are laid out and drawn within the box's text area.
ui::Rect explanation_text_rect(const ui::Rect& area);

// Shows the file (found through data_path) until the user closes the box:
// Esc, Enter or the close control. False when the file could not be opened
// (nothing said) or loaded (its message shown on cx's channel). The letter
// sets of explanation files are in force while it is open.
bool show_explanation_box(ui::Screen& screen, Context& cx, const DisplaySettings& display,
                          const ViewerFonts& fonts, const std::string& name);

}  // namespace tangra
