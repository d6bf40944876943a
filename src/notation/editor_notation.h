// The editor notation: the marked-up string that the expression editor
// edits and the maths layout draws. Each character is a symbol drawn as
// itself or a marker that opens, divides or closes a two-dimensional
// structure:
//
//   %num_den!        quotient            base^exp?        power
//   \x80 radicand #  square root         \x81 radicand #  cube root
//   Z[lo,up] ... dv  integral            (e)Q[lo,up]      evaluation limits
//   %d_dv!           derivative operator {...}            modulus bars
//   @ blank          & gap               | piece separator ~ pi
//
// Partners are found by counting, so structures nest freely. Positions are
// 1-based; 0 means "not found".
//
// Sections: markers, partner finding, invariants, cleaning for confirm.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace tangra {

// ---- markers ------------------------------------------------------------------

inline constexpr char kBlank = '@';
inline constexpr char kGap = '&';
inline constexpr char kQuotientOpen = '%';
inline constexpr char kQuotientDivider = '_';
inline constexpr char kQuotientClose = '!';
inline constexpr char kPowerOpen = '^';
inline constexpr char kPowerClose = '?';
inline constexpr char kRootSquare = '\x80';
inline constexpr char kRootCube = '\x81';
inline constexpr char kRootClose = '#';
inline constexpr char kIntegralSign = 'Z';
inline constexpr char kEvaluationLimits = 'Q';
inline constexpr char kLimitsOpen = '[';
inline constexpr char kLimitsSeparator = ',';
inline constexpr char kLimitsClose = ']';
inline constexpr char kModulusOpen = '{';
inline constexpr char kModulusClose = '}';
inline constexpr char kPieceSeparator = '|';
inline constexpr char kPi = '~';

// Markers on which the cursor never rests; the layout never draws them.
inline constexpr std::string_view kCursorSkipMarkers = "[,]^?%_!#Q";

inline bool is_root_opener(char c) { return c == kRootSquare || c == kRootCube; }

inline constexpr std::string_view kNullQuotMessage = "Error in null_quot(), at < 0";

// ---- partner finding ------------------------------------------------------------

// The divider '_' of the quotient opened at pos (a '%'); 0 if none.
int quotient_divider(std::string_view text, int pos);
// The close '!' of the quotient whose divider is at pos; 0 if none.
int quotient_close(std::string_view text, int divider);
// The '%' that opens the quotient whose divider is at pos; 0 if none.
int quotient_open(std::string_view text, int divider);
// The '?' that closes the power opened at pos (a '^'); 0 if none.
int power_close(std::string_view text, int pos);
// The '#' that closes the root opened at pos; 0 if none.
int root_close(std::string_view text, int pos);
// The ',' of the limits group opened at pos (a '['); 0 if none.
int limits_separator(std::string_view text, int pos);
// The ']' of the limits group whose ',' is at pos; 0 if none.
int limits_close(std::string_view text, int separator);
// The 'd' that closes the integral whose sign 'Z' is at pos (Z counted
// against d, limits groups skipped); 0 if none.
int integral_close(std::string_view text, int pos);
// The first position in [from, to] that holds target outside every power
// and limits group opened within the stretch; 0 if none.
int find_outside_powers(std::string_view text, int from, int to, char target);

// ---- invariants -------------------------------------------------------------------

// Removes every empty power "^?"; a cursor at or behind one moves back.
bool remove_empty_powers(std::string& text, int& cursor);
// Removes every empty denominator "_!" together with the '%' of its quotient,
// so that the numerator remains as plain text (routine null_quot). Shows
// kNullQuotMessage when a quotient has no '%'.
bool remove_empty_quotients(Context& cx, std::string& text, int& cursor);
// The invariants restored after every editor action: cursor at least 1 and
// off markers, no empty powers or denominators, a final '@', no surplus
// trailing blanks.
void restore_invariants(Context& cx, std::string& text, int& cursor);

// ---- cleaning for confirm -----------------------------------------------------------

// The string handed to the checks on confirm: gaps removed, then empty powers
// and empty denominators removed.
std::string clean_for_confirm(Context& cx, std::string_view editor_text);
// The root display flag as decided on confirm: false when a power one half
// or one third was typed as a quotient, else true.
bool root_display_from(std::string_view editor_text);
}  // namespace tangra
