#include "app/cli/cli_hooks.h"

#include "core/internal_error.h"
#include "core/scope_exit.h"
#include "input/confirm.h"
#include "input/linear_notation.h"
#include "input/markup_notation.h"
#include "input/translate.h"
#include "input/typed_input.h"
#include "input/typed_unicode.h"
#include "notation/editor_notation.h"
#include "typeset/solution_picture.h"
#include "typeset/word_layout.h"
#include "ui/font.h"

namespace tangra::cli {

bool read_typed_problem(Context& cx, std::string_view line, bool differentiate,
                        TypedProblem& problem) {
  TypedOptions options;
  options.unwrap_derivative = differentiate;
  TypedReading reading;
  const bool read = read_typed_line(line, options, reading);
  problem.notes = reading.notes;
  problem.unwrapped_variable = reading.unwrapped_variable;
  if (!read) {
    problem.error = reading.error;
    return false;
  }
  if (!confirm_editor_string(cx, reading.editor, problem.expression)) {
    problem.error = "The expression was refused.";
    return false;
  }
  return true;
}

bool read_typed_problem(Context& cx, std::string_view line, std::string& expression,
                        std::string& error) {
  TypedProblem problem;
  const bool read = read_typed_problem(cx, line, false, problem);
  if (read) expression = problem.expression;
  error = problem.error;
  return read;
}

namespace {

// Passes everything on to the channel it stands in for, and counts what the
// user was shown or asked.
class CountingChannel : public UserChannel {
 public:
  explicit CountingChannel(UserChannel& inner) : inner_(inner) {}
  void show_message(std::string_view text) override {
    ++shown;
    inner_.show_message(text);
  }
  using UserChannel::show_message;
  bool ask_yes_no(std::string_view question) override {
    ++shown;
    return inner_.ask_yes_no(question);
  }
  void point_at(std::string_view text, int x, int y) override {
    ++shown;
    inner_.point_at(text, x, y);
  }
  bool stop_requested() override { return inner_.stop_requested(); }

  int shown = 0;

 private:
  UserChannel& inner_;
};

// Calls shown(word, stop, maths) for every word of a description, split as
// the word layout splits it: at blanks, a final '.' or ',' set apart.
template <typename Shown>
void for_each_word(const Context& cx, std::string_view description, Shown shown) {
  std::size_t i = 0;
  while (i < description.size()) {
    while (i < description.size() && description[i] == ' ') ++i;
    std::size_t end = description.find(' ', i);
    if (end == std::string_view::npos) end = description.size();
    if (end == i) break;
    std::string_view word = description.substr(i, end - i);
    i = end;
    std::string_view stop;
    if (word.size() > 1 && (word.back() == '.' || word.back() == ',')) {
      stop = word.substr(word.size() - 1);
      word.remove_suffix(1);
    }
    shown(word, stop, is_maths_word(cx, word));
  }
}

// Calls shown(piece, at_start) for every non-empty piece of a maths word:
// its pieces are joined by '|' (u|=|3*x+1); at_start tells the piece at the
// word's first character.
template <typename Shown>
void for_each_maths_piece(std::string_view word, Shown shown) {
  std::size_t i = 0;
  while (i <= word.size()) {
    std::size_t end = word.find('|', i);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view piece = word.substr(i, end - i);
    if (!piece.empty()) shown(piece, i == 0);
    i = end + 1;
  }
}

std::string html_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Enough for the expressions of a long batch; the oldest go all at once.
constexpr std::size_t kKeptConversions = 8192;

}  // namespace

// The key of a text's conversion: the root display flag, the variables and
// the function letters as they stand, and the text. Both root displays share
// the conversion of a text without a root exponent.
void SolutionDisplay::write_key(std::string_view text, std::string& key) const {
  key += cx_.root_display || !root_display_matters(text) ? 'r' : 'p';
  key += cx_.variables;
  key += '\x01';
  key += cx_.function_letters;
  key += '\x01';
  key += text;
}

// The conversion of expression under the root display flag as it stands.
SolutionDisplay::Converted& SolutionDisplay::converted(std::string_view expression) {
  key_.clear();
  write_key(expression, key_);
  if (const auto found = kept_.find(key_); found != kept_.end()) return found->second;
  CountingChannel counting(*cx_.channel);
  Converted fresh;
  {
    const ScopedValue<UserChannel*> through(cx_.channel, &counting);
    fresh.form = terminal_editor_form(cx_, display_, expression);
  }
  if (counting.shown > 0) {
    unkept_ = std::move(fresh);
    return unkept_;
  }
  if (kept_.size() >= kKeptConversions) kept_.clear();
  return kept_.emplace(key_, std::move(fresh)).first->second;
}

const std::string& SolutionDisplay::linear_here(std::string_view expression) {
  Converted& c = converted(expression);
  if (!c.has_linear) {
    c.linear = linear_of_editor_form(c.form);
    c.has_linear = true;
  }
  return c.linear;
}

std::string SolutionDisplay::linear(std::string_view expression, bool root_display) {
  const ScopedValue root(cx_.root_display, root_display);
  return linear_here(expression);
}

const std::string& SolutionDisplay::markup_here(std::string_view expression, Markup kind) {
  Converted& c = converted(expression);
  const int k = kind == Markup::Latex ? 0 : 1;
  if (!c.has_markup[k]) {
    c.markup[k] = markup_of_editor_form(c.form, kind);
    c.has_markup[k] = true;
  }
  return c.markup[k];
}

std::string SolutionDisplay::markup(std::string_view expression, bool root_display, bool latex) {
  const ScopedValue root(cx_.root_display, root_display);
  return markup_here(expression, latex ? Markup::Latex : Markup::MathMl);
}

// A maths word in the notation of the expression lines; the pieces of a
// word joined by '|' (u|=|3*x+1) are set apart by blanks.
std::string SolutionDisplay::maths_piece_text(std::string_view word) {
  std::string out;
  append_maths_word(out, word);
  return out;
}

// The same text appended to out.
void SolutionDisplay::append_maths_word(std::string& out, std::string_view word) {
  const std::size_t start = out.size();
  for_each_maths_piece(word, [&](std::string_view piece, bool) {
    if (out.size() > start) out += ' ';
    if (piece == "=") {
      out += piece;
    } else {
      try {
        out += linear_here(piece);
      } catch (const InternalError&) {
        out += piece;  // a piece the display cannot convert is shown as it stands
      }
    }
  });
}

std::vector<std::string> SolutionDisplay::sentence_words(std::string_view description,
                                                         bool root_display) {
  const ScopedValue root(cx_.root_display, root_display);
  std::vector<std::string> words;
  for_each_word(cx_, description, [&](std::string_view word, std::string_view stop, bool maths) {
    words.push_back((maths ? maths_piece_text(word) : std::string(word)) + std::string(stop));
  });
  return words;
}

// A sentence as write(out) writes it, kept under kind, width and the
// conversion key of the description. Its maths pieces are pieces of the
// description, so that key serves (which words are maths depends on the
// variables alone). A sentence whose conversions showed a message is written
// again next time.
template <typename Write>
std::string SolutionDisplay::kept_sentence(char kind, int width, std::string_view description,
                                           Write write) {
  sentence_key_.assign(1, kind);
  sentence_key_ += std::to_string(width);
  sentence_key_ += '\x01';
  write_key(description, sentence_key_);
  if (const auto found = kept_sentences_.find(sentence_key_); found != kept_sentences_.end())
    return found->second;
  CountingChannel counting(*cx_.channel);
  std::string out;
  {
    const ScopedValue<UserChannel*> through(cx_.channel, &counting);
    write(out);
  }
  if (counting.shown == 0) {
    if (kept_sentences_.size() >= kKeptConversions) kept_sentences_.clear();
    kept_sentences_.emplace(sentence_key_, out);
  }
  return out;
}

std::string SolutionDisplay::sentence_text(std::string_view description, bool root_display) {
  const ScopedValue root(cx_.root_display, root_display);
  return kept_sentence('t', 0, description, [&](std::string& out) {
    for_each_word(cx_, description, [&](std::string_view word, std::string_view stop, bool maths) {
      // Wrapping puts a blank before a word once the line holds a character.
      if (!out.empty()) out += ' ';
      if (maths) {
        append_maths_word(out, word);
      } else {
        out += word;
      }
      out += stop;
    });
  });
}

std::string SolutionDisplay::sentence_lines(std::string_view description, bool root_display,
                                            int width) {
  const ScopedValue root(cx_.root_display, root_display);
  return kept_sentence('w', width, description, [&](std::string& out) {
    int column = 0;
    for (const std::string& w : sentence_words(description, root_display)) {
      const int n = utf8_length(w);
      if (column > 0 && column + 1 + n > width) {
        out += '\n';
        column = 0;
      } else if (column > 0) {
        out += ' ';
        ++column;
      }
      out += w;
      column += n;
    }
  });
}

std::string SolutionDisplay::sentence_html(std::string_view description, bool root_display) {
  const ScopedValue root(cx_.root_display, root_display);
  std::string out;
  for_each_word(cx_, description, [&](std::string_view word, std::string_view stop, bool maths) {
    if (!out.empty()) out += ' ';
    if (!maths) {
      out += html_escaped(word);
    } else {
      for_each_maths_piece(word, [&](std::string_view piece, bool at_start) {
        if (!at_start) out += ' ';
        std::string markup = "<mo>=</mo>";
        if (piece != "=") {
          try {
            markup = markup_here(piece, Markup::MathMl);
          } catch (const InternalError&) {
            markup = "<mtext>" + html_escaped(piece) + "</mtext>";
          }
        }
        out += "<math>" + markup + "</math>";
      });
    }
    out += html_escaped(stop);
  });
  return out;
}

std::string display_linear(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display) {
  return SolutionDisplay(cx, display).linear(expression, root_display);
}

std::vector<std::string> sentence_words(Context& cx, const DisplaySettings& display,
                                        std::string_view description, bool root_display) {
  return SolutionDisplay(cx, display).sentence_words(description, root_display);
}

std::string sentence_html(Context& cx, const DisplaySettings& display,
                          std::string_view description, bool root_display) {
  return SolutionDisplay(cx, display).sentence_html(description, root_display);
}

std::string display_markup(Context& cx, const DisplaySettings& display, std::string_view expression,
                           bool root_display, bool latex) {
  return SolutionDisplay(cx, display).markup(expression, root_display, latex);
}

bool write_step_pictures(Context& cx, const DisplaySettings& display, const std::string& dir,
                         int depth, std::string& error) {
  FontTable fonts;
  const auto word_form = [&display](Context& c, std::string_view expr) {
    return maths_word_form(c, display, expr);
  };
  return write_solution_pictures(cx, fonts, dir, depth, word_form, error);
}

}  // namespace tangra::cli
