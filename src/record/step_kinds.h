// The step kinds: the kind of a step is the number n of its explanation file
// "MATH"n".DOC" (0: none). This list is the one place where the numbers are
// written; every rule names its kind through step_kind::, and the command
// line and the tests read the stable rule names from the same list.
//
// Each entry is X(rule name, number). Where two rules share a number the
// name covers both (185 rewrites a power of minus one in tidying up and a
// power of a quotient in the simplifier; 367 differentiates COSECH and COT).
#pragma once

#include <span>
#include <string>
#include <string_view>

// Feeds one list of rule names and numbers to whatever macro is passed as X, so that the step_kind
// constants here and the lookup table in step_kinds.cpp cannot drift apart. A caller passes a
// constant as the kind when it begins a step, the step stores it as a plain int, and the functions
// declared below turn that number back into a rule name or a file name. Entries must stand in
// increasing order of number, gaps allowed, or the static_assert in step_kinds.cpp stops the
// build; a new kind therefore goes where its number belongs, not simply at the end.
#define TANGRA_STEP_KINDS(X)                                                   \
  /* initial problem, failures, pass summaries, rules without a file */        \
  X(none, 0)                                                                   \
  /* powers of minus one and exact values */                                   \
  X(minus_one_even_numerator, 1)                                               \
  /* combining fractions */                                                    \
  X(same_denominator, 101)                                                     \
  X(common_denominator, 102)                                                   \
  /* expanding */                                                              \
  X(power_to_product, 120)                                                     \
  X(minus_bracket, 121)                                                        \
  X(quotient_with_multiplier, 122)                                             \
  X(multiply_term, 123)                                                        \
  X(quotient_over_terms, 124)                                                  \
  /* arithmetic */                                                             \
  X(add_numbers, 140)                                                          \
  X(subtract_numbers, 141)                                                     \
  X(divide_numbers, 142)                                                       \
  X(cancel_number_factor, 143)                                                 \
  X(multiply_numbers, 144)                                                     \
  X(whole_power, 145)                                                          \
  X(one_to_any_power, 146)                                                     \
  /* exact values of the standard functions */                                 \
  X(exact_abs, 150)                                                            \
  X(exact_sin, 151)                                                            \
  X(exact_cos, 152)                                                            \
  X(exact_tan, 153)                                                            \
  X(exact_sinh, 154)                                                           \
  X(exact_cosh, 155)                                                           \
  X(exact_tanh, 156)                                                           \
  X(exact_ln, 157)                                                             \
  X(exact_log, 158)                                                            \
  X(exact_sec, 159)                                                            \
  X(exact_cosec, 160)                                                          \
  X(exact_cot, 161)                                                            \
  X(exact_cosech, 162)                                                         \
  X(exact_coth, 163)                                                           \
  X(exact_sech, 164)                                                           \
  X(minus_one_whole_power, 165)                                                \
  X(minus_one_odd_root, 166)                                                   \
  X(minus_one_odd_numerator, 167)                                              \
  X(exact_arcsin, 168)                                                         \
  X(exact_arccos, 169)                                                         \
  X(exact_arctan, 170)                                                         \
  X(exact_arcsec, 171)                                                         \
  X(exact_arccosec, 172)                                                       \
  X(exact_arccot, 173)                                                         \
  /* tidying up and roots */                                                   \
  X(negative_powers, 180)                                                      \
  X(root_form, 181)                                                            \
  X(common_factor, 182)                                                        \
  X(roots_to_powers, 183)                                                      \
  X(powers_to_roots, 184)                                                      \
  X(minus_one_powers, 185)                                                     \
  X(out_of_root, 186)                                                          \
  X(combine_roots, 187)                                                        \
  /* logarithms and modulus */                                                 \
  X(log_power, 190)                                                            \
  X(log_split, 191)                                                            \
  X(drop_modulus, 192)                                                         \
  /* the simplifier: zero and one, combining terms, factors and powers, */     \
  /* quotients, sorting */                                                     \
  X(zero_to_any_power, 300)                                                    \
  X(zero_factor, 301)                                                          \
  X(power_of_zero, 302)                                                        \
  X(terms_cancel, 303)                                                         \
  X(terms_double, 304)                                                         \
  X(gather_coefficients, 305)                                                  \
  X(adding_powers, 306)                                                        \
  X(subtracting_powers, 307)                                                   \
  X(rest_in_denominator, 308)                                                  \
  X(equal_bare_factors, 309)                                                   \
  X(equal_powers, 310)                                                         \
  X(cancelling_out, 312)                                                       \
  X(top_power_left, 313)                                                       \
  X(bottom_power_left, 314)                                                    \
  X(dividing_by_quotient, 315)                                                 \
  X(single_quotient, 316)                                                      \
  X(simpler_quotient, 317)                                                     \
  X(power_of_power, 318)                                                       \
  X(sort_order, 319)                                                           \
  X(gather_numeric_coefficients, 320)                                          \
  /* differentiation */                                                        \
  X(chain_rule, 350)                                                           \
  X(abandon_substitution, 351)                                                 \
  X(constant_rule, 352)                                                        \
  X(variable_rule, 353)                                                        \
  X(power_rule, 354)                                                           \
  X(minus_rule, 355)                                                           \
  X(sum_rule, 356)                                                             \
  X(constant_factor_rule, 357)                                                 \
  X(sin_derivative, 358)                                                       \
  X(sinh_derivative, 359)                                                      \
  X(cos_derivative, 360)                                                       \
  X(cosh_derivative, 361)                                                      \
  X(tan_derivative, 362)                                                       \
  X(tanh_derivative, 363)                                                      \
  X(ln_derivative, 364)                                                        \
  X(log_derivative, 365)                                                       \
  X(cosec_derivative, 366)                                                     \
  X(cosech_cot_derivative, 367)                                                \
  X(coth_derivative, 368)                                                      \
  X(sec_derivative, 369)                                                       \
  X(sech_derivative, 370)                                                      \
  X(arcsin_derivative, 371)                                                    \
  X(arcsinh_derivative, 372)                                                   \
  X(arccos_derivative, 373)                                                    \
  X(arccosh_derivative, 374)                                                   \
  X(arctan_derivative, 375)                                                    \
  X(arctanh_derivative, 376)                                                   \
  X(arccosec_derivative, 377)                                                  \
  X(arccosech_derivative, 378)                                                 \
  X(arccot_derivative, 379)                                                    \
  X(arccoth_derivative, 380)                                                   \
  X(arcsec_derivative, 381)                                                    \
  X(arcsech_derivative, 382)                                                   \
  X(exp_rule, 383)                                                             \
  X(exponential_rule, 384)                                                     \
  X(negative_power_rule, 385)                                                  \
  X(product_rule, 386)                                                         \
  X(quotient_rule, 387)                                                        \
  /* rules of our own: a variable base with a variable power */               \
  X(variable_power_as_exponential, 400)                                        \
  X(exponential_as_variable_power, 401)                                        \
  /* rules of our own: the modulus */                                          \
  X(modulus_derivative, 402)                                                   \
  X(modulus_even_power, 403)                                                   \
  /* rules of our own: the answer as a textbook prints it */                   \
  X(take_out_common_factor, 410)                                               \
  X(pythagorean_identity, 411)                                                 \
  X(quotient_identity, 412)                                                    \
  X(reciprocal_identity, 413)                                                  \
  X(one_denominator, 414)                                                      \
  X(clear_nested_fraction, 415)                                                \
  X(cancel_shared_factor, 416)                                                 \
  X(power_over_modulus, 417)                                                   \
  X(textbook_order, 418)

namespace tangra {

// step_kind::chain_rule and so on: the numbers, usable wherever a kind is.
namespace step_kind {
// An unscoped enum converts to int by itself, so step_kind::none can go straight into record_step,
// whose kind parameter is an int; an enum class would need a cast at such a call. The surrounding
// namespace keeps short names such as none out of tangra itself and makes the step_kind:: prefix
// necessary there. none must stay 0: clear_step resets a step's kind with a literal 0, and
// explanation_file_name compares with step_kind::none to decide that there is no file.
enum : int {
// Makes one enumerator from one entry: X(cancelling_out, 312) becomes cancelling_out = 312 with
// its comma. The number is written out because the list has gaps; counting on from equal_powers =
// 310 would give cancelling_out 311 and so lead to another explanation file name. The comma left
// after the last entry is allowed in an enum. This helper is undefined straight after use, while
// TANGRA_STEP_KINDS has to stay defined for its second expansion in step_kinds.cpp.
#define TANGRA_STEP_KIND_ENUM(name, number) name = number,
  TANGRA_STEP_KINDS(TANGRA_STEP_KIND_ENUM)
#undef TANGRA_STEP_KIND_ENUM
};
}  // namespace step_kind

// One row of the table in step_kinds.cpp, tying a number to its name. The row macro there fills it
// by position, as {number, #name}, so the two fields must keep this order. It has to remain a type
// usable in constant expressions, since the table is constexpr and its order is checked while
// compiling. all_step_kinds gives a view of the rows themselves, not copies; the table has static
// storage, so the span stays valid for the whole run, and its elements are const.
struct StepKindInfo {
  // The same value as the step_kind constant of the entry, and the one step_rule_name searches by.
  // It is not an index into the table: the row at index 2 is same_denominator with 101, and no row
  // has 311, so a kind must be looked up and the search may come back without a row. Renumbering
  // an entry moves the constant and the row together, but the file name moves too: chain_rule
  // belongs to "MATH350.DOC" only as long as it is 350.
  int number;
  // Views the string literal that #name makes from the entry, so the row owns nothing, and a copy
  // of the view stays valid while the program runs. The spelling is exactly that of the step_kind
  // constant, so renaming an entry changes this text along with the identifier, and whoever
  // compares the text must follow. Kind 0 has the real name "none"; an empty view from
  // step_rule_name means instead that the number is not in the list, as with 311.
  std::string_view rule;  // stable name, e.g. "chain_rule"
};

// Every kind the solver can record, in increasing order of number.
std::span<const StepKindInfo> all_step_kinds();
// The stable rule name of a kind; "" for a number that is no kind.
std::string_view step_rule_name(int kind);
// The explanation file of a kind, "MATH"n".DOC"; "" for kind 0.
std::string explanation_file_name(int kind);

}  // namespace tangra
