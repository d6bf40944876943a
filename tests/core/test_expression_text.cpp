// Operations on expression text: searching, splicing, term
// structure, the piece iterator, bracket and sign tidying, numbers.
#include <gtest/gtest.h>

#include <random>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/expression_text.h"
#include "core/internal_error.h"
#include "core/top_level_scan.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

TEST(FindFrom, PositionsAreOneBasedAndZeroMeansNotFound) {
  TestContext t;
  struct Row {
    const char* text;
    const char* pattern;
    int start;
    int expected;
  } rows[] = {
      {"abc", "c", 4, 0}, {"abc", "c", 3, 3}, {"abc", "a", 0, 1}, {"abc", "a", 1, 1},
      {"abc", "a", -1, 0}, {"abc", "a", 2, 0}, {"abcabc", "bc", 3, 5}, {"abc", "", 1, 0},
  };
  for (const auto& r : rows)
    EXPECT_EQ(find_from(t.cx, r.text, r.pattern, r.start), r.expected)
        << r.text << " " << r.pattern << " " << r.start;
}

TEST(InsertStr, AppendsAtLengthPlusOneAndRefusesBeyond) {
  TestContext t;
  std::string text = "abc";
  insert_str(t.cx, "d", 4, text);
  EXPECT_EQ(text, "abcd");
  insert_str(t.cx, "X", 1, text);
  EXPECT_EQ(text, "Xabcd");
  try {
    insert_str(t.cx, "q", 7, text);
    FAIL() << "expected internal error 8";
  } catch (const InternalError& e) {
    EXPECT_EQ(e.number(), 8);
    EXPECT_EQ(e.message(), "Error 8: error in insert_str.");
  }
  EXPECT_EQ(text, "Xabcd");  // untouched
  EXPECT_EQ(t.channel.messages().back(), "Error 8: error in insert_str.");
}

TEST(InsertStr, LeadingFillGivesWayThenOverflowRaises9) {
  TestContext t;
  std::string text = "###" + std::string(155, 'x');  // 158 characters
  insert_str(t.cx, "ab", 5, text);                   // needs two fill characters to go
  EXPECT_EQ(text.size(), 159u);
  EXPECT_EQ(text.substr(0, 1), "#");
  std::string full(159, 'x');
  const std::string before = full;
  EXPECT_THROW(insert_str(t.cx, "y", 1, full), InternalError);
  EXPECT_EQ(full, before);
}

TEST(CountStr, CountsOverlappingHits) {
  EXPECT_EQ(count_str("((", "((("), 2);
  EXPECT_EQ(count_str("", "abc"), 0);
  EXPECT_EQ(count_str("x", "x+x*x"), 3);
}

TEST(ReplaceAll, BoundaryOfTheBufferRaisesAndLeavesTheTextIntact) {
  TestContext t;
  // 158 characters with one 'a': replacing it by two characters gives 159 (fits)...
  std::string text = std::string(157, 'x') + "a";
  std::string out;
  EXPECT_EQ(replace_all(t.cx, out, "a", "bc", text), 1);
  EXPECT_EQ(out.size(), 159u);
  // ... and by three characters gives 160, which does not.
  std::string kept = "unchanged";
  try {
    replace_all(t.cx, kept, "a", "bcd", text);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_EQ(e.message(), "Error 3: Problem grows too long.");
  }
  EXPECT_EQ(kept, "unchanged");
  EXPECT_EQ(replace_all(t.cx, kept, "q", "r", text), 0);
  EXPECT_EQ(kept, "unchanged");
}

TEST(ReplaceAll, EachStageThatOutgrowsTheBufferRaisesItsOwnError) {
  struct Case {
    std::string text, find, repl;
    int all_error, first_error;  // 0: fits, and gives `all` / `first`
    std::string all, first;
  };
  const std::string x157(157, 'x');
  const Case cases[] = {
      // The text in front of the hit alone is too long.
      {std::string(165, 'x') + "a" + "yyyy", "a", "b", 2, 5, "", ""},
      // The replacement makes it too long.
      {x157 + "ay", "a", "bcd", 3, 6, "", ""},
      // The rest behind the last hit makes it too long.
      {std::string(100, 'x') + "a" + std::string(60, 'y'), "a", "bb", 4, 7, "", ""},
      // Exactly as long as an expression may be.
      {x157 + "a", "a", "bc", 0, 0, x157 + "bc", x157 + "bc"},
      // Each hit grows it: the 80th replacement is one too many.
      {std::string(80, 'a'), "a", "aa", 3, 0, "", std::string(81, 'a')},
      // Shrinking, hits side by side and at both ends.
      {"*1/x*1/*1/", "*1/", "/", 0, 0, "/x//", "/x*1/*1/"},
  };
  for (const Case& c : cases) {
    for (const bool first : {false, true}) {
      TestContext t;
      std::string out = "unchanged";
      const int want_error = first ? c.first_error : c.all_error;
      try {
        if (first)
          replace_first(t.cx, out, c.find, c.repl, c.text);
        else
          replace_all(t.cx, out, c.find, c.repl, c.text);
        EXPECT_EQ(want_error, 0) << c.text;
        EXPECT_EQ(out, first ? c.first : c.all) << c.text;
      } catch (const InternalError& e) {
        EXPECT_EQ(e.number(), want_error) << c.text;
        EXPECT_EQ(out, "unchanged");
      }
      // The same in place.
      std::string in_place = c.text;
      try {
        if (first)
          replace_first(t.cx, in_place, c.find, c.repl, in_place);
        else
          replace_all(t.cx, in_place, c.find, c.repl);
        EXPECT_EQ(in_place, first ? c.first : c.all) << c.text;
      } catch (const InternalError& e) {
        EXPECT_EQ(e.number(), want_error) << c.text;
        EXPECT_EQ(in_place, c.text);
      }
    }
  }
}

// In place, a replacement no longer than its pattern is written over the
// text itself: the result, the count and the stop poll are those of the
// replacement into another string.
TEST(ReplaceAll, InPlaceShorterReplacementGivesWhatAnotherStringGets) {
  struct Case {
    std::string text, find, repl;
  };
  const Case cases[] = {
      {"x+-y--z", "--", "+"},       // one hit in the middle
      {"+-x+-", "+-", "-"},         // hits at both ends
      {"++++++", "++", "+"},        // hits side by side
      {"aaa", "aa", "a"},           // overlapping places: the first takes them
      {"x*1*y*1*", "*1*", "*"},     // three characters by one
      {"(+x)+(+y)", "(+", "("},     // equal first characters, no hit after the last
      {"a-b-c", "-", ""},           // an empty replacement
      {"SIN(x)", "COS(", "SEC("},   // as long as the pattern, no hit
      {"x^1*y^1*", "^1*", "*"},     // the text ends in a hit
      {"", "+-", "-"},              // an empty text
      {std::string(159, '-'), "--", "+"},  // as long as an expression may be
  };
  for (const Case& c : cases) {
    TestContext into_other;
    into_other.cx.solving = true;
    std::string other;
    const int other_count = replace_all(into_other.cx, other, c.find, c.repl, c.text);
    if (other_count == 0) other = c.text;
    TestContext t;
    t.cx.solving = true;
    std::string in_place = c.text;
    EXPECT_EQ(replace_all(t.cx, in_place, c.find, c.repl), other_count) << c.text;
    EXPECT_EQ(in_place, other) << c.text;
    EXPECT_EQ(t.channel.polls, into_other.channel.polls) << c.text;
  }
  // The pattern and the replacement views into the text itself.
  TestContext t;
  std::string text = "ab+ab+ab";
  const std::string_view whole(text);
  EXPECT_EQ(replace_all(t.cx, text, whole.substr(0, 2), whole.substr(2, 1)), 3);
  EXPECT_EQ(text, "+++++");
}

TEST(TermStructure, TopLevelTermsAndPowers) {
  EXPECT_EQ(top_level("SIN(x)+2"), "SIN+2");
  EXPECT_EQ(top_level("-x^(1/2)"), "x^");
  EXPECT_EQ(count_terms("x^2+3*x-SIN(x+1)"), 3);
  EXPECT_TRUE(single_term("-2*(x+1)"));
  // Only round and square brackets nest here; a leading minus is no sign.
  EXPECT_EQ(count_terms("[a-b]-c"), 2);
  EXPECT_EQ(count_terms("{x+1}"), 2);
  EXPECT_EQ(count_terms("-x-y"), 2);
  EXPECT_EQ(count_terms(""), 1);
  EXPECT_FALSE(single_term("x-"));
  EXPECT_EQ(split_power("x^2"), 2);
  EXPECT_EQ(split_power("(x+1)^(1/2)"), 6);
  EXPECT_EQ(split_power("2*x^2"), 0);
  std::string s = "(x+1)*(x-1)";
  EXPECT_FALSE(strip_brackets(s));
  EXPECT_EQ(s, "(x+1)*(x-1)");
  s = "((x))";
  EXPECT_TRUE(strip_brackets(s));
  EXPECT_EQ(s, "(x)");
}

// One pair of round brackets encloses the whole text when the first
// bracket closes at the last character, read the slow way: every bracket
// counted from the start, the level back at 0 only at the end.
bool enclosed_slowly(const std::string& text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int level = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++level;
    if (text[i] == ')' && --level == 0 && i + 1 != text.size()) return false;
  }
  return true;
}

TEST(TermStructure, EnclosedInBracketsAgreesWithTheSlowReading) {
  const std::string alphabet = "()[a";
  std::vector<std::string> texts = {"(x+1)", "(x)+(1)", "((x))", "(a))", "((a)", "()"};
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet)
        for (char d : alphabet) {
          texts.push_back(std::string{'(', a, b, ')'});
          texts.push_back(std::string{'(', a, b, c, d, ')'});
        }
  for (const std::string& text : texts)
    EXPECT_EQ(enclosed_in_brackets(text), enclosed_slowly(text)) << text;
  EXPECT_TRUE(enclosed_in_brackets("(x+1)"));
  EXPECT_FALSE(enclosed_in_brackets("(x)+(1)"));
}

// split_power read the slow way: round and square brackets nest, braces
// do not; the first '^' at level 0 splits, unless an operator other than a
// leading '-' stands at level 0 too.
int split_power_slowly(const std::string& text) {
  int hat = 0;
  int level = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') ++level;
    else if (c == ')' || c == ']') --level;
    else if (level == 0 && c == '^' && hat == 0) hat = static_cast<int>(i) + 1;
    else if (level == 0 && std::string_view("*+-/").find(c) != std::string_view::npos &&
             !(i == 0 && c == '-'))
      return 0;
  }
  return hat;
}

// split_power reads a character without a branch on its class; every text of
// up to four characters over operators, powers, brackets of three kinds and
// operands must split as the slow reading splits it.
TEST(TermStructure, SplitPowerAgreesWithTheSlowReading) {
  const std::string alphabet = "-+*/^()[]{}a";
  std::vector<std::string> texts = {"", "x^2", "(x+1)^(1/2)", "2*x^2", "-x^2", "x^2^3", "-(x)^-2"};
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet)
        for (char d : alphabet) {
          texts.push_back(std::string{a, b, c});
          texts.push_back(std::string{a, b, c, d});
        }
  for (const std::string& text : texts) EXPECT_EQ(split_power(text), split_power_slowly(text)) << text;
}

// term_extent read the slow way, one character at a time from pos: every
// bracket kind nests, a relation always stops, and at level 0 a bracket
// closing the way the reading goes, a comma, and the operators of the
// bounds stop too.
int term_extent_slowly(const std::string& text, int pos, bool forward, int flags) {
  const std::string_view level_zero_stops = (flags & kBracketBounds)  ? ","
                                            : (flags & kFactorBounds) ? ",*+-/|"
                                            : (flags & kTermBounds)   ? ",+-|"
                                                                      : ",";
  const std::string_view opening = forward ? "([{" : ")]}";
  const std::string_view closing = forward ? ")]}" : "([{";
  const int len = static_cast<int>(text.size());
  int level = 0;
  const int step = forward ? 1 : -1;
  int i = forward ? (pos < 1 ? 1 : pos) : (pos > len + 1 ? len + 1 : pos) - 1;
  if (forward && pos - 1 >= len) return pos - 1;
  for (; forward ? i <= len : i >= 1; i += step) {
    const char c = text[static_cast<std::size_t>(i - 1)];
    if (std::string_view("<=>").find(c) != std::string_view::npos) break;
    if (opening.find(c) != std::string_view::npos) {
      ++level;
    } else if (closing.find(c) != std::string_view::npos) {
      if (level == 0) break;
      --level;
    } else if (level == 0 && level_zero_stops.find(c) != std::string_view::npos) {
      break;
    }
  }
  return forward ? i - 1 : i + 1;
}

// term_extent reads a character without a branch on its class; from every
// position of every text of up to four characters over stops, brackets of
// three kinds and an operand, both ways and for every bounds, it must end
// where the slow reading ends.
TEST(TermStructure, TermExtentAgreesWithTheSlowReading) {
  const std::string alphabet = "+*|,=([{)]}a";
  std::vector<std::string> texts = {"", "a+2*x/y-1", "2*SIN(x+1)^2", "(a+(b)]-c", "x<y"};
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet)
        for (char d : alphabet) texts.push_back(std::string{a, b, c, d});
  for (const std::string& text : texts)
    for (int pos = -1; pos <= static_cast<int>(text.size()) + 2; ++pos)
      for (int flags : {0, kFactorBounds, kTermBounds, kBracketInside})
        for (bool forward : {true, false})
          ASSERT_EQ(term_extent(text, pos, forward, flags),
                    term_extent_slowly(text, pos, forward, flags))
              << text << " " << pos << " " << flags << " " << forward;
}

TEST(FindPiece, YieldsTermFactorOrBracketInside) {
  TestContext t;
  const PieceHit term = find_piece(t.cx, "a+2*x/y-1", "/", kTermBounds, 1);
  EXPECT_EQ(term.piece, "2*x/y");
  const PieceHit factor = find_piece(t.cx, "a+2*x^3/y", "^", kFactorBounds, 1);
  EXPECT_EQ(factor.piece, "x^3");
  const PieceHit inside = find_piece(t.cx, "2*SIN(x+1)^2", "SIN(", 7, 1);
  EXPECT_EQ(inside.piece, "x+1");
  EXPECT_EQ(find_piece(t.cx, "abc", "q", kTermBounds, 1).hit, 0);
}

struct PieceRow {
  std::string op, base, exponent;
  bool operator==(const PieceRow&) const = default;
};

std::vector<PieceRow> pieces(std::string_view text, char sep) {
  std::vector<PieceRow> out;
  int pos = 1;
  Piece p;
  while (next_piece(text, pos, sep, p)) out.push_back({p.op, p.base, p.exponent});
  return out;
}

TEST(NextPiece, TermsAndFactorsOfTheExamples) {
  using V = std::vector<PieceRow>;
  EXPECT_EQ(pieces("x^2+3*x-SIN(x)", '+'), (V{{"+", "x", "2"}, {"+", "3*x", "1"}, {"-", "SIN(x)", "1"}}));
  EXPECT_EQ(pieces("x^2+3*x-SIN(x)", '*'),
            (V{{"*", "x", "2"}, {"+", "3", "1"}, {"*", "x", "1"}, {"-", "SIN(x)", "1"}}));
  EXPECT_EQ(pieces("-2*x^3/y", '+'), (V{{"-", "2*x^3/y", "1"}}));
  EXPECT_EQ(pieces("-2*x^3/y", '*'), (V{{"-", "2", "1"}, {"*", "x", "3"}, {"/", "y", "1"}}));
  EXPECT_EQ(pieces("a*(x+1)^2", '*'), (V{{"*", "a", "1"}, {"*", "(x+1)", "2"}}));
  EXPECT_EQ(pieces("2*x^(1/2)", '*'), (V{{"*", "2", "1"}, {"*", "x", "(1/2)"}}));
  EXPECT_EQ(pieces("e^(2*x)", '+'), (V{{"+", "e", "(2*x)"}}));
  EXPECT_EQ(pieces("e^(2*x)", '*'), (V{{"*", "e", "(2*x)"}}));
}

TEST(NextPiece, AlwaysTerminatesOnOddText) {
  for (const char* odd : {"x+", "+", ")", "a,b", "x))(", "*/", ""}) {
    int pos = 1, count = 0;
    Piece p;
    while (next_piece(odd, pos, '*', p) && count < 100) ++count;
    EXPECT_LT(count, 100) << odd;
  }
}

// next_piece reads a piece's end and its power in one pass; both must be
// what term_extent and split_power say, also where braces nest for the one
// and not the other, or a relation or comma cuts the piece.
TEST(NextPiece, AgreesWithTermExtentAndSplitPower) {
  for (const char* text : {"x^2+3*x^(1/2)-SIN(x)^3", "(x+1)^2*[y-1]^(a^b)/z", "{x^2*y}^3+1",
                           "a{b)^c}^d", "x^2=y^3,z^4", "-x^-2", "a|b^2|c", "x^2^3*(y", "^2*x^",
                           ")x^2", "", "x}y]^2"}) {
    for (const char sep : {'+', '*'}) {
      int pos = 1;
      Piece p;
      while (next_piece(text, pos, sep, p)) {
        const int end = term_extent(text, p.body_start, true, sep == '+' ? kTermBounds : kFactorBounds);
        EXPECT_EQ(p.piece_end, end) << text << " " << sep;
        const std::string body = copy_part(text, p.body_start, end - p.body_start + 1);
        const int hat = split_power(body);
        EXPECT_EQ(p.base, hat > 0 ? body.substr(0, hat - 1) : body) << text << " " << sep;
        EXPECT_EQ(p.exponent, hat > 0 ? body.substr(hat) : "1") << text << " " << sep;
        // Read in place, the same piece views the text.
        int view_pos = p.piece_start;
        PieceView v;
        ASSERT_TRUE(next_piece(text, view_pos, sep, v));
        EXPECT_EQ(view_pos, pos);
        EXPECT_EQ(v.piece_end, p.piece_end);
        EXPECT_EQ(v.op, p.op);
        EXPECT_EQ(v.base, p.base);
        EXPECT_EQ(v.exponent, p.exponent);
      }
    }
  }
}

// A factor's body is read up to its first '^' of level 0 and then over the
// exponent, braces handing the split to split_power; read from every
// position of every text of up to five characters over operators, powers,
// brackets that nest for both readings or one, a relation and an operand,
// every piece must end and split where term_extent and split_power say.
TEST(NextPiece, EveryShortTextSplitsAsTermExtentAndSplitPowerSay) {
  const std::string alphabet = "*-^({)}a=";
  std::vector<std::string> texts = {"", "x^2^3", "{x}^2", "{x^2}", "(x^2)^{y}", "a^(b=c)^d"};
  std::string text;
  const auto add_all = [&](auto& self, std::size_t length) -> void {
    texts.push_back(text);
    if (length == 5) return;
    for (char c : alphabet) {
      text.push_back(c);
      self(self, length + 1);
      text.pop_back();
    }
  };
  add_all(add_all, 0);
  for (const std::string& t : texts)
    for (const char sep : {'+', '*'})
      for (int from = 1; from <= static_cast<int>(t.size()); ++from) {
        int pos = from;
        PieceView v;
        ASSERT_TRUE(next_piece(t, pos, sep, v)) << t << " " << from;
        const int end = term_extent(t, v.body_start, true, sep == '+' ? kTermBounds : kFactorBounds);
        ASSERT_EQ(v.piece_end, end) << t << " " << sep << " " << from;
        const std::string body = copy_part(t, v.body_start, end - v.body_start + 1);
        const int hat = split_power(body);
        ASSERT_EQ(v.base, hat > 0 ? body.substr(0, hat - 1) : body) << t << " " << sep << " " << from;
        ASSERT_EQ(v.exponent, hat > 0 ? body.substr(hat) : "1") << t << " " << sep << " " << from;
        ASSERT_EQ(v.base_end, hat > 0 ? v.body_start + hat - 2 : v.piece_end) << t << " " << from;
        ASSERT_EQ(v.exp_start, hat > 0 ? v.body_start + hat : v.piece_end + 1) << t << " " << from;
      }
}

TEST(SplittingTerms, ConstantProductAndQuotientParts) {
  TestContext t;
  ConstantParts c;
  EXPECT_TRUE(constant_parts(t.cx, "3*x*a/2", "x", c));
  EXPECT_EQ(c.multipliers, "3*a*");
  EXPECT_EQ(c.divisors, "/2");
  EXPECT_EQ(c.variable_factors, "*x");
  EXPECT_FALSE(constant_parts(t.cx, "x", "x", c));
  ProductParts pp;
  EXPECT_TRUE(product_parts("x*SIN(x)", pp));
  EXPECT_EQ(pp.first, "x");
  EXPECT_EQ(pp.rest, "*SIN(x)");
  EXPECT_FALSE(product_parts("x/y", pp));
  QuotientParts q;
  bool negative = false;
  EXPECT_TRUE(quotient_parts("-x^2/(x-1)", q, negative));
  EXPECT_TRUE(negative);
  EXPECT_EQ(q.numerator, "x^2");
  EXPECT_EQ(q.denominator, "(x-1)");
  // A divisor of a divisor multiplies the denominator: a/b/c is a/(b*c).
  EXPECT_TRUE(quotient_parts("a/b/c", q, negative));
  EXPECT_EQ(q.denominator, "b*c");
  std::string base, exponent;
  EXPECT_TRUE(power_parts("-x", base, exponent));
  EXPECT_EQ(base, "-x");
  EXPECT_EQ(exponent, "1");
  EXPECT_FALSE(power_parts("2*x", base, exponent));
}

TEST(DropBrackets, KeepsOnlyTheBracketsTheGrammarNeeds) {
  TestContext t("x");
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"(x)^2", "x^2"},         {"a+(b-c)", "a+b-c"},     {"(a*b)/c", "a*b/c"},
      {"e^(x)", "e^x"},         {"a-(b-c)", "a-(b-c)"},   {"(x+1)*y", "(x+1)*y"},
      {"x^(-1)", "x^(-1)"},     {"(-x)^2", "(-x)^2"},     {"(x^2)^3", "(x^2)^3"},
      {"a/(b/c)", "a/(b/c)"},   {"SIN(x)", "SIN(x)"},     {"Dx((x))", "Dx(x)"},
      {"((x+1))^2", "(x+1)^2"}, {"2*(x+1)", "2*(x+1)"},   {"x^(1/2)", "x^(1/2)"},
      // A bracket whose inside ends at a comma, a relation, another kind of
      // bracket or the end of the text is not closed and stays.
      {"(a,(b))", "(a,b)"},     {"((x)=(y))", "(x=y)"},   {"[(x])", "[(x])"},
      {"((x)", "(x"},           {"Ix[(a),(b)]((x))", "Ix[a,b](x)"},
      // Brackets taken out one after another beside, inside and around others.
      {"a+((b))*((c+d))", "a+b*(c+d)"}, {"((x+1))/((y))-(((z)))", "(x+1)/y-z"},
      {"SIN((x))*(x+(y*(z)))", "SIN(x)*(x+y*z)"}, {"(a*(b))^((2))", "(a*b)^2"},
      // After a removal the pass steps back over the brackets just in front;
      // a sign tidying after a "/-" has it read the brackets afresh.
      {"(((x)))+((y))", "x+y"}, {"a*((b+(c)))/((d))", "a*(b+c)/d"},
      {"x/((-y))+((z))", "-x/y+z"}, {"((a)/(-(b)))*((c))", "-a/b*c"},
      // A "/-" made where the ')' stood, from the last inside and what follows.
      {"(x/)-1", "-x"},          {"a*(b/)-(c)", "-a*b/c"},
  };
  for (const auto& r : rows) {
    std::string s = r.in;
    drop_brackets(t.cx, s);
    EXPECT_EQ(s, r.out) << r.in;
  }
  // The brackets are read 64 characters at a time: behind a long operand
  // every bracket, comma and relation of these stands on each side of the
  // 64th and the 128th character in turn.
  for (std::size_t n = 50; n <= 135; ++n) {
    const std::string operand(n, 'a');
    for (const Row& r : {Row{"+((b))*((c+d))", "+b*(c+d)"}, Row{"+(a,(b))", "+(a,b)"},
                         Row{"+((x)=(y))", "+(x=y)"}, Row{"*[(x])", "*[(x])"}}) {
      std::string s = operand + r.in;
      drop_brackets(t.cx, s);
      EXPECT_EQ(s, operand + r.out) << n << " " << r.in;
    }
  }
}

// The top level of a text read the slow way: a leading '-' skipped, round
// and square brackets nesting, braces not.
std::string top_level_slowly(const std::string& text) {
  std::string out;
  int level = 0;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') ++level;
    else if (c == ')' || c == ']') --level;
    else if (level == 0) out += c;
  }
  return out;
}

// The top-level scanners tell characters apart by one table look-up; every
// text of up to four characters over an alphabet of operators, brackets of
// three kinds and operands must read as the slow way reads it.
TEST(TermStructure, TopLevelScansAgreeWithTheSlowReading) {
  const std::string alphabet = "-+*/^_()[]{}a1";
  std::vector<std::string> texts = {"", "-", "SIN(x)+2", "-x^(1/2)", "[a-b]-c", "{x+1}", "a)-(b"};
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet)
        for (char d : alphabet) texts.push_back(std::string{a, b, c, d});
  for (const std::string& text : texts) {
    const std::string slow = top_level_slowly(text);
    EXPECT_EQ(top_level(text), slow) << text;
    const TopLevelScan scan = scan_top_level(text);
    EXPECT_EQ(scan.empty, slow.empty()) << text;
    const int signs = static_cast<int>(std::count(slow.begin(), slow.end(), '+') +
                                       std::count(slow.begin(), slow.end(), '-'));
    EXPECT_EQ(count_terms(text), 1 + signs) << text;
    EXPECT_EQ(single_term(text), signs == 0) << text;
    // Read up to the first sign: the same answer to "one term?", and for
    // one term the whole top level.
    const TopLevelScan up_to_sign = scan_top_level_up_to_sign(text);
    EXPECT_EQ(up_to_sign.has_any("+-"), signs != 0) << text;
    if (signs == 0) {
      EXPECT_EQ(up_to_sign.operators, scan.operators) << text;
      EXPECT_EQ(up_to_sign.empty, scan.empty) << text;
    }
    for (const char* set : {"*", "+", "-", "/", "^", "_", "+-", "*/", "+-/", "*+-/", "*+-/^", "*+-/^_"}) {
      const bool slow_has = slow.find_first_of(set) != std::string::npos;
      EXPECT_EQ(scan.has_any(set), slow_has) << text << " " << set;
      EXPECT_EQ(top_level_holds_any(text, TopLevelScan::bits_of(set)), slow_has) << text << " " << set;
    }
  }
}

// The rules of needs_brackets that read the inside of a bracket, written
// the slow way: the whole top level built, then asked about each set.
bool top_level_rules_slowly(char before, char after, const std::string& inner) {
  const std::string top = top_level(inner);
  auto has_any = [&top](const char* set) { return top.find_first_of(set) != std::string::npos; };
  const bool begins_minus = !inner.empty() && inner[0] == '-';
  if (inner.empty() || (top.empty() && !begins_minus)) return false;
  if (before == '/' && has_any("*+-/")) return true;
  if (before == '*' && (has_any("+-") || inner == "-1")) return true;
  if (before == '-' && has_any("+-")) return true;
  if (before == '^' && (begins_minus || has_any("*+-/^"))) return true;
  if (after == '*' && (has_any("+-") || inner == "-1")) return true;
  if (after == '/' && has_any("+-/")) return true;
  if (after == '^' && (begins_minus || has_any("*+-/_^"))) return true;
  return false;
}

// needs_brackets reads the inside only as far as the first operator that
// matters to its neighbours; every inside of up to three characters over a
// small alphabet, and some longer ones, between neighbours that leave the
// decision to the inside, must be decided as the full reading decides it.
TEST(NeedsBrackets, InsideReadToTheFirstOperatorThatMatters) {
  TestContext t("x");
  std::vector<std::string> insides = {"-1", "-x^2", "a*(b+c)", "[a-b]*c", "-a-b", "(a+b)",
                                      "a)+(b", "a]-[b", "{a+b}", "a_b", "--a", "x^2/y",
                                      "-(a)", "a^b^c", "1/2"};
  const std::string alphabet = "-+*/^_()[]1a";
  insides.push_back("");
  for (char a : alphabet) {
    insides.push_back(std::string(1, a));
    for (char b : alphabet) {
      insides.push_back(std::string{a, b});
      for (char c : alphabet) insides.push_back(std::string{a, b, c});
    }
  }
  for (const std::string& inner : insides) {
    for (char before : std::string("/*-^+(:=,")) {
      for (char after : std::string("*/^+-):=,")) {
        const std::string text = std::string(1, before) + "(" + inner + ")" + after;
        const int end = 2 + static_cast<int>(inner.size());
        EXPECT_EQ(needs_brackets(t.cx, text, inner, 3, end), top_level_rules_slowly(before, after, inner))
            << text;
      }
    }
  }
}

// Every bracket rule in its order, read the plain way: each rule tested
// in turn, no neighbour looked up in a set first.
std::string blanked_slowly(const std::string& inner, bool roots) {
  std::string out;
  int powers = 0;
  int root_depth = 0;
  for (char c : inner) {
    const bool root_start = c == '\x80' || c == '\x81';
    if (c == '^') ++powers;
    else if (c == '?' && powers > 0) --powers;
    else if (roots && root_start) ++root_depth;
    else if (roots && c == '#' && root_depth > 0) --root_depth;
    else if (powers == 0 && root_depth == 0) {
      out += c;
      continue;
    }
    out += ' ';
  }
  return out;
}
bool bracket_rules_slowly(const Context& cx, char before, char after, const std::string& inner) {
  const auto has = [](const std::string& text, const char* set) {
    return text.find_first_of(set) != std::string::npos;
  };
  const bool root = before == '\x80' || before == '\x81';
  if (cx.variables.find(before) != std::string::npos) return true;
  if (before == '!' || before == ']' || after == 'Q') return true;
  if (before == '%' && after == '_') return has(blanked_slowly(inner, false), "_");
  if (before == '_' && after == '!' && has(inner, "_")) return true;
  if (after == '?' && before == '^') {
    if (has(inner, "_") && !single_term(inner)) return true;
    const auto first = inner.find_first_of("^*/+-SCTL{DI");
    return first != std::string::npos && inner[first] == '^';
  }
  if (after == '^' && !inner.empty() && inner.back() == '#') return true;
  if (std::string("NSTHGC?").find(before) != std::string::npos) {
    if (cx.keep_function_brackets) return true;
    if (std::string("-+/_) ,].}d@|#!?:").find(after) == std::string::npos) return true;
    return has(blanked_slowly(inner, true), "+-_SCTL");
  }
  if (cx.function_letters.find(before) != std::string::npos) return true;
  if (after == '#' && root) return false;
  if (root) return true;
  if (!inner.empty() && inner[0] == '-' && (before == '^' || after == '^')) return true;
  if (inner == "-1" && (before == '*' || after == '*')) return true;
  return top_level_rules_slowly(before, after, inner);
}

// needs_brackets first tells by the neighbours which rules can apply; every
// pair of neighbours over the characters the rules name, around insides
// that each rule reads, with function brackets kept and not, must be
// decided as the rules read one after another decide it.
TEST(NeedsBrackets, NeighbourLookUpsAgreeWithTheRulesReadInOrder) {
  TestContext t("x");
  t.cx.function_letters = "fN";
  const std::string neighbours = std::string("!]%_^NSTHGC?Q#*/+-():=,x1fd") + '\x80' + '\x81';
  const std::vector<std::string> insides = {
      "",      "a",      "-1",     "-a",    "a+b",     "a*b",   "a/b",     "a^b",   "a_b",
      "a^_?",  "a^b?_c", "_a+b",   "_a",    "a^2?*b",  "S(a)",  "\x80" "a#", "\x80" "a+b#",
      "a\x80" "b#", "\x80" "a#+b", "a#",  "-a#",   "(a+b)",   "a!_"};
  for (const bool keep : {false, true}) {
    t.cx.keep_function_brackets = keep;
    for (const std::string& inner : insides)
      for (char before : neighbours)
        for (char after : neighbours) {
          const std::string text = std::string(1, before) + "(" + inner + ")" + after;
          const int end = 2 + static_cast<int>(inner.size());
          EXPECT_EQ(needs_brackets(t.cx, text, inner, 3, end),
                    bracket_rules_slowly(t.cx, before, after, inner))
              << text << " keep " << keep;
        }
  }
}

TEST(TidySigns, NormalisesSignsOnesAndZeros) {
  TestContext t("x");
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"x+-y", "x-y"},       {"x--y", "x+y"},       {"2*x*1", "2*x"},   {"x^1", "x"},
      {"x+0", "x"},          {"x*(-1)", "-x"},      {"a-x*(-1)", "a+x"}, {"(-1)^n*x", "(-1)^n*x"},
      {"0*1", "0"},          {"1*", "1"},           {"2*-3", "-2*3"},   {"x/-2", "-x/2"},
      {"Ix[-0,1](x)", "Ix[-0,1](x)"}, {"a-0/-1+x", "a+x"}, {"x--0-y", "x-y"},
      // Texts with nothing to tidy but their ends, and ones already tidy.
      {"x*", "x"},           {"=x", "0=x"},         {"x=", "x=0"},      {"/x", "1/x"},
      {"( -1 )^n", "(-1)^n"}, {"2*x^0.5", "2*x^.5"}, {"x^2*3+SIN(x)", "x^2*3+SIN(x)"},
      {"x:y", "x:y"},
      // A text of one character is left as it is, whatever it is.
      {"x", "x"},            {"-", "-"},            {"*", "*"},         {"=", "="},
      // Many patterns at once, overlapping, at the ends, beside markers and
      // limits: what occurs is looked up again after every replacement.
      {"x+-y*-1/-2", "x+-y*1/2"}, {"a--0+x*-0", "a-x*0"},      {"(-1)^n*1*x^1", "(-1)^n*x"},
      {"Ix[-(-1)*a,b](x)", "Ix[a,b](x)"}, {"1*(-1)*x", "-x"},   {"x^(1)?+0", "x^(1)?"},
      {"x*1!+-0", "x*1!"},       {"", ""},                      {"-", "-"},
      {"x/-y/-z", "x/y/z"},      {"((-1)*a)", "(-a)"},          {"=-0+x", "0=x"},
      {"2*x^0.5/1", "2*x^.5"},   {"a+(+0)-(-0)", "a+(0)-(-0)"}, {"x:y;z", "x:y;z"},
      {"*/x//y", "1/x/y"},       {"(/x)^1/2", "(1/x)/2"},
      // Powers of minus one at the front, behind other powers, and at the end.
      {"1*(-1)^2", "(-1)^2"},    {"x^2*1*(-1)^n", "x^2*(-1)^n"}, {"y^3-1*(-1)^n", "y^3-(-1)^n"},
      {"x^2*(-1)^", "x^2*(-1)^"},
  };
  for (const auto& r : rows) {
    std::string s = r.in;
    tidy_signs(t.cx, s);
    EXPECT_EQ(s, r.out) << r.in;
  }
}

// A text that begins with its own minus is read between two '+' as "+-...":
// that pair comes out again, and the rest decides.
TEST(TidySigns, ALeadingMinusAloneLeavesTheTextAsItIs) {
  TestContext t("xy");
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"-x", "-x"},           {"-x*y+2", "-x*y+2"},     {"-0*x", "-0*x"},   {"-x+0*y", "-x+0*y"},
      {"-(x+1)^2", "-(x+1)^2"}, {"-x+-y", "-x-y"},       {"--x", "x"},       {"-+x", "-x"},
      {"-0+x", "x"},          {"-x*1", "-x"},           {"-x*-y", "x*y"},   {"-x/-y", "x/y"},
      {"-x^2/3", "-x^2/3"},    {"-1*x", "-x"},           {"-(-1)*x", "x"},   {"-x*(-1)", "x"},
  };
  for (const auto& r : rows) {
    std::string s = r.in;
    tidy_signs(t.cx, s);
    EXPECT_EQ(s, r.out) << r.in;
  }
}

// A number one after a sign or bracket is looked for by the 1 and what
// follows it: a pattern is found there from the start of a text to its end,
// beside brackets just taken out, and not behind another character. The
// sign test says whether a text holds any pattern by those holding no other
// ("(-1)" for "+(-1)*"): a text that holds only the longer one is tidied too.
TEST(TidySigns, FindsAOneAfterASignOrBracketWhereverItStands) {
  TestContext t("xy");
  struct Row {
    const char* in;
    const char* tidied;
    const char* normalised;
  } rows[] = {
      {"1*x", "x", "x"},
      {"-1*x", "-x", "-x"},
      {"x-1*y", "x-y", "x-y"},
      {"x+1*y", "x+y", "x+y"},
      {"(1*x)^2", "(x)^2", "x^2"},
      {"x^(1*y)", "x^(y)", "x^y"},
      {"x*(1*y+1)", "x*(y+1)", "x*(y+1)"},
      {"21*x", "21*x", "21*x"},
      {"x1*y", "x1*y", "x1*y"},
      {"x-1", "x-1", "x-1"},
      {"(1/x)+1", "(1/x)+1", "1/x+1"},
      {"x+1*(-1)", "x-1", "x-1"},
      {"x*((1)*y)", "x*((1)*y)", "x*y"},
      {"x+((1))*y", "x+((1))*y", "x+y"},
      {"x-((-1))*y", "x-((-1))*y", "x+y"},
      {"x+(-1)*y", "x-y", "x-y"},
      {"x*((-1)*y)", "x*(-y)", "-x*y"},
  };
  for (const Row& r : rows) {
    std::string tidied = r.in;
    tidy_signs(t.cx, tidied);
    EXPECT_EQ(tidied, r.tidied) << r.in;
    std::string normalised = r.in;
    normalise(t.cx, normalised);
    EXPECT_EQ(normalised, r.normalised) << r.in;
  }
}

// tidy_signs answers most texts without the full tidying (a text with
// nothing to tidy, a text seen before). With the recursion budget too small
// for its minus-one step it always goes the full way and keeps nothing;
// where that step has nothing to move, both must agree.
TEST(TidySigns, ShortcutsAgreeWithTheFullTidyingOnRandomTexts) {
  TestContext t("xy");
  std::mt19937 rng(20261226);
  constexpr std::string_view kAlphabet = "xy0123+-*/^().=[],?";
  std::uniform_int_distribution<std::size_t> length(1, 14), pick(0, kAlphabet.size() - 1);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 2 == 0 ? "-" : "";
    for (std::size_t n = length(rng); n > 0; --n) text += kAlphabet[pick(rng)];
    std::string full = text;
    std::string plain = text;
    t.cx.stack_used = 0;
    tidy_signs(t.cx, full);
    t.cx.stack_used = kStackBudget - 1;
    tidy_signs(t.cx, plain);
    t.cx.stack_used = 0;
    std::string protected_plain = plain;
    replace_all(t.cx, protected_plain, "(-1)^", "( -1 )^");
    if (protected_plain.find("*(-1)") != std::string::npos) continue;  // the step would move it
    ++compared;
    ASSERT_EQ(full, plain) << text;
  }
  EXPECT_GT(compared, 15000);
}

TEST(Normalise, ZerosWithDoubledSignsKeepTheValue) {
  TestContext t("xy");
  for (auto [in, out] : {std::pair{"a-0/(-1)+x", "a+x"}, std::pair{"-0*(-1)-x/(-1)+y", "x+y"},
                        std::pair{"x*(-0)", "-x*0"}, std::pair{"2*(-0)+x", "-2*0+x"}}) {
    std::string s = in;
    normalise(t.cx, s);
    EXPECT_EQ(s, out) << in;
  }
}

// A change check puts a replacement in brackets and leaves it to normalise
// to drop them: the text must come out as the rule wrote it in the part,
// or the whole and the part go apart. Each row: the bracketed whole and the
// text the part holds, which both normalise to.
TEST(Normalise, ABracketAroundAReplacementInsideABracketComesOutFirst) {
  TestContext t("x");
  struct Row {
    const char* bracketed;
    const char* plain;
  } rows[] = {
      {"a/(-(x^(1+1)*2))", "a/(-x^(1+1)*2)"},
      {"ARCSIN(x-2)/(-(x^(1+1)*2))", "ARCSIN(x-2)/(-x^(1+1)*2)"},
      {"a/(-(x^2*2))", "a/(-x^2*2)"},
      {"x/(x-(x^(1+1)*4))", "x/(x-x^(1+1)*4)"},
      {"((x+1))", "x+1"},
  };
  for (const Row& r : rows) {
    std::string bracketed = r.bracketed;
    std::string plain = r.plain;
    normalise(t.cx, bracketed);
    normalise(t.cx, plain);
    EXPECT_EQ(bracketed, plain) << r.bracketed;
    EXPECT_TRUE(test::SameValue(r.bracketed, bracketed)) << r.bracketed;
  }
}

// A random expression with brackets to spare: around atoms, around
// brackets, behind signs and operators.
std::string random_bracketed(std::mt19937& rng, int depth) {
  constexpr std::string_view kAtoms[] = {"x", "y", "2", "0", "1", "SIN(x)", "(-1)", "x^2"};
  constexpr std::string_view kOperators[] = {"+", "-", "*", "/", "^", "*-", "/-", "+-", "--"};
  const auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  if (depth == 0) return std::string(kAtoms[pick(std::size(kAtoms))]);
  switch (pick(5)) {
    case 0: return std::string(kAtoms[pick(std::size(kAtoms))]);
    case 1: return "(" + random_bracketed(rng, depth - 1) + ")";
    case 2: return "-" + random_bracketed(rng, depth - 1);
    case 3: return "(-" + random_bracketed(rng, depth - 1) + ")";
    default:
      return random_bracketed(rng, depth - 1) + std::string(kOperators[pick(std::size(kOperators))]) +
             random_bracketed(rng, depth - 1);
  }
}

// Normalises text (not in the cache) and expects what rounds of the sign
// and bracket tidying from scratch give: the same text, and as many stop
// polls, with one more for normalise's own.
void expect_normalise_as_rounds_from_scratch(TestContext& t, const std::string& text) {
  t.cx.tidy_signs_cache.clear();
  std::string plain = text;
  const long polls_before_plain = t.channel.polls;
  for (int rounds = 0; rounds < kMaxExprLen; ++rounds) {
    const std::string before = plain;
    tidy_signs(t.cx, plain);
    drop_brackets(t.cx, plain);
    if (plain == before) break;
  }
  const long plain_polls = t.channel.polls - polls_before_plain;
  t.cx.tidy_signs_cache.clear();
  std::string kept = text;
  const long polls_before_kept = t.channel.polls;
  normalise(t.cx, kept);
  EXPECT_EQ(kept, plain) << text;
  EXPECT_EQ(t.channel.polls - polls_before_kept, plain_polls + 1) << text;
}

// normalise keeps what it knows of a text from round to round (the bracket
// map, which brackets stay, the passes that could take none out). Run as
// rounds of the sign and bracket tidying, each from scratch, it must give
// the same text and poll for a stop as often (once more, its own poll).
TEST(Normalise, AgreesWithRoundsOfTidyingFromScratchOnRandomExpressions) {
  TestContext t("xy");
  t.cx.solving = true;
  std::mt19937 rng(20261226);
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = random_bracketed(rng, 5);
    if (text.size() > 120) continue;
    t.cx.normalise_cache.clear();
    expect_normalise_as_rounds_from_scratch(t, text);
    ++compared;
  }
  EXPECT_GT(compared, 2000);
}

// The bracket tidying polls once a pass; the passes it can tell would take
// nothing out are not run, but their polls are still made, so that a stop
// request is seen as often as before. That holds when the last bracket has
// just come out too: the innermost pass after it still looks once.
TEST(DropBrackets, MakesThePollsOfEveryPassEvenWhenTheLastBracketComesOut) {
  struct Case {
    const char* text;
    const char* tidied;
    long polls;
  };
  for (const Case& c : std::initializer_list<Case>{{"(x)", "x", 2},
                                                   {"((x))", "x", 2},
                                                   {"(x)+(y)", "x+y", 2},
                                                   {"(x+1)", "x+1", 2},
                                                   {"(x)*(x+1)", "x*(x+1)", 3},
                                                   {"SIN((x))", "SIN(x)", 3},
                                                   {"((x)+1)*2", "(x+1)*2", 3}}) {
    TestContext t("x");
    t.cx.solving = true;
    std::string text = c.text;
    drop_brackets(t.cx, text);
    EXPECT_EQ(text, c.tidied);
    EXPECT_EQ(t.channel.polls, c.polls) << c.text;
  }
}

// A text normalise has just worked out is often normalised again: it is
// then known to come back as it is, and only the polls of that round are
// made. They must be those of rounds of tidying from scratch.
TEST(Normalise, ATextJustWorkedOutComesBackWithTheSamePollsWhenNormalisedAgain) {
  TestContext t("xy");
  t.cx.solving = true;
  std::mt19937 rng(20261228);
  int again = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = random_bracketed(rng, 5);
    if (text.size() > 120) continue;
    t.cx.normalise_cache.clear();
    std::string worked_out = text;
    normalise(t.cx, worked_out);
    if (worked_out == text) continue;
    t.cx.normalise_cache.clear();
    expect_normalise_as_rounds_from_scratch(t, worked_out);
    ++again;
  }
  EXPECT_GT(again, 1000);
}

// The letters of text in their order.
std::string letters_of(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += c;
  return out;
}

// normalise tidies signs, ones, zeros and brackets but never a letter: the
// differentiation rules rely on it to tell, from the letters alone, that a
// result cannot normalise back to its operator.
TEST(Normalise, KeepsEveryLetterInItsPlace) {
  TestContext t("xy");
  for (const char* text : {"Dx(1*x)", "-1*Dx((x))", "0+Dx(x)*1", "Dx(x)*(-1)*y", "Dx(-(-x))^1",
                           "1/(-1)*SIN(x)*(-1)^2", "e^x*1-0"}) {
    std::string s = text;
    normalise(t.cx, s);
    EXPECT_EQ(letters_of(s), letters_of(text)) << text << " -> " << s;
  }
  std::mt19937 rng(20261227);
  for (int i = 0; i < 2000; ++i) {
    const std::string text = random_bracketed(rng, 5);
    if (text.size() > 120) continue;
    std::string s = text;
    normalise(t.cx, s);
    ASSERT_EQ(letters_of(s), letters_of(text)) << text << " -> " << s;
  }
}

TEST(Normalise, OddTextFromOutsideEndsWithoutHanging) {
  TestContext t("x");
  for (const char* odd : {"/+[+]", "a/+b)[c]", "1/+[()]", "[(", "),(", "-1*(-1)"}) {
    std::string s = odd;
    normalise(t.cx, s);
    SUCCEED() << odd << " -> " << s;
  }
  std::string s = "-1*(-1)";
  normalise(t.cx, s);
  EXPECT_EQ(s, "1");
}

TEST(TidySigns, TextBeyond157CharactersRaisesError1) {
  TestContext t;
  std::string s(158, 'x');
  try {
    tidy_signs(t.cx, s);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_EQ(e.number(), 1);
  }
  EXPECT_EQ(s, std::string(158, 'x'));
}

TEST(Substitute, EachStageThatOutgrowsTheBufferRaisesItsOwnError) {
  struct Case {
    std::string text, pattern, repl;
    int error;  // 0: fits, and gives result
    std::string result;
  };
  const Case cases[] = {
      // The text in front of the pattern alone is too long.
      {std::string(165, 'x') + "+a+y", "a", "b", 48, ""},
      // The replacement makes it too long.
      {std::string(150, 'x') + "+a+y", "a", "bbbbbbbbbb", 49, ""},
      // The rest behind it makes it too long.
      {std::string(100, 'x') + "+a+" + std::string(60, 'y'), "a", "bb", 50, ""},
      // Exactly as long as an expression may be.
      {std::string(154, 'x') + "+a+y", "a", "bb", 0, std::string(154, 'x') + "+bb+y"},
      // Shorter, at the start and with an empty replacement.
      {"a+y", "a", "", 0, "+y"},
  };
  for (const Case& c : cases) {
    TestContext t("y");
    std::string out = "unchanged";
    std::string in_place = c.text;
    try {
      EXPECT_TRUE(substitute_once(t.cx, 1, out, c.pattern, c.repl, c.text));
      EXPECT_EQ(c.error, 0) << c.text;
      EXPECT_EQ(out, c.result);
    } catch (const InternalError& e) {
      EXPECT_EQ(e.number(), c.error) << c.text;
      EXPECT_EQ(out, "unchanged");
    }
    try {
      EXPECT_TRUE(substitute_once(t.cx, 1, in_place, c.pattern, c.repl, in_place));
      EXPECT_EQ(in_place, c.result);
    } catch (const InternalError& e) {
      EXPECT_EQ(e.number(), c.error) << c.text;
      EXPECT_EQ(in_place, c.text);
    }
  }
}

TEST(Substitute, ReplacesOnlyWholeOperands) {
  TestContext t("x");
  std::string out;
  EXPECT_FALSE(substitute_once(t.cx, 1, out, "x+1", "y", "2*x+1"));
  EXPECT_EQ(out, "2*x+1");
  EXPECT_TRUE(substitute_once(t.cx, 1, out, "x+1", "y", "(x+1)^2"));
  EXPECT_EQ(out, "(y)^2");
  EXPECT_FALSE(substitute_once(t.cx, 1, out, "SIN(", "COS(", "SINH(x)"));
  EXPECT_FALSE(substitute_once(t.cx, 1, out, "SIN(", "COS(", "ARCSIN(x)"));
  EXPECT_TRUE(substitute(t.cx, out, "2*x", "u", "SIN(2*x)+2*x"));
  EXPECT_EQ(out, "SIN(u)+u");
  // A replacement holding the pattern is not applied to itself again.
  EXPECT_TRUE(substitute(t.cx, out, "x", "(x+1)", "x*y"));
  EXPECT_EQ(out, "(x+1)*y");
}

TEST(NumToStr, FormatsComputedNumbers) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {{0.5, ".5"},     {0.05, ".05"},   {2.5, "2.5"},       {2, "2"},
              {0, "0"},        {-2, "-2"},      {1.0 / 3, ".3333"}, {12345.678, "12345.678"},
              {100, "100"},    {-0.25, "-.25"}, {2.0 / 3, ".6667"}, {9.99996, "10"},
              // Whole numbers up to 2^53 and beyond, and minus zero.
              {-0.0, "0"},     {-40, "-40"},    {1e15, "1000000000000000"},
              {9007199254740991.0, "9007199254740991"},
              {-9007199254740991.0, "-9007199254740991"},
              {9007199254740992.0, "9007199254740992"}};
  for (const auto& r : rows) EXPECT_EQ(num_to_str(r.value), r.text) << r.value;
}

TEST(DepthBudget, ExhaustedBudgetMakesNormaliseDoNothing) {
  TestContext t("x");
  std::string deep = std::string(70, '(') + "x+1" + std::string(70, ')');
  std::string s = deep;
  normalise(t.cx, s);
  EXPECT_EQ(s, "x+1");
  t.cx.stack_used = kStackBudget;  // no budget left
  t.cx.normalise_cache.clear();
  s = deep;
  normalise(t.cx, s);
  EXPECT_EQ(s, deep);
}

// The caches of normalise and tidy_signs make their entry before the work
// is done: a stop at any poll on the way must leave no entry behind, so the
// same text asked again afterwards gets its full answer.
TEST(StopRequest, ANormaliseStoppedHalfWayLeavesNoAnswerInTheCache) {
  const std::string text = "a+((x*-1))*(b/(-c))+-0*((y))";
  TestContext fresh;
  std::string expected = text;
  normalise(fresh.cx, expected);
  std::string expected_signs = text;
  tidy_signs(fresh.cx, expected_signs);
  int stopped = 0;
  for (long after = 0; after < 60; ++after) {
    TestContext t;
    t.cx.solving = true;
    t.channel.stop_after = after;
    for (bool signs_only : {true, false}) {
      std::string s = text;
      try {
        if (signs_only) tidy_signs(t.cx, s);
        else normalise(t.cx, s);
      } catch (const StopRequest&) {
        ++stopped;
      }
    }
    t.cx.solving = false;
    std::string again = text;
    normalise(t.cx, again);
    EXPECT_EQ(again, expected) << after;
    again = text;
    tidy_signs(t.cx, again);
    EXPECT_EQ(again, expected_signs) << after;
  }
  EXPECT_GT(stopped, 10);  // the stops came at many points of the work
}

TEST(StopRequest, EndsASolveWithinOneSearch) {
  TestContext t;
  t.cx.solving = true;
  t.channel.stop_after = 0;
  EXPECT_THROW(find_from(t.cx, "abc", "c", 1), StopRequest);
  t.cx.solving = false;
  EXPECT_EQ(find_from(t.cx, "abc", "c", 1), 3);  // no polling outside a solve
}

TEST(Predicates, ContainsAnyOfASetOrOfAFixedCharSet) {
  struct Row {
    const char* text;
    const char* set;
    bool any;
  };
  for (const Row& r : std::vector<Row>{{"2*x+1", "abcdefghijklmnopqrstuvwxyz", true},
                                       {"2*3+1", "abcdefghijklmnopqrstuvwxyz", false},
                                       {"SIN(x)", "SCT", true},
                                       {"", "xyz", false},
                                       {"x\xF2y", "\xF2\xF3<=>", true},
                                       {"x~", "abcde~", true}}) {
    EXPECT_EQ(contains_any(r.text, r.set), r.any) << r.text;
    EXPECT_EQ(contains_any(r.text, CharSet(r.set)), r.any) << r.text;
    EXPECT_EQ(contains_none(r.text, CharSet(r.set)), !r.any) << r.text;
  }
}

}  // namespace
}  // namespace tangra
