// Pictures of a worked solution: the solution screen of one step drawn into
// a 640x350 framebuffer in the "mAths and description" layout, and the
// walk over the steps shown at a depth that saves one picture per step.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "ui/font.h"
#include "typeset/word_layout.h"
#include "ui/framebuffer.h"

namespace tangra {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 350;
// The maths indent: expressions start this far into their area, or at the
// narrow indent when some expression of the solution is long.
inline constexpr int kMathsIndent = 100;
inline constexpr int kNarrowMathsIndent = 20;
inline constexpr int kLongExpression = 29;

// Placement codes of the solution screen.
inline constexpr int kPlaceDescription = kPlaceCentred;                 // 1
inline constexpr int kPlaceSingle = kPlaceIndent;                       // 0x20
inline constexpr int kPlaceBefore = kPlaceIndent | kPlaceTwoThirds;     // 0x24
inline constexpr int kPlaceAfter = kPlaceIndent | kPlaceOneThird;       // 0x28

// The colours of a picture (EGA palette indices).
struct PictureColours {
  int background = 15;  // white
  int text = 0;         // black description
  int maths = 1;        // blue expressions
  int rule = 8;         // dark grey separator
};

struct PictureFonts {
  const FontTable* table = nullptr;
  int main = 0;         // maths main font
  int power = 0;        // maths power font
  int description = 0;  // words of the description
  // The next smaller pair, for a screen of which something would not fit its
  // area in the usual fonts (0: none); its main font serves the plain words
  // of the description as well (typeset/screen_fonts.h).
  int narrow_main = 0;
  int narrow_power = 0;
};

// One screen: the step's description, and either the initial problem
// (initial) or the expression before and after the step. Expressions are in
// expression notation, each with the root display flag of its step.
struct SolutionScreen {
  std::string description;
  std::string previous;
  std::string current;
  bool initial = false;
  bool previous_root = true;
  bool current_root = true;
  int maths_indent = kMathsIndent;
};

// Draws the screen into fb (which should be 640x350). Maths words and
// expressions go through converter; cx.root_display is set for each
// expression from its flag and restored afterwards.
void draw_solution_screen(ui::Framebuffer& fb, Context& cx, const PictureFonts& fonts,
                          const SolutionScreen& screen, const WordConverter& converter,
                          const PictureColours& colours = {});

// The steps shown at a depth and the partner drawn above each are those of
// record/visibility.h.

// Writes step-001.png onwards into dir (created when missing), one picture
// per shown step, with the fonts MEDIUM.FNT, SMALL.FNT and TINY.FNT (for
// expressions too wide for their area) loaded into fonts from the data
// directory. False with a reason in error on failure.
bool write_solution_pictures(Context& cx, FontTable& fonts, const std::string& dir, int depth,
                             const WordConverter& converter, std::string& error);

// True when every font the pictures use loads; else false with the reason
// in error, so that a run can refuse at its start.
bool picture_fonts_load(std::string& error);

}  // namespace tangra
