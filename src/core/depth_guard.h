// The recursion-depth budget that replaces the free-stack checks: a guarded
// routine asks for `threshold` units of the remaining budget; when they are
// not there it must do nothing and report no change. While the guard lives
// it holds one frame of the budget.
#pragma once

#include "core/context.h"

namespace tangra {

class DepthGuard {
 public:
  DepthGuard(Context& cx, int threshold) : cx_(cx) {
    ok_ = kStackBudget - cx_.stack_used >= threshold;
    if (ok_)
      cx_.stack_used += kGuardFrame;
    else
      ++cx_.guard_refusals;
  }
  ~DepthGuard() {
    if (ok_) cx_.stack_used -= kGuardFrame;
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // False when the budget is exhausted: the routine returns "no change".
  bool ok() const { return ok_; }

 private:
  Context& cx_;
  bool ok_;
};

}  // namespace tangra
