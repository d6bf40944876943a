/*
 * Turns a failure into a shown message and an exception, or into a silent exception when a trial
 * rewrite outgrows its buffer.
 */
#include "core/internal_error.h"

#include "core/context.h"
#include "core/expression_text.h"

namespace tangra {

void internal_error(Context& cx, int number, std::string_view text) {
  // Matched by text, not number, because check_fits raises this text under whatever number its
  // caller passes.
  if (cx.trials_open > 0 && text == kGrowsTooLong) throw TrialOverflow();
  std::string message = "Error ";
  message += num_to_str(number);
  message += ": ";
  message += text;
  message += ".";
  cx.channel->show_message(message);
  throw InternalError(number, message);
}

void internal_error(Context& cx, int number) {
  internal_error(cx, number, internal_error_text(number));
}

void check_fits(Context& cx, std::size_t length, int number) {
  // A length of exactly kMaxExprLen still fits.
  if (length > static_cast<std::size_t>(kMaxExprLen)) internal_error(cx, number, kGrowsTooLong);
}

}  // namespace tangra
