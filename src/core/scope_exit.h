// Runs a piece of code when the scope it stands in ends, however it ends:
// for state that must be put back (a flag switched for one call, a record
// freed when a command is done).
#pragma once

#include <utility>

namespace tangra {

template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

}  // namespace tangra
