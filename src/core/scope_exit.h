// Code that runs when the scope it stands in ends, however it ends: for
// state that must be put back (a flag switched for one call, a record freed
// when a command is done).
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

// Gives a variable a value for the rest of the scope and puts the old value
// back when the scope ends, however it ends.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), kept_(std::move(variable)) {
    variable_ = std::move(value);
  }
  ~ScopedValue() { variable_ = std::move(kept_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T kept_;
};

}  // namespace tangra
