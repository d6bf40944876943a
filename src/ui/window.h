// A window on the screen: it saves the pixels it covers (its shadow
// included) when it opens and puts them back when it closes, so that
// closing leaves the screen exactly as it was. Windows close in the reverse
// order of opening. Every dialog, list, form and text window of the toolkit
// is a Window; screens above the toolkit (the editor's prompt window, the
// message box) are built on it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/framebuffer.h"
#include "ui/json.h"
#include "ui/screen.h"

namespace tangra::ui {

// A button of a dialog: its hotkey letter (matched without case, with or
// without Alt), the code a dialog returns when it is pressed, its label.
struct Button {
  char hotkey = 0;
  int code = 0;
  std::string label;
};

// A key that closes a dialog with a code: the character code (Enter 13,
// Esc 27), or 0 with the scan code of an extended key.
struct KeyCode {
  int character = 0;
  int scan = 0;
  int code = 0;
};

class Window {
 public:
  // Opens a window of the given frame (moved to lie on the screen when it
  // does not) and draws its background, frame, title bar and shadow.
  Window(Screen& screen, std::string kind, Rect frame, std::string title = {});
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Puts back the pixels under the window; nothing happens on a second call.
  void close();
  bool is_open() const { return open_; }

  Screen& screen() const { return screen_; }
  const Rect& frame() const { return frame_; }
  // The area inside the frame and below the title bar.
  Rect inside() const;
  // The title bar, empty when the window has no title.
  Rect title_bar() const;
  const std::string& kind() const { return kind_; }
  const std::string& title() const { return title_; }

  // Writes this window's snapshot object: kind, title, frame, and what the
  // kind adds through describe_contents (text lines, buttons ...).
  void describe(JsonWriter& j) const;

  // The frame a window of this size gets at (x, y), or centred on the
  // screen when x or y is below 0; moved to lie on the screen.
  static Rect place(const Screen& screen, int x, int y, int width, int height);

 protected:
  virtual void describe_contents(JsonWriter& j) const {}

 private:
  Screen& screen_;
  std::string kind_;
  std::string title_;
  Rect frame_;
  Framebuffer::Saved saved_;
  bool open_ = true;
};

}  // namespace tangra::ui
