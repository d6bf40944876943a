#include "core/internal_errors.h"

#include <algorithm>
#include <iterator>

namespace tangra {

namespace {

constexpr InternalErrorInfo kInternalErrors[] = {
#define TANGRA_INTERNAL_ERROR_ROW(name, number, text) {number, text},
    TANGRA_INTERNAL_ERRORS(TANGRA_INTERNAL_ERROR_ROW)
#undef TANGRA_INTERNAL_ERROR_ROW
};

constexpr bool numbers_increase() {
  for (std::size_t i = 1; i < std::size(kInternalErrors); ++i)
    if (kInternalErrors[i].number <= kInternalErrors[i - 1].number) return false;
  return true;
}
static_assert(numbers_increase(), "internal errors are listed once each, in increasing order");

}  // namespace

std::span<const InternalErrorInfo> all_internal_errors() { return kInternalErrors; }

std::string_view internal_error_text(int number) {
  const auto* it =
      std::lower_bound(std::begin(kInternalErrors), std::end(kInternalErrors), number,
                       [](const InternalErrorInfo& e, int n) { return e.number < n; });
  return it != std::end(kInternalErrors) && it->number == number ? it->text : std::string_view();
}

}  // namespace tangra
