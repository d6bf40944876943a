// Keys of the window as PC key events: the US keyboard's shifted
// characters, Ctrl and Alt with letters, the named keys, and the shift
// state bits.
#include <cctype>
#include <string_view>

#include "platform/keyboard.h"
#include "ui/window_presenter.h"

namespace tangra::ui {

namespace {

// The characters of the US keyboard with Shift held.
char shifted(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  constexpr std::string_view plain = "1234567890-=[]\\;',./`";
  constexpr std::string_view with_shift = "!@#$%^&*()_+{}|:\"<>?~";
  const std::size_t i = plain.find(c);
  return i == std::string_view::npos ? c : with_shift[i];
}

int shift_bits(const WindowKey& k) {
  int bits = 0;
  if (k.shift) bits |= platform::kShiftLeft;
  if (k.ctrl) bits |= platform::kShiftCtrl;
  if (k.alt) bits |= platform::kShiftAlt;
  if (k.num_lock) bits |= platform::kShiftNumLock;
  if (k.caps_lock) bits |= platform::kShiftCapsLock;
  return bits;
}

}  // namespace

bool pc_key_of(const WindowKey& k, Event& out) {
  std::optional<platform::Key> key;
  if (!k.name.empty()) {
    key = platform::named_key(k.shift && k.name == "Tab" ? std::string_view("ShiftTab") : k.name);
  } else if (k.character >= 32 && k.character <= 126) {
    const char c = static_cast<char>(k.character);
    if (k.alt && std::isalnum(static_cast<unsigned char>(c))) {
      key = platform::alt_key(c);
    } else if (k.ctrl && std::isalpha(static_cast<unsigned char>(c))) {
      key = platform::ctrl_key(c);
    } else {
      const bool letter = c >= 'a' && c <= 'z';
      const bool upper = letter ? k.shift != k.caps_lock : k.shift;
      key = platform::character_key(upper ? shifted(c) : c);
    }
  }
  if (!key) return false;
  out = Event{};
  out.kind = EventKind::Key;
  out.character = key->character;
  out.scan = key->scan;
  out.shift = key->shift | shift_bits(k);
  return true;
}

}  // namespace tangra::ui
