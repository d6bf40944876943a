// A callable handed to a function that calls it during that call and keeps
// it no longer. It refers to the caller's lambda where std::function would
// copy it (onto the heap once it captures more than two references), so
// passing a rule down costs nothing.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tangra {

template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  // Refers to f, which must outlive every call through this reference (a
  // lambda written in the argument list lives to the end of the call).
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                        std::is_invocable_r_v<R, F&, Args...>>>
  FunctionRef(F&& f) noexcept  // implicit, as std::function's is
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

}  // namespace tangra
