// The display of one solution keeps each expression's conversion: what it
// shows must be what a conversion of its own would show, however often and
// in whatever order it is asked, and a conversion that shows the user a
// message shows it every time.
#include <gtest/gtest.h>

#include <string>

#include "app/cli/cli_hooks.h"
#include "core/context.h"
#include "input/linear_notation.h"
#include "input/markup_notation.h"
#include "input/typed_unicode.h"
#include "support/recording_channel.h"

namespace tangra::cli {
namespace {

TEST(SolutionDisplay, ShowsWhatAConversionOfItsOwnShows) {
  test::RecordingChannel channel;
  Context cx(channel);
  const DisplaySettings settings;
  SolutionDisplay display(cx, settings);
  const char* expressions[] = {"x*SIN(x)", "x^(1/2)+x^(1/3)", "(2/x-1/x^2)/(3/x-4/x^2)",
                               "ARCSIN(x)*COS(x)", "x^(1/2)+x^(1/3)", "x*SIN(x)"};
  for (int round = 0; round < 2; ++round) {
    for (const char* e : expressions) {
      for (bool root : {true, false}) {
        cx.root_display = root;
        const std::string linear = to_linear(cx, settings, e);
        const std::string latex = to_markup(cx, settings, e, Markup::Latex);
        const std::string mathml = to_markup(cx, settings, e, Markup::MathMl);
        EXPECT_EQ(display.linear(e, root), linear) << e << " root " << root;
        EXPECT_EQ(display.markup(e, root, true), latex) << e << " root " << root;
        EXPECT_EQ(display.markup(e, root, false), mathml) << e << " root " << root;
      }
    }
  }
  const std::string sentence = "Differentiate x^(1/2) and x*SIN(x), then x^(1/2).";
  EXPECT_EQ(display.sentence_words(sentence, false), sentence_words(cx, settings, sentence, false));
  EXPECT_EQ(display.sentence_words(sentence, true), sentence_words(cx, settings, sentence, true));
  EXPECT_EQ(display.sentence_html(sentence, true), sentence_html(cx, settings, sentence, true));
  EXPECT_TRUE(channel.entries.empty());
}

// The sentence in one line is its words with a blank between each two, as
// wrapping them at an endless width writes them.
TEST(SolutionDisplay, SentenceTextIsItsWordsInOneLine) {
  test::RecordingChannel channel;
  Context cx(channel);
  cx.variables = "x";
  const DisplaySettings settings;
  SolutionDisplay display(cx, settings);
  const char* sentences[] = {"Differentiate x^(1/2) and x*SIN(x), then x^(1/2).",
                             "  Put u|=|3*x+1 in   x^2 .",
                             "The derivative of x^2 is 2*x.",
                             "",
                             ". , x",
                             "Take ( and ) apart."};
  // Asked again, and under other variables, a kept line is the line anew.
  for (int round = 0; round < 2; ++round) {
    for (const char* variables : {"x", "u", "ux"}) {
      cx.variables = variables;
      for (const char* sentence : sentences) {
        for (bool root : {true, false}) {
          std::string line;
          for (const std::string& word : sentence_words(cx, settings, sentence, root)) {
            if (!line.empty()) line += ' ';
            line += word;
          }
          EXPECT_EQ(display.sentence_text(sentence, root), line)
              << sentence << " root " << root << " in " << variables;
          // Wrapped, the same words with a line break where the next would
          // not fit (a column a character: x² is two columns).
          for (int width : {12, 30, 80}) {
            std::string lines;
            int column = 0;
            for (const std::string& word : sentence_words(cx, settings, sentence, root)) {
              const int n = utf8_length(word);
              if (column > 0 && column + 1 + n > width) {
                lines += '\n';
                column = 0;
              } else if (column > 0) {
                lines += ' ';
                ++column;
              }
              lines += word;
              column += n;
            }
            EXPECT_EQ(display.sentence_lines(sentence, root, width), lines)
                << sentence << " root " << root << " in " << variables << " width " << width;
          }
        }
      }
    }
  }
  EXPECT_TRUE(channel.entries.empty());
}

// Kept across the problems of a batch, a conversion is looked up under the
// variables and function letters it was made under.
TEST(SolutionDisplay, KeepsConversionsApartByVariablesAndFunctionLetters) {
  test::RecordingChannel channel;
  Context cx(channel);
  const DisplaySettings settings;
  SolutionDisplay display(cx, settings);
  const char* expressions[] = {"f(x+1)", "y(x+1)*2", "a(t)", "t*SIN(t)^2"};
  for (int round = 0; round < 2; ++round) {
    for (const char* variables : {"x", "t", "XYxy", "ay"}) {
      for (const char* letters : {"", "f", "a"}) {
        cx.variables = variables;
        cx.function_letters = letters;
        for (const char* e : expressions) {
          cx.root_display = true;
          EXPECT_EQ(display.linear(e, true), to_linear(cx, settings, e))
              << e << " in " << variables << " with " << letters;
        }
      }
    }
  }
}

TEST(SolutionDisplay, AMessageOfTheConversionIsShownEveryTime) {
  test::RecordingChannel channel;
  Context cx(channel);
  const DisplaySettings settings;
  const std::string alone = display_linear(cx, settings, "(x", true);
  ASSERT_EQ(channel.entries.size(), 1u);
  const std::string message = channel.entries[0].text;
  channel.entries.clear();
  SolutionDisplay display(cx, settings);
  EXPECT_EQ(display.linear("(x", true), alone);
  EXPECT_EQ(display.linear("(x", true), alone);
  display.markup("(x", true, true);
  cx.variables = "x";
  display.sentence_text("Look at (x now.", true);
  display.sentence_text("Look at (x now.", true);
  display.sentence_lines("Look at (x now.", true, 80);
  display.sentence_lines("Look at (x now.", true, 80);
  ASSERT_EQ(channel.entries.size(), 7u);
  for (const auto& e : channel.entries) EXPECT_EQ(e.text, message);
}

}  // namespace
}  // namespace tangra::cli
