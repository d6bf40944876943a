// The SDL2 window presenter (when the build has SDL2).
#include "ui/window_presenter.h"

#ifdef TANGRA_HAVE_SDL2

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/keyboard.h"

namespace tangra::ui {

namespace {

constexpr int kBaseWidth = 640;
constexpr int kAspectNumerator = 3;  // the screen is 4:3
constexpr int kAspectDenominator = 4;

// The name of a named key, or empty.
std::string_view key_name(SDL_Keycode sym) {
  // An empty result sends the key on to the printable character path in translate; F11, for
  // example, has no name here and is dropped there.
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_ESCAPE: return "Esc";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_INSERT: return "Insert";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PgUp";
    case SDLK_PAGEDOWN: return "PgDn";
    case SDLK_F1: return "F1";
    case SDLK_F2: return "F2";
    case SDLK_F3: return "F3";
    case SDLK_F4: return "F4";
    case SDLK_F5: return "F5";
    case SDLK_F6: return "F6";
    case SDLK_F7: return "F7";
    case SDLK_F8: return "F8";
    case SDLK_F9: return "F9";
    case SDLK_F10: return "F10";
    default: return {};
  }
}

// Keys of the number pad without Num Lock act as the cursor keys.
SDL_Keycode keypad_as_cursor(SDL_Keycode sym, bool num_lock) {
  if (num_lock) {
    // SDL numbers keypad 1 to 9 consecutively with 0 after 9, so 0 needs its own line.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0) return '0';
    if (sym == SDLK_KP_PERIOD) return '.';
  } else {
    switch (sym) {
      case SDLK_KP_8: return SDLK_UP;
      case SDLK_KP_2: return SDLK_DOWN;
      case SDLK_KP_4: return SDLK_LEFT;
      case SDLK_KP_6: return SDLK_RIGHT;
      case SDLK_KP_7: return SDLK_HOME;
      case SDLK_KP_1: return SDLK_END;
      case SDLK_KP_9: return SDLK_PAGEUP;
      case SDLK_KP_3: return SDLK_PAGEDOWN;
      case SDLK_KP_0: return SDLK_INSERT;
      case SDLK_KP_PERIOD: return SDLK_DELETE;
      default: break;
    }
  }
  // The operator keys mean the same with and without Num Lock; keypad Enter passes through
  // unchanged and key_name handles it.
  switch (sym) {
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_DIVIDE: return '/';
    default: return sym;
  }
}

// Owns the SDL window, renderer and texture from open() to close(). The texture is the last one
// made, so a non-null texture_ means that all three exist.
class WindowPresenter : public Presenter {
 public:
  explicit WindowPresenter(int scale) : scale_(std::clamp(scale, 1, 4)) {}
  ~WindowPresenter() override { close(); }

  bool open(const VideoMode& mode, std::string& error) override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError() +
              " (is there a display? TANGRA_PRESENTER=headless runs without one)";
      return false;
    }
    // Set at once, so that close() undoes the SDL start-up even when a later step fails.
    initialised_ = true;
    width_ = mode.width;
    height_ = mode.height;
    // Old modes do not have square pixels. 640 x 200 is shown as 640 x 480, each row stretched 2.4
    // times; 320 x 200 is shown as 320 x 240.
    shown_height_ = width_ * kAspectNumerator / kAspectDenominator;
    // Nearest-pixel scaling. SDL reads this hint when a texture is created, so it has to be set
    // before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Narrow modes start from 640: a 320-wide mode at scale 1 opens at 640 x 480, a 720-wide one
    // at scale 2 at 1440 x 1080.
    const int w = std::max(width_, kBaseWidth) * scale_;
    const int h = w * kAspectNumerator / kAspectDenominator;
    window_ = SDL_CreateWindow(std::string(kWindowTitle).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // The software renderer is the fallback when SDL finds no other.
    if (!renderer_ && window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
      // SDL now scales and centres the picture itself, and reports mouse positions in these
      // logical units, which to_screen relies on.
      SDL_RenderSetLogicalSize(renderer_, width_, shown_height_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    }
    if (!texture_) {
      // The message is fetched before close(), whose SDL calls could replace it.
      error = std::string("cannot open a window: ") + SDL_GetError();
      close();
      return false;
    }
    // The system cursor is hidden because present() draws the toolkit's own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    return true;
  }

  void present(const Framebuffer& fb, const MouseState& mouse) override {
    if (!texture_) return;
    const Framebuffer* source = &fb;
    Framebuffer copy(1, 1);
    if (mouse.visible()) {
      // The pointer goes into a copy; drawn into fb itself, it would stay in the picture and leave
      // a trail.
      copy = fb;
      draw_pointer(copy, mouse.x, mouse.y);
      source = &copy;
    }
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
      RGB c = ega_colour(i);
      // In two-colour modes every index but 0 shows as colour 15.
      if (fb.colours() == 2 && i != 0) c = ega_colour(15);
      palette[i] = 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    const auto& src = source->pixels();
    // The mask keeps the index inside the 16 palette entries, and the loop stops at the shorter
    // buffer.
    for (std::size_t i = 0; i < pixels_.size() && i < src.size(); ++i) pixels_[i] = palette[src[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    redraw();
  }

  WaitResult wait_event(Event& e, int timeout_ms, MouseState& mouse) override {
    // A fixed deadline, so that events translate() drops do not lengthen the wait. A negative
    // timeout waits without limit and leaves this value unused.
    const std::uint64_t until = timeout_ms < 0 ? 0 : now_ms() + static_cast<std::uint64_t>(timeout_ms);
    for (;;) {
      SDL_Event s;
      int got = 0;
      if (timeout_ms < 0) {
        got = SDL_WaitEvent(&s);
      } else {
        const std::uint64_t now = now_ms();
        if (now >= until) return WaitResult::Timeout;
        got = SDL_WaitEventTimeout(&s, static_cast<int>(until - now));
        if (!got) continue;
      }
      if (got && translate(s, e, mouse)) return WaitResult::Event;
    }
  }

  bool poll_event(Event& e, MouseState& mouse) override {
    SDL_Event s;
    // Skips over events without a toolkit meaning, so false means that the queue ran empty.
    while (SDL_PollEvent(&s))
      if (translate(s, e, mouse)) return true;
    return false;
  }

  std::uint64_t now_ms() override { return SDL_GetTicks64(); }
  bool has_mouse() const override { return true; }

  void place_pointer(int x, int y) override {
    if (!window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Repeats SDL's scaling and centring by hand, as warping takes window pixels. For 640 x 200 in
    // a 1280 x 1024 window s is 2 and the top border 32, so (10, 100) goes to (21, 514). The added
    // 0.5 aims at the middle of a pixel, so that rounding down does not slip to its neighbour.
    const double s = std::min(double(ww) / width_, double(wh) / shown_height_);
    const double ox = (ww - s * width_) / 2, oy = (wh - s * shown_height_) / 2;
    SDL_WarpMouseInWindow(window_, int(ox + (x + 0.5) * s), int(oy + (y + 0.5) * s * shown_height_ / height_));
  }

  void close() override {
    // The texture goes before the renderer, which would free it too, and the window last. Clearing
    // the pointers and the flag lets the destructor call this again after an explicit close.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initialised_ = false;
  }

 private:
  // Draws the last uploaded texture, so an exposed or resized window can be repainted without the
  // framebuffer.
  void redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Logical coordinates (width x shown height) to screen pixels.
  void to_screen(int lx, int ly, int& x, int& y) const {
    x = std::clamp(lx, 0, width_ - 1);
    // With 480 shown rows for 200 real ones, ly 241 gives row 100. Clamping brings positions in
    // the borders to the nearest edge.
    y = std::clamp(ly * height_ / std::max(shown_height_, 1), 0, height_ - 1);
  }

  int shift_state() const {
    const SDL_Keymod m = SDL_GetModState();
    int bits = 0;
    if (m & KMOD_LSHIFT) bits |= platform::kShiftLeft;
    if (m & KMOD_RSHIFT) bits |= platform::kShiftRight;
    if (m & KMOD_CTRL) bits |= platform::kShiftCtrl;
    if (m & KMOD_ALT) bits |= platform::kShiftAlt;
    if (m & KMOD_NUM) bits |= platform::kShiftNumLock;
    if (m & KMOD_CAPS) bits |= platform::kShiftCapsLock;
    return bits;
  }

  // Also stores the position in mouse, which key and close events copy later. The buttons field is
  // left to the caller.
  Event mouse_event(EventKind kind, int lx, int ly, MouseState& mouse) {
    Event e;
    e.kind = kind;
    to_screen(lx, ly, e.x, e.y);
    mouse.x = e.x;
    mouse.y = e.y;
    e.shift = shift_state();
    return e;
  }

  // Returns true only when e holds an event to deliver; window repaints are handled here and
  // reported as false.
  bool translate(const SDL_Event& s, Event& e, MouseState& mouse) {
    switch (s.type) {
      case SDL_QUIT:
        e = Event{};
        e.kind = EventKind::Close;
        e.x = mouse.x;
        e.y = mouse.y;
        e.shift = shift_state();
        return true;
      case SDL_WINDOWEVENT:
        if (s.window.event == SDL_WINDOWEVENT_EXPOSED || s.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
        return false;
      case SDL_KEYDOWN: {
        const SDL_Keymod m = static_cast<SDL_Keymod>(s.key.keysym.mod);
        WindowKey k;
        k.shift = m & KMOD_SHIFT;
        k.ctrl = m & KMOD_CTRL;
        k.alt = m & KMOD_ALT;
        k.num_lock = m & KMOD_NUM;
        k.caps_lock = m & KMOD_CAPS;
        // Num Lock has to be applied first, as it decides whether a keypad key is looked up by
        // name or as a character.
        const SDL_Keycode sym = keypad_as_cursor(s.key.keysym.sym, k.num_lock);
        k.name = key_name(sym);
        if (k.name.empty()) {
          if (sym < 32 || sym > 126) return false;
          k.character = static_cast<int>(sym);
        }
        if (!pc_key_of(k, e)) return false;
        // pc_key_of sets the left Shift bit for either Shift key; with the right one held, this
        // moves it to the right bit.
        if (s.key.keysym.mod & KMOD_RSHIFT) e.shift = (e.shift & ~platform::kShiftLeft) | platform::kShiftRight;
        e.x = mouse.x;
        e.y = mouse.y;
        return true;
      }
      case SDL_MOUSEMOTION:
        e = mouse_event(EventKind::MouseMove, s.motion.x, s.motion.y, mouse);
        e.buttons = mouse.buttons;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int bit = s.button.button == SDL_BUTTON_LEFT    ? platform::kButtonLeft
                        : s.button.button == SDL_BUTTON_RIGHT ? platform::kButtonRight
                                                              : 0;
        // Buttons other than left and right have no bit and are ignored.
        if (!bit) return false;
        const bool down = s.type == SDL_MOUSEBUTTONDOWN;
        // Updated before the event is filled in, so a MouseDown includes its own button and a
        // MouseUp no longer does.
        mouse.buttons = down ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
        e = mouse_event(down ? EventKind::MouseDown : EventKind::MouseUp, s.button.x, s.button.y, mouse);
        e.buttons = mouse.buttons;
        return true;
      }
      default:
        return false;
    }
  }

  int scale_;
  bool initialised_ = false;
  int width_ = 0, height_ = 0, shown_height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

bool window_presenter_built() { return true; }

// Opens nothing yet and leaves error alone; display problems come out of open().
std::unique_ptr<Presenter> make_window_presenter(int scale, std::string& error) {
  return std::make_unique<WindowPresenter>(scale);
}

}  // namespace tangra::ui

#else  // no SDL2 in this build

namespace tangra::ui {

bool window_presenter_built() { return false; }

// Callers get a null pointer here, with the reason in error.
std::unique_ptr<Presenter> make_window_presenter(int, std::string& error) {
  error = "this tangra was built without SDL2, so it cannot open a window; "
          "TANGRA_PRESENTER=headless runs it with a script";
  return nullptr;
}

}  // namespace tangra::ui

#endif
