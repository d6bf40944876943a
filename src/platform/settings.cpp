// Reading and checking the platform settings.
#include "platform/settings.h"

#include <charconv>
#include <cstdlib>

namespace tangra::platform {

namespace {

// Reads the variables one after another into a local PlatformSettings, checks each that is set,
// and copies the result out only when all have passed. The first bad value ends the reading with a
// message, most of them built by refusal. Numbers must fill their whole value and lie in range,
// which read_number checks. The presenter has to be read before the script, whose check depends on
// it.
bool read_number(std::string_view s, long low, long high, long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && p == end && out >= low && out <= high;
}

std::string refusal(const char* name, std::string_view value, std::string_view takes) {
  return std::string(name) + " has the unknown value '" + std::string(value) + "'; it takes " +
         std::string(takes) + ".";
}

}  // namespace

bool read_settings(const EnvLookup& lookup, PlatformSettings& out, std::string& error) {
  PlatformSettings s;
  // An empty variable counts as unset and keeps its default. The view points into storage owned by
  // lookup, so paths are copied into strings.
  auto get = [&](const char* name) -> std::optional<std::string_view> {
    const char* v = lookup(name);
    if (!v || !*v) return std::nullopt;
    return std::string_view(v);
  };
  auto fail = [&](std::string message) {
    error = std::move(message);
    return false;
  };
  if (auto v = get("TANGRA_PRESENTER")) {
    if (*v == "window") s.presenter = PresenterKind::Window;
    else if (*v == "headless") s.presenter = PresenterKind::Headless;
    else return fail(refusal("TANGRA_PRESENTER", *v, "window or headless"));
  }
  if (auto v = get("TANGRA_SCRIPT")) {
    if (s.presenter != PresenterKind::Headless) {
      return fail("TANGRA_SCRIPT is read by the headless presenter only; set TANGRA_PRESENTER=headless.");
    }
    s.script_path = std::string(*v);
  }
  if (auto v = get("TANGRA_ADAPTER")) {
    // An empty result must be refused here, since nullopt in the settings means the presenter's
    // own adapter.
    s.adapter = emulated_adapter(*v);
    if (!s.adapter) return fail(refusal("TANGRA_ADAPTER", *v, emulated_adapter_names()));
  }
  if (auto v = get("TANGRA_FREE_MEMORY")) {
    if (!read_number(*v, 0, kMaxFreeMemory, s.free_memory))
      return fail(refusal("TANGRA_FREE_MEMORY", *v,
                          "a number of bytes from 0 to " + std::to_string(kMaxFreeMemory)));
  }
  if (auto v = get("TANGRA_ADAPTER_MEMORY")) {
    long kb = 0;
    // The range only keeps kb small enough for the cast to int; the list decides, so 96 is in
    // range but refused.
    if (!read_number(*v, 0, 1 << 20, kb) || (kb != 64 && kb != 128 && kb != 256))
      return fail(refusal("TANGRA_ADAPTER_MEMORY", *v, "64, 128 or 256 (KB)"));
    s.adapter_memory_kb = static_cast<int>(kb);
  }
  if (auto v = get("TANGRA_DATA")) s.data_folder = std::string(*v);
  if (auto v = get("TANGRA_SCALE")) {
    long scale = 0;
    if (!read_number(*v, 1, kMaxWindowScale, scale))
      return fail(refusal("TANGRA_SCALE", *v, "a whole number from 1 to 4"));
    s.window_scale = static_cast<int>(scale);
  }
  // Reached only without a failure, so a refused setting leaves out as it was.
  out = std::move(s);
  return true;
}

bool read_settings(PlatformSettings& out, std::string& error) {
  return read_settings([](const char* name) { return std::getenv(name); }, out, error);
}

}  // namespace tangra::platform
