// Abandoning a solve. Both ways of ending a solve early (an internal error and
// the user's stop request) are exceptions caught at the return point of the
// command that started the solve.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/internal_errors.h"

namespace tangra {

struct Context;

class InternalError : public std::exception {
 public:
  InternalError(int number, std::string message)
      : number_(number), message_(std::move(message)) {}
  int number() const { return number_; }
  // The full text as shown: "Error N: text."
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int number_;
  std::string message_;
};

// An expression outgrew its buffer inside a trial rewrite: the trial is
// taken back and the solve goes on (nothing is shown).
class TrialOverflow : public std::exception {
 public:
  const char* what() const noexcept override { return "trial outgrew its buffer"; }
};

class StopRequest : public std::exception {
 public:
  const char* what() const noexcept override { return "stop requested"; }
};

// Builds "Error N: text." with the text of error `number` (err::), shows it
// through the user channel and abandons the running solve by throwing
// InternalError.
[[noreturn]] void internal_error(Context& cx, int number);
// The same with a text of the raiser's own (the evaluator fills the function
// name into its error's text).
[[noreturn]] void internal_error(Context& cx, int number, std::string_view text);

// Raises `number` with "Problem grows too long" when `length` would not fit
// an expression buffer (159 characters), whatever the table's text of that
// number (change_ok3 raises its 35 so).
void check_fits(Context& cx, std::size_t length, int number);

}  // namespace tangra
