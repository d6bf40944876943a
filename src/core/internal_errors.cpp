/*
 * Expands the header's error list into a constant table, checked at compile time and searched by
 * number.
 */
#include "core/internal_errors.h"

#include "core/numbered_table.h"

namespace tangra {

namespace {

constexpr InternalErrorInfo kInternalErrors[] = {
#define TANGRA_INTERNAL_ERROR_ROW(name, number, text) {number, text},
    TANGRA_INTERNAL_ERRORS(TANGRA_INTERNAL_ERROR_ROW)
#undef TANGRA_INTERNAL_ERROR_ROW
};
// find_number searches by halving, so a row out of order could be missed at run time.
static_assert(numbers_increase(kInternalErrors),
              "internal errors are listed once each, in increasing order");

}  // namespace

std::span<const InternalErrorInfo> all_internal_errors() { return kInternalErrors; }

std::string_view internal_error_text(int number) {
  const InternalErrorInfo* row = find_number(kInternalErrors, number);
  return row ? row->text : std::string_view();
}

}  // namespace tangra
