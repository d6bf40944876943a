// Translation between editor notation (what the editor edits and the layout
// draws) and expression notation (what the solver works on).
//
// Forwards, on confirm, the steps run in the order of the input checks
// (input/checks.cpp calls them one by one): function names, derivative
// operators, integrals, variables, roots, markers, implicit multiplication.
// Backwards, to_editor turns a solver expression into editor notation, and
// the display settings decide how it is drawn.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "input/display_settings.h"

namespace tangra {

// ---- forward steps (each shows its message and returns false on a mistake) ----

// Stands for a blank of the editor text during the function translation: a
// blank after a function's argument ends it (sin x x is SIN(x)*x); the
// translation removes the marks.
inline constexpr char kBlankMark = '\x1F';

// The display writes ARC@SIN for ARCSIN when names are spaced out: the blank
// marks after an ARC that begins a name are taken out.
void join_arc_names(std::string& text);
// Function names in any case become upper case with their argument in
// brackets; a power -1 of a function makes the ARC name; a power of a
// function moves behind its argument (sin^2?x becomes SIN(x)^2?). Letters
// that belong to no name are lower-cased.
bool translate_functions(Context& cx, std::string& text);
// The end (index after it) of a function argument written without brackets
// that begins at index start: up to the next operator, closer, function or
// blank at the same level, powers, quotients and roots included. npos when a
// structure in it is not closed (its opener in *unclosed).
std::size_t unbracketed_argument_end(std::string_view text, std::size_t start,
                                     char* unclosed = nullptr);
// %d_dv! and its operand become Dv(operand).
bool translate_derivatives(Context& cx, std::string& text);
// Z[L,U] integrand dv becomes Iv[L,U](integrand), innermost first.
bool translate_integrals(Context& cx, std::string& text);
// The variable letters of text, in order of first appearance.
std::string collect_variables(std::string_view text);
// Root starts and their '#' become "(radicand)^(1/2)?" or "^(1/3)?".
bool translate_roots(Context& cx, std::string& text);
// The structure markers become brackets and operators: %1_2! gives (1)/(2),
// x^2? gives x^(2), {x} gives ABS(x).
void translate_markers(std::string& text);
// The limits of every integral: both empty or both given, lower below upper.
bool check_integral_limits(Context& cx, std::string_view text);
// Inserts every '*' that juxtaposition left implicit.
void insert_implicit_multiplication(std::string& text);

// ---- backward translation and display ------------------------------------------

inline constexpr std::string_view kTooLargeMessage = "Mathematical word is too large to display.";
// What is drawn in place of a text whose display text would not fit its
// buffer (kDisplayBuffer); no expression of the solver comes to this.
inline constexpr std::string_view kTooLargeText = "( too large )";

// Expression notation to editor notation; powers 1/2 and 1/3 become roots
// while cx.root_display is set. Never refuses: shows its message and leaves
// the text alone, or gives kTooLargeText.
std::string to_editor(Context& cx, std::string_view expr);
// Whether to_editor(expr) can depend on cx.root_display: only an exponent
// that begins "(1/" or "." can be a root, so without one both settings give
// the same text.
bool root_display_matters(std::string_view expr);
// Whether a display text fits the display buffer; shows kTooLargeMessage
// when it does not.
bool fits_display_buffer(Context& cx, std::string_view display_text);

// "ARCSIN(" becomes "SIN^-1?(" and likewise for the other inverse functions.
void inverse_as_powers(std::string& text);
// drop_brackets on editor notation with the keep-function-brackets switch set
// to keep (off: the bracket of a simple function argument goes).
void convert_brackets(Context& cx, std::string& text, bool keep_function_brackets);
// The same, giving also what convert_brackets(text, true) gives, which is
// its first stage: with_function_brackets receives it and the result is true,
// or the result is false when that stage met a fault (its message shown, text
// left as it was).
bool convert_brackets(Context& cx, std::string& text, bool keep_function_brackets,
                      std::string* with_function_brackets);
// Lower-cases every letter except Z, Q, J and a C that is not part of a name.
void lower_case_names(std::string& text);
// Leaves out every '*' that juxtaposition makes unnecessary.
void hide_multiplication(Context& cx, std::string& text);
// Blanks around function names and their arguments ("space tRig. out").
void space_out_functions(std::string& text);
// Blanks around '+', '-' and '=' ("space Terms out").
void space_out_terms(std::string& text);

// The conversion of the problem into editor notation when the editor opens,
// with the display settings; ends with the final blank.
std::string editor_form(Context& cx, const DisplaySettings& display, std::string_view problem);
// The conversion of a maths word of a description for the word layout.
std::string maths_word_form(Context& cx, const DisplaySettings& display, std::string_view expr);

}  // namespace tangra
