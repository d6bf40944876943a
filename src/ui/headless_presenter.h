// The headless presenter: a screen in memory whose input is a script
// (platform/script.h). It hands out the script's input only when the
// program waits for input, so a script never races the program; pictures
// and snapshots are written when the script reaches them.
#pragma once

#include <deque>
#include <vector>

#include "platform/script.h"
#include "ui/presenter.h"

namespace tangra::ui {

class HeadlessPresenter : public Presenter {
 public:
  explicit HeadlessPresenter(std::vector<platform::ScriptCommand> script);

  bool open(const VideoMode& mode, std::string& error) override;
  void present(const Framebuffer& fb, const MouseState& mouse) override;
  WaitResult wait_event(Event& e, int timeout_ms, MouseState& mouse) override;
  bool poll_event(Event& e, MouseState& mouse) override { return false; }
  std::uint64_t now_ms() override { return clock_ms_; }
  bool has_mouse() const override { return has_mouse_; }
  void place_pointer(int x, int y) override {}
  void close() override {}
  void set_snapshot_source(std::function<std::string()> source) override {
    snapshot_ = std::move(source);
  }
  std::string input_position() const override;

  // The number of script commands carried out so far.
  std::size_t commands_done() const { return next_; }

 private:
  // Turns the next input command into events; false at the end.
  bool expand_next(int timeout_ms, bool& timed_out);
  void write_snap(const std::string& path, int line);
  void write_state(const std::string& path, int line);
  Event make_event(platform::EventKind kind, int x, int y, int buttons) const;

  std::vector<platform::ScriptCommand> script_;
  std::size_t next_ = 0;
  std::deque<Event> ready_;  // events of the command being carried out
  const Framebuffer* shown_ = nullptr;
  MouseState mouse_;
  std::function<std::string()> snapshot_;
  bool has_mouse_ = false;
  bool num_lock_ = false;
  int last_line_ = 0;
  std::uint64_t clock_ms_ = 0;
};

}  // namespace tangra::ui
