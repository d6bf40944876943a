// The web presenter (built only by the web build, tools/web/build.sh).
#include "app/web/web_presenter.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "ui/window_presenter.h"

namespace tangra::app {

namespace {

// The page's key names, in the order of its numbers (1 is Enter).
constexpr std::string_view kWebKeyNames[] = {"Enter", "Esc", "Tab",  "Backspace", "Delete", "Insert", "Up",
                                             "Down",  "Left", "Right", "Home", "End",   "PgUp",   "PgDn",
                                             "F1",    "F2",  "F3",   "F4",   "F5",    "F6",     "F7",
                                             "F8",    "F9",  "F10"};
// The highest valid key number, since the page counts from 1: with these 24 names, 15 is F1 and 24
// is F10.
constexpr int kWebKeyNameCount = sizeof kWebKeyNames / sizeof kWebKeyNames[0];

// How long a wait with an empty queue lets the browser run before looking
// again, and how often a poll during a solve gives the browser a turn.
constexpr int kIdleSleepMs = 10;
constexpr double kPollYieldMs = 40;

// The page reports one Shift bit without a side; it is passed on as the left Shift key.
int shift_bits(int mods) {
  int bits = 0;
  if (mods & kWebShift) bits |= platform::kShiftLeft;
  if (mods & kWebCtrl) bits |= platform::kShiftCtrl;
  if (mods & kWebAlt) bits |= platform::kShiftAlt;
  if (mods & kWebNumLock) bits |= platform::kShiftNumLock;
  if (mods & kWebCapsLock) bits |= platform::kShiftCapsLock;
  return bits;
}

// Takes one of two ways: a plain character goes through character_key, while a named key or a
// combination with Ctrl or Alt goes through pc_key_of. False means the key has no event here. The
// pointer position is left to the caller.
bool key_event(const WebInput& in, ui::Event& out) {
  const bool ctrl = in.mods & kWebCtrl, alt = in.mods & kWebAlt;
  if (in.name == 0 && !ctrl && !alt) {
    // A plain character: what the page's keyboard layout gave.
    if (in.character < 32 || in.character > 126) return false;
    // The range test has left printable ASCII, so the cast to char keeps the value.
    const auto key = platform::character_key(static_cast<char>(in.character));
    if (!key) return false;
    out = ui::Event{};
    out.kind = ui::EventKind::Key;
    out.character = key->character;
    out.scan = key->scan;
    // Joins the shift bits that come with the character to those of the modifiers reported by the
    // page.
    out.shift = key->shift | shift_bits(in.mods);
    return true;
  }
  ui::WindowKey k;
  k.shift = in.mods & kWebShift;
  k.ctrl = ctrl;
  k.alt = alt;
  k.num_lock = in.mods & kWebNumLock;
  k.caps_lock = in.mods & kWebCapsLock;
  // Name 0 and numbers past the table fall through to in.base, so with Ctrl or Alt held the base
  // character counts and not in.character.
  if (in.name >= 1 && in.name <= kWebKeyNameCount) {
    k.name = kWebKeyNames[in.name - 1];
  } else {
    k.character = in.base;
  }
  return ui::pc_key_of(k, out);
}

}  // namespace

// Turns one page input into an event and keeps mouse up to date as it goes. On false the input is
// to be dropped, and mouse has not been changed.
bool event_of_web_input(const WebInput& in, ui::Event& out, ui::MouseState& mouse) {
  if (in.type == kWebKey) {
    if (!key_event(in, out)) return false;
    // A key event carries the last known pointer position.
    out.x = mouse.x;
    out.y = mouse.y;
    return true;
  }
  if (in.type != kWebMouseDown && in.type != kWebMouseUp && in.type != kWebMouseMove) return false;
  int bit = 0;
  if (in.type != kWebMouseMove) {
    // Browsers number the left button 0, the middle one 1 and the right one 2. The middle button
    // is refused before the button state is touched.
    bit = in.button == 0 ? platform::kButtonLeft : in.button == 2 ? platform::kButtonRight : 0;
    if (!bit) return false;
    // Sets or clears just the one bit: with left held, pressing right gives both bits, and
    // releasing left then leaves right. The event below carries the state after this change.
    mouse.buttons = in.type == kWebMouseDown ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
  }
  out = ui::Event{};
  out.kind = in.type == kWebMouseDown ? ui::EventKind::MouseDown
             : in.type == kWebMouseUp ? ui::EventKind::MouseUp
                                      : ui::EventKind::MouseMove;
  out.x = in.x;
  out.y = in.y;
  out.buttons = mouse.buttons;
  out.shift = shift_bits(in.mods);
  mouse.x = in.x;
  mouse.y = in.y;
  return true;
}

}  // namespace tangra::app

// The page's side of the presenter (web/tangra_shell.html defines tangra).
EM_JS(void, tangra_web_open, (int width, int height), { Module.tangra.open(width, height); });
// The subarray is a view of the program's memory, not a copy, and the next present overwrites
// those bytes. Its length is four bytes a pixel, 896000 for 640x350.
EM_JS(void, tangra_web_show, (const std::uint8_t* rgba, int width, int height), {
  Module.tangra.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// Shifting the address by 2 turns it into an index of 32-bit cells. The "| 0" makes each entry an
// integer, with 0 for a missing one. The result is 0 when the page has nothing to give.
EM_JS(int, tangra_web_take, (int* out), {
  const e = Module.tangra.take();
  if (!e) return 0;
  for (let i = 0; i < 8; ++i) HEAP32[(out >> 2) + i] = e[i] | 0;
  return 1;
});
EM_JS(void, tangra_web_waiting, (const char* state), {
  Module.tangra.waiting(state ? UTF8ToString(state) : "{}");
});
EM_JS(void, tangra_web_busy, (), { Module.tangra.busy(); });

namespace tangra::app {

namespace {

// Input collects on the page's side and is fetched by take, for waits and polls alike. The program
// shares its thread with the browser, so both calls sleep to let new input arrive, and
// last_yield_ms_ records the latest such turn. The method open has to come first: it sets the size
// that present and take rely on.
class WebPresenter : public ui::Presenter {
 public:
  bool open(const ui::VideoMode& mode, std::string&) override {
    width_ = mode.width;
    height_ = mode.height;
    // Filling with 255 makes every pixel opaque; present rewrites only red, green and blue and
    // leaves the alpha byte alone.
    rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
    tangra_web_open(width_, height_);
    start_ms_ = emscripten_get_now();
    last_yield_ms_ = start_ms_;
    return true;
  }

  void present(const ui::Framebuffer& fb, const ui::MouseState& mouse) override {
    const ui::Framebuffer* source = &fb;
    ui::Framebuffer copy(1, 1);
    // The pointer is drawn into a copy, so the program's own framebuffer never contains it.
    if (mouse.visible()) {
      copy = fb;
      ui::draw_pointer(copy, mouse.x, mouse.y);
      source = &copy;
    }
    ui::RGB palette[16];
    // In a two-colour mode each index except 0 shows as colour 15.
    for (int i = 0; i < 16; ++i) palette[i] = fb.colours() == 2 && i != 0 ? ui::ega_colour(15) : ui::ega_colour(i);
    const auto& src = source->pixels();
    // Stops at the end of the smaller buffer, and the mask with 15 keeps the index inside the
    // palette.
    for (std::size_t i = 0; i * 4 < rgba_.size() && i < src.size(); ++i) {
      const ui::RGB& c = palette[src[i] & 15];
      rgba_[i * 4] = c.r;
      rgba_[i * 4 + 1] = c.g;
      rgba_[i * 4 + 2] = c.b;
    }
    tangra_web_show(rgba_.data(), width_, height_);
  }

  ui::WaitResult wait_event(ui::Event& e, int timeout_ms, ui::MouseState& mouse) override {
    // A negative timeout waits without limit; until is then not looked at.
    const double until = timeout_ms < 0 ? 0 : emscripten_get_now() + timeout_ms;
    bool told = false;
    for (;;) {
      // The queue is tried before the clock, so even a timeout of 0 delivers input that is already
      // there.
      if (take(e, mouse)) {
        tangra_web_busy();
        return ui::WaitResult::Event;
      }
      if (timeout_ms >= 0 && emscripten_get_now() >= until) {
        tangra_web_busy();
        return ui::WaitResult::Timeout;
      }
      // The state is sent once per wait, and only if no input was ready and the time was not yet
      // up, so quick waits do not pay for a snapshot.
      if (!told) {
        const std::string state = snapshot_ ? snapshot_() : std::string("{}");
        tangra_web_waiting(state.c_str());
        told = true;
      }
      emscripten_sleep(kIdleSleepMs);
      // This sleep counts as the browser's turn too, so a poll soon after a wait does not yield
      // again.
      last_yield_ms_ = emscripten_get_now();
    }
  }

  bool poll_event(ui::Event& e, ui::MouseState& mouse) override {
    const double now = emscripten_get_now();
    // Polls come often during a solve; sleeping in each one would slow it down.
    if (now - last_yield_ms_ >= kPollYieldMs) {
      emscripten_sleep(0);  // the browser's turn: its input reaches the queue
      last_yield_ms_ = emscripten_get_now();
    }
    return take(e, mouse);
  }

  // Counts from the moment open was called.
  std::uint64_t now_ms() override { return static_cast<std::uint64_t>(emscripten_get_now() - start_ms_); }
  bool has_mouse() const override { return true; }
  void place_pointer(int, int) override {}  // a page cannot move the browser's pointer
  void close() override {}
  void set_snapshot_source(std::function<std::string()> source) override { snapshot_ = std::move(source); }

 private:
  bool take(ui::Event& e, ui::MouseState& mouse) {
    int raw[8];
    // Input that gives no event is skipped and the next one tried, so false means the queue is
    // empty.
    while (tangra_web_take(raw)) {
      // The eight numbers are matched to WebInput's fields by position, so the page must send them
      // in the order of the fields.
      WebInput in{raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], raw[6], raw[7]};
      if (in.type != kWebKey) {
        // Keeps the pointer on the screen: at a width of 640, x = 700 becomes 639 and x = -5
        // becomes 0.
        in.x = in.x < 0 ? 0 : in.x >= width_ ? width_ - 1 : in.x;
        in.y = in.y < 0 ? 0 : in.y >= height_ ? height_ - 1 : in.y;
      }
      if (event_of_web_input(in, e, mouse)) return true;
    }
    return false;
  }

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  double start_ms_ = 0, last_yield_ms_ = 0;
  std::function<std::string()> snapshot_;
};

}  // namespace

std::unique_ptr<ui::Presenter> make_web_presenter() { return std::make_unique<WebPresenter>(); }

}  // namespace tangra::app
