// The instructions screen.
#include "app/instructions.h"

#include "app/shell.h"
#include "app/shell_constants.h"
#include "ui/draw.h"

namespace tangra::app {

namespace {

// Falls back to the screen's own font when there is no font table or the table gives no font, so
// callers need no null check.
const Font& screen_font(const Shell& shell) {
  const Font* f = shell.fonts.table ? shell.fonts.table->get(shell.fonts.screen_text) : nullptr;
  return f ? *f : shell.screen.font();
}

// Texts are placed by their baseline y.
void draw_text_at(Shell& shell, int x, int y, std::string_view text) {
  // draw_label takes the top of the text, so the ascent is subtracted: baseline 50 with ascent 11
  // gives top 39.
  const Font& f = screen_font(shell);
  ui::draw_label(shell.screen.fb(), f, x, y - f.ascent, shell.screen.theme().desk_text, text);
}

// Counting the title as row 0, the instruction lines take rows 2 to 4, row 5 stays blank and the
// ESC line is row 6. Another instruction line would need a larger factor.
int last_line_y(const Shell& shell) { return kInstructionsTitleY + 6 * screen_font(shell).height; }

}  // namespace

int instructions_area_end(const Shell& shell) {
  return last_line_y(shell) + screen_font(shell).height + kInstructionsFrameMargin;
}

void clear_work_area(Shell& shell, bool only_instructions) {
  ui::Framebuffer& fb = shell.screen.fb();
  const ui::FullView full(fb);
  const int top = (shell.screen.menu_bar() ? shell.screen.menu_bar()->height() : 0) + kWorkAreaGap;
  // bar takes inclusive corners, hence the 1 taken off both the area's end and the screen height.
  const int bottom = only_instructions ? instructions_area_end(shell) - 1 : fb.height() - 1;
  fb.bar(0, top, fb.width() - 1, bottom, shell.screen.theme().desk);
}

void draw_instructions(Shell& shell) {
  clear_work_area(shell);
  ui::Framebuffer& fb = shell.screen.fb();
  const ui::FullView full(fb);
  const Font& f = screen_font(shell);
  const int h = f.height;
  const int centre = fb.width() / 2;
  draw_text_at(shell, centre - ui::text_width(f, kInstructionsTitle) / 2, kInstructionsTitleY, kInstructionsTitle);
  // The ESC line sets the common left edge and the frame's width, so a wider instruction line
  // would run past the frame.
  const int width = ui::text_width(f, kInstructionsEsc);
  const int x = centre - width / 2;
  int row = 2;
  for (std::string_view line : kInstructionLines) draw_text_at(shell, x, kInstructionsTitleY + row++ * h, line);
  const int last = last_line_y(shell);
  draw_text_at(shell, x, last, kInstructionsEsc);
  // The added 1 makes the frame's bottom row fall exactly at last + kInstructionsFrameMargin.
  ui::frame_rect(fb,
                 ui::Rect{x - kInstructionsFrameMargin, kInstructionsFrameTop, width + 2 * kInstructionsFrameMargin,
                          last + kInstructionsFrameMargin - kInstructionsFrameTop + 1},
                 shell.screen.theme().desk_text);
  // This baseline is one text height below instructions_area_end, which keeps the banner out of
  // the part that only_instructions clears.
  int y = last + 2 * h + kInstructionsFrameMargin;
  for (std::string_view line : kBannerLines) {
    draw_text_at(shell, centre - ui::text_width(f, line) / 2, y, line);
    y += h;
  }
}

}  // namespace tangra::app
