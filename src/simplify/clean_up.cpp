#include "simplify/clean_up.h"

namespace tangra {

// Not built yet: changes nothing.
bool clean_up(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool clean_up_loop(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool divide_numbers(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool divide_into_bracket(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
bool multiply_numbers(Context& cx, std::string& whole, int depth, std::string& expr) { return false; }
double number_gcd(double x, double y) { return 1.0; }
double snap_to_whole(double x) { return x; }
bool is_whole(double x) { return false; }

}  // namespace tangra
