// A software framebuffer that the whole interactive program draws into,
// whatever presents it (a window, or a headless run that saves pictures).
// Pixels hold palette indices 0-15 (the 16 EGA colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tangra::ui {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width - 1; }
  int bottom() const { return top + height - 1; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// A video mode of the start-up option V: screen size and colour count.
struct VideoMode {
  int option;  // 1..9
  int width;
  int height;
  int colours;
  const char* name;
};
// The table of modes; option 5 (640x350, 16 colours) is the usual one.
// Option 0 (chosen automatically) and unknown options give nullptr.
const VideoMode* find_video_mode(int option);

struct RGB {
  std::uint8_t r, g, b;
};
// The 16 EGA colours.
const RGB& ega_colour(int index);

enum class DrawMode { Replace, Invert };

// Pixels are EGA palette indices 0-15 in every mode; colours() tells how
// many colours the mode shows, and the PNG writer reduces the indices to
// them (on two-colour screens every colour but 0 shows white).
class Framebuffer {
 public:
  Framebuffer(int width, int height, int colours = 16);
  int width() const { return width_; }
  int height() const { return height_; }
  int colours() const { return colours_; }

  // The current view rectangle; every drawing operation is clipped to it.
  void set_view(const Rect& r);
  const Rect& view() const { return view_; }
  void reset_view();

  void put_pixel(int x, int y, int colour, DrawMode mode = DrawMode::Replace);
  int get_pixel(int x, int y) const;  // -1 outside the screen
  void line(int x0, int y0, int x1, int y1, int colour, DrawMode mode = DrawMode::Replace);
  // Filled bar between two corners, both included, in either order.
  void bar(int x0, int y0, int x1, int y1, int colour);
  // Fills the whole screen, whatever the view.
  void clear(int colour);

  // Saving and restoring a screen area. The saved area is the part of r on
  // the screen; restoring writes it back whatever the view is then.
  struct Saved {
    Rect area;
    std::vector<std::uint8_t> pixels;
  };
  Saved save_area(const Rect& r) const;
  void restore_area(const Saved& s);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_, height_, colours_;
  Rect view_;
  std::vector<std::uint8_t> pixels_;
};

// Writes the framebuffer, or a rectangle of it, as a PNG file. Returns false
// (with a reason in error) when the file cannot be written or PNG support
// was not built.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error);
bool write_png(const Framebuffer& fb, const Rect& area, const std::string& path,
               std::string& error);

}  // namespace tangra::ui
