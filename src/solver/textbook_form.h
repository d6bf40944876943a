// The closing pass: after Tidy up, the answer is rewritten into the form a
// textbook prints, one explained step per rewrite. A rewrite is kept only
// when it makes the whole answer shorter (textbook_length: symbols,
// functions and operators, brackets not counted) and leaves its value the
// same at every sample point (the numeric evaluator); otherwise it is not
// recorded and the answer stays as Tidy up left it. Two rewrites are kept
// when the answer merely does not grow, with the value the same: the
// textbook order of a bracket (it only moves terms and signs, so it never
// shortens) and a power over its modulus (x^4/ABS(x) is as long as
// x^2*ABS(x), but like terms can then be added).
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "solver/textbook_terms.h"

namespace tangra {

// The measure of length: every number, letter, function name and operator
// counts one; brackets count nothing. COS(x)^2+SIN(x)^2 is 9.
int textbook_length(std::string_view text);

// Whether a and b have the same value wherever either has one (variable
// taking the sample values), at three sample points at least. False for a
// text the evaluator cannot work out (an inverse hyperbolic function).
bool same_value_at_samples(Context& cx, std::string_view a, std::string_view b,
                           std::string_view variable);

// The rewrites, each on a sum or term text: true with the rewritten text in
// out when the rewrite applies (the identities also say which identity they
// used, e.g. "SIN(x)/COS(x)|=|TAN(x)"). No step is recorded here.
// A factor common to every term taken out: x*e^x+e^x -> e^x*(x+1).
bool take_out_common_factor(Context& cx, std::string_view sum, std::string& out);
// Terms over powers of one base, over one denominator: 1/x-1/x^2 -> (x-1)/x^2.
bool one_denominator(Context& cx, std::string_view sum, std::string& out);
// COS(A)^2+SIN(A)^2 (either order) -> 1, and its negative -> -1.
bool pythagorean_identity(Context& cx, std::string_view text, std::string& out,
                          std::string& identity);
// SIN(A)/COS(A) -> TAN(A), COS(A)/SIN(A) -> COT(A).
bool quotient_identity(Context& cx, std::string_view text, std::string& out,
                       std::string& identity);
// 1/COS(A) -> SEC(A), 1/SIN(A) -> COSEC(A) (also under a power: 1/COS(A)^2).
bool reciprocal_identity(Context& cx, std::string_view text, std::string& out,
                         std::string& identity);

// The rewrites of one term of a sum: each tries the terms in turn and
// gives the first rewritten sum that accept takes (any, without accept).
// Each may be given the sum split (textbook::SplitSum), so that the
// rewrites tried in turn on one sum share its split.
// A fraction nested in a denominator cleared by multiplying the top and the
// bottom by the power that clears it (multiplier):
// 1/(e^x*(1+1/e^x)^2) -> e^x/(e^x+1)^2 (multiplier e^(2*x)).
bool clear_nested_fraction(Context& cx, std::string_view sum, std::string& out,
                           std::string& multiplier, const textbook::Accept& accept = {});
bool clear_nested_fraction(Context& cx, textbook::SplitSum& sum, std::string& out,
                           std::string& multiplier, const textbook::Accept& accept = {});
// A factor of the top that is a factor of the bottom, the same sum perhaps
// in another order, cancelled: SEC(x)*(TAN(x)+SEC(x))/(SEC(x)+TAN(x)) ->
// SEC(x) (top "(TAN(x)+SEC(x))", bottom "(SEC(x)+TAN(x))"). A sum with every
// sign changed cancels too, leaving a minus (negated):
// (-SIN(x)-1)/(1+SIN(x))^2 -> -1/(1+SIN(x)).
bool cancel_shared_factor(Context& cx, std::string_view sum, std::string& out, std::string& top,
                          std::string& bottom, bool& negated,
                          const textbook::Accept& accept = {});
bool cancel_shared_factor(Context& cx, textbook::SplitSum& sum, std::string& out,
                          std::string& top, std::string& bottom, bool& negated,
                          const textbook::Accept& accept = {});
// A power over the modulus of its base, or the modulus over the power,
// since A^2 is ABS(A)^2: x^2/ABS(x) -> ABS(x), x^3/ABS(x) -> x*ABS(x),
// ABS(x)/x^2 -> 1/ABS(x) (identity "x^2|=|ABS(x)^2").
bool power_over_modulus(Context& cx, std::string_view sum, std::string& out,
                        std::string& identity, const textbook::Accept& accept = {});
bool power_over_modulus(Context& cx, textbook::SplitSum& sum, std::string& out,
                        std::string& identity, const textbook::Accept& accept = {});
// A bracketed polynomial in variable written with its highest power first
// and a leading minus taken outside: 2*(-x^2+3-x)/(x^2+3)^2 ->
// -2*(x^2+x-3)/(x^2+3)^2 (before "-x^2+3-x", after "-(x^2+x-3)").
bool textbook_order(Context& cx, std::string_view sum, std::string_view variable,
                    std::string& out, std::string& before, std::string& after,
                    const textbook::Accept& accept = {});
bool textbook_order(Context& cx, textbook::SplitSum& sum, std::string_view variable,
                    std::string& out, std::string& before, std::string& after,
                    const textbook::Accept& accept = {});

// The pass, at depth (its steps one deeper), on the answer part.
bool textbook_form(Context& cx, std::string& whole, int depth, std::string& part,
                   std::string_view variable);

}  // namespace tangra
