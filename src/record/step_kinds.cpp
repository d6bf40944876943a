#include "record/step_kinds.h"

#include <algorithm>
#include <array>

namespace tangra {

namespace {

constexpr StepKindInfo kStepKinds[] = {
#define TANGRA_STEP_KIND_ROW(name, number) {number, #name},
    TANGRA_STEP_KINDS(TANGRA_STEP_KIND_ROW)
#undef TANGRA_STEP_KIND_ROW
};

constexpr bool numbers_increase() {
  for (std::size_t i = 1; i < std::size(kStepKinds); ++i)
    if (kStepKinds[i].number <= kStepKinds[i - 1].number) return false;
  return true;
}
static_assert(numbers_increase(), "step kinds are listed once each, in increasing order");

}  // namespace

std::span<const StepKindInfo> all_step_kinds() { return kStepKinds; }

std::string_view step_rule_name(int kind) {
  const auto* it = std::lower_bound(std::begin(kStepKinds), std::end(kStepKinds), kind,
                                    [](const StepKindInfo& k, int n) { return k.number < n; });
  return it != std::end(kStepKinds) && it->number == kind ? it->rule : std::string_view();
}

std::string explanation_file_name(int kind) {
  if (kind == step_kind::none) return {};
  return "MATH" + std::to_string(kind) + ".DOC";
}

}  // namespace tangra
