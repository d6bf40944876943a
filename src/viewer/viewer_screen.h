// The viewer's screen: draws the step screens into the display areas of
// the layout mode, the screen label below the menu bar, and shows messages
// and explanation files. The walk and Explain ask it for what they show.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"
#include "typeset/display_areas.h"
#include "ui/json.h"
#include "ui/screen.h"
#include "viewer/step_screen.h"
#include "viewer/viewer_look.h"
#include "viewer/viewer_state.h"

namespace tangra {

// The colours of the viewer's screen.
struct ViewerColours {
  int background = 15;
  int text = 0;   // descriptions and the label
  int maths = 1;  // expressions
  int rule = 0;   // the line between the description and the maths
};
ViewerColours viewer_colours(const ui::Screen& screen);

class ViewerScreen : public ViewerOutput {
 public:
  // menu_bottom: the bottom row of the viewer's menu bar.
  ViewerScreen(ui::Screen& screen, Context& cx, const DisplaySettings& display,
               const ViewerFonts& fonts, const ViewerState& state, int menu_bottom);

  void show_message(std::string_view text) override;
  void show_step(int a) override;
  void show_2_steps(int first, int last) override;
  void draw_screen_label() override;
  bool show_explanation_file(const std::string& name) override;

  // The display areas for the present layout mode.
  void compute_areas();
  const DisplayAreas& areas() const { return areas_; }
  const StepScreen& shown() const { return shown_; }
  const std::string& label() const { return label_; }

  // The screen's part of the state snapshot.
  void describe(ui::JsonWriter& j) const;

 private:
  void draw(const StepScreen& plan);
  void draw_area(const AreaText& t, const ui::Rect& area, WordLayout& words);

  ui::Screen& screen_;
  Context& cx_;
  const DisplaySettings& display_;
  const ViewerFonts& fonts_;
  const ViewerState& state_;
  int menu_bottom_;
  DisplayAreas areas_;
  StepScreen shown_;
  std::string label_;
  ui::Rect label_rect_{};
};

}  // namespace tangra
