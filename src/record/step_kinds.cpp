/*
 * Builds a compile-time table from the kind list, serves its rows and rule names, and forms
 * explanation file names from the number alone.
 */
#include "record/step_kinds.h"

#include "core/numbered_table.h"

namespace tangra {

namespace {

constexpr StepKindInfo kStepKinds[] = {
#define TANGRA_STEP_KIND_ROW(name, number) {number, #name},
    TANGRA_STEP_KINDS(TANGRA_STEP_KIND_ROW)
#undef TANGRA_STEP_KIND_ROW
};
static_assert(numbers_increase(kStepKinds), "step kinds are listed once each, in increasing order");

}  // namespace

std::span<const StepKindInfo> all_step_kinds() { return kStepKinds; }

std::string_view step_rule_name(int kind) {
  const StepKindInfo* row = find_number(kStepKinds, kind);
  return row ? row->rule : std::string_view();
}

std::string explanation_file_name(int kind) {
  // Kind 0 has a row, named "none", but no file; 350 gives "MATH350.DOC".
  if (kind == step_kind::none) return {};
  return "MATH" + std::to_string(kind) + ".DOC";
}

}  // namespace tangra
