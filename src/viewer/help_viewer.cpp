/*
 * Takes help from a file name to a closed topic window: the file is split into topics, their
 * titles fill a list dialog, and the chosen topic's lines fill a text window. The block is local
 * to the call, so it outlives the window that shows views into it.
 */
#include "viewer/help_viewer.h"

#include "ui/data_files.h"
#include "ui/list_dialog.h"
#include "ui/text_window.h"

namespace tangra {

namespace {

constexpr int kChooseTopic = 1;
constexpr int kCancelTopic = 0;

}  // namespace

int show_help_topic(ui::Screen& screen, const std::vector<std::string_view>& lines) {
  const int kind = help_window_kind(lines);
  if (kind == 0) return 0;
  ui::TextWindowSpec w;
  w.kind = "help_topic";
  w.lines.assign(lines.begin(), lines.end());
  w.paged = kind == kHelpWindowPaged;
  if (w.paged) {
    w.buttons = {{'N', kHelpNextPage, "Next Page"},
                 {'P', kHelpPrevPage, "Prev Page"},
                 {'O', kHelpOk, "OK"}};
    // Enter answers 13 where the OK button answers 1; Esc answers 0, the same number as a topic
    // that was not shown.
    w.keys = {ui::enter_key(kHelpEnter), ui::esc_key(kHelpEscape)};
  }
  // The pointer shows while the window is open, also when it was hidden.
  const bool showed_pointer = screen.pointer_level() == 0;
  if (showed_pointer) screen.show_pointer();
  const int code = ui::run_text_window(screen, w);
  if (showed_pointer) screen.hide_pointer();
  return code;
}

void show_help(ui::Screen& screen, UserChannel& channel, std::string_view name) {
  HelpBlock help;
  int last = -1, error = kHelpLoaded;
  if (!load_help_file(data_path(name), help, last, error)) {
    report_help_error(channel, error, name);
    return;
  }
  ui::ListDialogSpec d;
  d.kind = "help_topics";
  d.x = kHelpListX;
  d.y = kHelpListY;
  d.headings = {std::string(kHelpListHeading), std::string(kHelpListHint)};
  d.items = help_topic_titles(help, last);
  d.current = 0;
  d.buttons = {{'O', kChooseTopic, "OK"}, {'C', kCancelTopic, "Cancel"}};
  d.keys = {ui::enter_key(kChooseTopic), ui::esc_key(kCancelTopic)};
  const ui::ListResult chosen = ui::run_list_dialog(screen, d);
  // With last 4 the choices 0 to 3 pass; with last 0 none does, so an empty list shows no topic.
  if (chosen.code == kChooseTopic && chosen.current >= 0 && chosen.current < last)
    show_help_topic(screen, help.lines(chosen.current));
}

}  // namespace tangra
