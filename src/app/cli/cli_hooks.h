// The parts of tangra-solve that come from the input and typesetting
// subsystems: reading a typed line, the linear notation of the terminal, and
// the pictures of the solution.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/context.h"
#include "input/display_settings.h"
#include "input/markup_notation.h"

namespace tangra::cli {

// A line as a student types it, read into expression notation through the
// editor's confirm path.
struct TypedProblem {
  std::string expression;
  std::string error;               // why it was refused (the checks' messages were shown)
  std::vector<std::string> notes;  // how spellings that could be misread were read
  char unwrapped_variable = '\0';  // the v of a d/dv taken off the whole line
};

// differentiate: the line is a problem for Differentiate, so a d/dv around
// the whole line is taken off.
bool read_typed_problem(Context& cx, std::string_view line, bool differentiate,
                        TypedProblem& problem);

// The short form: no d/dv taken off, no notes. On refusal error says where
// and why (messages of the checks have been shown through the channel).
bool read_typed_problem(Context& cx, std::string_view line, std::string& expression,
                        std::string& error);

// The display of solutions: their expressions in the terminal's notation or
// as markup, and their sentences. A solution shows the same expressions again
// and again (a step's expression as text and as LaTeX, the maths words of the
// sentences, the unchanged expression of the next step), and the problems of
// a batch share many, so the display conversion of each is worked out once
// and kept while this lives, under the problem's variables and function
// letters, which the conversion depends on; the display settings must not
// change meanwhile (tangra-solve's never do). A conversion that showed the
// user a message is not kept: doing it again shows it again, as it would
// without the keeping.
class SolutionDisplay {
 public:
  SolutionDisplay(Context& cx, const DisplaySettings& display) : cx_(cx), display_(display) {}

  // An expression as the terminal shows it.
  std::string linear(std::string_view expression, bool root_display);

  // An expression as LaTeX (latex) or MathML.
  std::string markup(std::string_view expression, bool root_display, bool latex);

  // The words of a step's description as the terminal shows them: every
  // maths word (as the word layout of the pictures finds them) in the
  // terminal's conventional notation under the display settings, every other
  // word as it is; a full stop or comma that ends a word stays on it.
  std::vector<std::string> sentence_words(std::string_view description, bool root_display);

  // Those words in one line, a blank between each two: what wrapping them at
  // an endless width gives, written straight into one text. Sentences repeat
  // (the same rule in many steps): each is kept like a conversion.
  std::string sentence_text(std::string_view description, bool root_display);

  // Those words in lines of at most width characters, broken only between
  // words; a word longer than a line stands on a line of its own. Kept too.
  std::string sentence_lines(std::string_view description, bool root_display, int width);

  // The same sentence for a web page: plain words escaped for HTML, each
  // maths word as inline MathML.
  std::string sentence_html(std::string_view description, bool root_display);

 private:
  struct Converted {
    std::string form;    // the terminal editor form
    std::string linear;  // its terminal notation, once asked for
    bool has_linear = false;
    std::string markup[2];  // its LaTeX and its MathML, once asked for
    bool has_markup[2] = {false, false};
  };
  Converted& converted(std::string_view expression);
  void write_key(std::string_view text, std::string& key) const;
  template <typename Write>
  std::string kept_sentence(char kind, int width, std::string_view description, Write write);
  const std::string& linear_here(std::string_view expression);
  const std::string& markup_here(std::string_view expression, Markup kind);
  std::string maths_piece_text(std::string_view word);
  void append_maths_word(std::string& out, std::string_view word);

  Context& cx_;
  const DisplaySettings& display_;
  // by root display, variables, function letters and expression
  std::unordered_map<std::string, Converted> kept_;
  std::string key_;  // the key being looked up
  Converted unkept_;
  // sentence_text's lines, by the same kind of key
  std::unordered_map<std::string, std::string> kept_sentences_;
  std::string sentence_key_;
};

// The same for one expression or sentence, through a display of its own.
std::string display_linear(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display);
std::vector<std::string> sentence_words(Context& cx, const DisplaySettings& display,
                                        std::string_view description, bool root_display);
std::string sentence_html(Context& cx, const DisplaySettings& display,
                          std::string_view description, bool root_display);
std::string display_markup(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display, bool latex);

// Writes step-001.png onwards into dir for the steps shown at depth.
bool write_step_pictures(Context& cx, const DisplaySettings& display, const std::string& dir,
                         int depth, std::string& error);

}  // namespace tangra::cli
