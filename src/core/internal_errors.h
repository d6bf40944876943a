// The internal errors of the solver: number and text. This list is the one
// place where the numbers and texts are written; a raiser names its error
// through err:: and internal_error looks the text up.
//
// Each entry is X(name, number, text). Texts shared by several numbers are
// held once (kGrowsTooLong and the others below).
#pragma once

#include <span>
#include <string_view>

namespace tangra {

inline constexpr std::string_view kGrowsTooLong = "Problem grows too long";
inline constexpr std::string_view kNotEnoughMemory = "Not enough memory";
inline constexpr std::string_view kMallocFailed = "Malloc failed";
inline constexpr std::string_view kTooManySteps = "Too many steps";

#define TANGRA_INTERNAL_ERRORS(X)                                               \
  X(tidy_pass_too_long, 1, kGrowsTooLong)                                       \
  X(replace_all_front, 2, kGrowsTooLong)                                        \
  X(replace_all_replacement, 3, kGrowsTooLong)                                  \
  X(replace_all_rest, 4, kGrowsTooLong)                                         \
  X(replace_first_front, 5, kGrowsTooLong)                                      \
  X(replace_first_replacement, 6, kGrowsTooLong)                                \
  X(replace_first_rest, 7, kGrowsTooLong)                                       \
  X(insert_position, 8, "error in insert_str")                                  \
  X(insert_too_long, 9, kGrowsTooLong)                                          \
  X(cannot_evaluate, 31, "can't evaluate '%%' function")                        \
  X(change_unchanged, 32, "change_ok()")                                        \
  X(change_brackets, 33, "Bracket error")                                       \
  X(change3_unchanged, 35, "change_ok3()")                                      \
  X(change3_brackets, 36, "Bracket error")                                      \
  X(change4_unchanged, 37, "change_ok4()")                                      \
  X(steps_set_expression, 39, kTooManySteps)                                         \
  X(steps_set_depth, 40, kTooManySteps)                                    \
  X(concat_pieces, 42, "More than 20 concats - END missing!")                   \
  X(concat_too_long, 43, kGrowsTooLong)                                         \
  X(description_pieces, 44, "Too many in build_descrip")                        \
  X(description_too_long, 45, "Too long in build_descrip")                      \
  X(steps_build_description, 46, kTooManySteps)                                 \
  X(steps_start, 47, kTooManySteps)                                             \
  X(substitute_front, 48, kGrowsTooLong)                                        \
  X(substitute_replacement, 49, kGrowsTooLong)                                  \
  X(substitute_rest, 50, kGrowsTooLong)                                         \
  X(substitute_result, 51, kGrowsTooLong)                                       \
  X(power_product_too_long, 56, kGrowsTooLong)                                  \
  X(power_product_part_too_long, 57, kGrowsTooLong)                             \
  X(expand_minus_group, 58, "error in expand_minus")                            \
  X(expand_minus_too_long, 59, kGrowsTooLong)                                   \
  X(expand_quotient_terms, 60, "error - expand_quot2")                          \
  X(expand_quotient_too_long, 61, kGrowsTooLong)                                \
  X(multiply_out_too_long, 62, kGrowsTooLong)                                   \
  X(multiply_out_terms, 63, kMallocFailed)                                      \
  X(differentiate_sum_too_long, 67, kGrowsTooLong)                              \
  X(term_list, 69, kMallocFailed)                                               \
  X(factor_list, 70, kMallocFailed)                                             \
  X(quotient_list, 71, kMallocFailed)                                           \
  X(quotient_factor_list, 72, kMallocFailed)                                    \
  X(display_derivative_too_long, 73, kGrowsTooLong)                             \
  X(store_expression, 75, kNotEnoughMemory)                                     \
  X(store_description, 76, kNotEnoughMemory)

// err::insert_position and so on: the numbers, for internal_error and
// check_fits.
namespace err {
enum : int {
#define TANGRA_INTERNAL_ERROR_ENUM(name, number, text) name = number,
  TANGRA_INTERNAL_ERRORS(TANGRA_INTERNAL_ERROR_ENUM)
#undef TANGRA_INTERNAL_ERROR_ENUM
};
}  // namespace err

struct InternalErrorInfo {
  int number;
  std::string_view text;
};

// Every internal error, in increasing order of number.
std::span<const InternalErrorInfo> all_internal_errors();
// The text of an internal error; "" for a number that is none.
std::string_view internal_error_text(int number);

}  // namespace tangra
