// The arithmetic clean-up: plain arithmetic left after differentiating or expanding.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// clean_up_loop one depth deeper, closed by "Clean up the arithmetic.".
bool clean_up(Context& cx, std::string& whole, int depth, std::string& expr);
bool clean_up_loop(Context& cx, std::string& whole, int depth, std::string& expr);
bool divide_numbers(Context& cx, std::string& whole, int depth, std::string& expr);
bool divide_into_bracket(Context& cx, std::string& whole, int depth, std::string& expr);
// divide_numbers, then divide_into_bracket, as the clean-up sweep runs them.
void division_rules(Context& cx, std::string& whole, int depth, std::string& expr);
bool multiply_numbers(Context& cx, std::string& whole, int depth, std::string& expr);
// Greatest common divisor of two positive values (Euclid on doubles).
double number_gcd(double x, double y);
// A value within 0.01 of an integer becomes that integer.
double snap_to_whole(double x);
// Whether a value lies within 0.0001 of an integer.
bool is_whole(double x);
// Whether num_to_str writes value without losing it (1.5625 would be
// rounded to 1.563): arithmetic whose result cannot be written exactly is
// left as it stands.
bool formats_exactly(double value);
// Whether a number (a digit or ".") stands right behind one of the
// characters of marks somewhere in text: number_behind("x*2", "*") is true.
// A cheap look before a rule that needs such a number.
bool number_behind(std::string_view text, std::string_view marks);

}  // namespace tangra
