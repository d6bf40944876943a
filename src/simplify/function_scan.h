// The scan over the applications of one function in an expression: each
// argument is handed to a rule, which may answer the text that replaces the
// whole application name(argument).
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "core/function_ref.h"

namespace tangra {

struct Application {
  std::string argument;  // the text inside the function's brackets
  std::string text;      // name + "(" + argument + ")"
  int start = 0;         // position of the name in the expression
};

// rule receives the application and returns true with the replacement in
// `replacement` (it records its own step).
using ApplicationRule = FunctionRef<bool(const Application& app, std::string& replacement)>;

// name includes its bracket ("SIN("). With skip_longer_names, an occurrence
// preceded by a capital letter (the tail of a longer name, SIN( inside
// ARCSIN() is passed over. A replacement is put in brackets in place of the
// application and expr is normalised; the scan then starts again from where
// it last started. Returns true when expr changed.
bool scan_applications(Context& cx, std::string& expr, std::string_view name,
                       bool skip_longer_names, const ApplicationRule& rule);

}  // namespace tangra
