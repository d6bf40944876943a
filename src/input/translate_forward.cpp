// Editor notation to expression notation, one step at a time; the input
// checks run the steps in their order and stop at the first message.
#include <vector>

#include "input/checks.h"
#include "input/function_names.h"
#include "input/integral_matching.h"
#include "input/translate.h"
#include "notation/editor_notation.h"

namespace tangra {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The letters a to e stand for constants: collect_variables passes them over, and they are not
// accepted as the variable of a derivative operator or an integral.
bool is_constant(char c) { return c >= 'a' && c <= 'e'; }
char lower_letter(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// A name mark follows a recognised function name while its argument is
// found: the byte index + 1 into kFunctionNames (control bytes never occur
// in an editor string that passed the character check).
constexpr char kFirstMark = 1;
// The name table must stay below 31 entries: mark 31 would be the same byte as kBlankMark
// ('\x1F'), and larger marks would run into printable characters.
constexpr char kLastMark = static_cast<char>(kFunctionNames.size());
bool is_mark(char c) { return c >= kFirstMark && c <= kLastMark; }

// Returns false in every case, so that a step can show its message and give up in one return
// statement.
bool refuse(Context& cx, std::string_view message) {
  cx.channel->show_message(message);
  return false;
}

bool refuse_named(Context& cx, std::string_view message, std::string_view name) {
  return refuse(cx, fill_message(message, "%%", name));
}

// The position functions of editor notation (power_close, root_close, quotient_divider and the
// like) count from 1 and give 0 for "not found". Indexes here count from 0, so they go in through
// pos1 and come back with 1 subtracted.
int pos1(std::size_t index) { return static_cast<int>(index) + 1; }

// The index of the ')' that matches the '(' at open; npos if none.
std::size_t matching_bracket(std::string_view text, std::size_t open, char opener = '(',
                             char closer = ')') {
  // The opener at open itself raises the depth to 1, so the scan must start on it and not behind
  // it. In "(a(b))" from index 0 the bracket at 4 brings the depth back to 1 and the one at 5 to
  // 0, which is the result.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == opener) ++depth;
    if (text[i] == closer && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// The letter d at i that closes an integral (the pairing of the input
// checks), seen while scanning an operand.
bool closes_integral(std::string_view text, std::size_t i) {
  // The pairing is worked out anew for the whole text on each call, so the cheap tests come first.
  // Callers must pass the complete text, not a piece of it: a piece could lose the integral sign
  // that the d belongs to.
  if (text[i] != 'd' || text.find(kIntegralSign) == std::string_view::npos) return false;
  for (const auto& pair : match_integrals(text).pairs)
    if (pair.d == static_cast<int>(i)) return true;
  return false;
}

// Skips the structure that begins at i (power, quotient, root, modulus);
// returns the index after it, or npos when it is not closed. Returns i when
// no structure begins there.
std::size_t skip_structure(std::string_view text, std::size_t i) {
  char c = text[i];
  int close = 0;
  if (c == kPowerOpen) {
    close = power_close(text, pos1(i));
  } else if (c == kQuotientOpen) {
    // A quotient is closed only when both its divider and its closer are found, and the search for
    // the closer starts from the divider.
    int divider = quotient_divider(text, pos1(i));
    close = divider ? quotient_close(text, divider) : 0;
  } else if (is_root_opener(c)) {
    close = root_close(text, pos1(i));
  } else if (c == kModulusOpen) {
    std::size_t m = matching_bracket(text, i, kModulusOpen, kModulusClose);
    close = m == std::string_view::npos ? 0 : pos1(m);
  } else {
    return i;
  }
  // The closer's position counted from 1 equals the index behind it counted from 0, so no
  // adjustment is needed: in "x^2?" the power closes at position 4, and index 4 is the first one
  // after it.
  return close ? static_cast<std::size_t>(close) : std::string_view::npos;
}

// ---- function names ----------------------------------------------------------------

// Every recognised name written in upper case and followed by its mark;
// every other letter except Z and Q lower-cased. A blank mark separates
// names: sin h is the sine of h, not sinh.
std::string mark_function_names(std::string_view text) {
  std::string copy = name_search_copy(text);
  // For each index of text, the number of the name that begins there, or -1.
  std::vector<int> name_at(text.size(), -1);
  for (std::size_t k = 0; k < kFunctionNames.size(); ++k) {
    std::string_view name = kFunctionNames[k];
    std::size_t at = copy.find(name);
    while (at != std::string::npos) {
      name_at[at] = static_cast<int>(k);
      // A found name is blotted out with as many '#' as it has letters. Names later in the table
      // then cannot match inside it, so the table's order decides between overlapping names, and
      // the indexes of copy stay in line with those of text.
      copy.replace(at, name.size(), name.size(), '#');
      at = copy.find(name, at + name.size());
    }
  }
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (name_at[i] >= 0) {
      std::string_view name = kFunctionNames[name_at[i]];
      out += upper_name(name);
      out += static_cast<char>(kFirstMark + name_at[i]);
      i += name.size();
      continue;
    }
    char c = text[i++];
    // Once stray capitals are gone, a capital other than Z and Q belongs to a function name. The
    // argument scan relies on this when it stops at the letters A, S, C, T and L.
    if (is_upper(c) && c != kIntegralSign && c != kEvaluationLimits) c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return out;
}

void erase_blank_marks(std::string& text, std::size_t at) {
  while (at < text.size() && text[at] == kBlankMark) text.erase(at, 1);
}

// The exponent must be free of blank marks before it is compared with these spellings.
bool is_inverse_power(std::string_view exponent) {
  return exponent == "-1" || exponent == "(-1)" || exponent == "((-1))";
}

// The end (exclusive) of an unbracketed function argument that begins at q;
// npos after showing a message.
std::size_t argument_end(Context& cx, std::string_view text, std::size_t q) {
  // On npos the message has already been shown, chosen by the kind of structure left open; the
  // caller has only to return false.
  char unclosed = '\0';
  std::size_t end = unbracketed_argument_end(text, q, &unclosed);
  if (end != std::string_view::npos) return end;
  if (unclosed == kPowerOpen) refuse(cx, kFunctionIndexEnd);
  else if (is_root_opener(unclosed)) refuse(cx, kFunctionRoots);
  else refuse(cx, kUnreadable);
  return end;
}

// Gives the function whose mark is at m its argument in brackets.
bool bracket_argument(Context& cx, std::string& text, std::size_t m) {
  // The steps for "SIN", its mark and "^2?x": the mark goes, the power is cut out and kept, the
  // argument x is bracketed and the power is put behind it, giving "SIN(x)^2?". Erasing the mark
  // first is what lets the loop in translate_functions move on to the next name.
  std::string name = upper_name(kFunctionNames[text[m] - kFirstMark]);
  std::size_t start = m - name.size();
  text.erase(m, 1);
  std::size_t q = m;
  std::string power;
  erase_blank_marks(text, q);
  if (q < text.size() && text[q] == kPowerOpen) {
    int close = power_close(text, pos1(q));
    if (!close) return refuse(cx, kFunctionIndexEnd);
    std::size_t c = static_cast<std::size_t>(close - 1);
    std::string exponent;
    for (char e : text.substr(q + 1, c - q - 1))
      if (e != kBlankMark) exponent += e;
    text.erase(q, c - q + 1);
    // For LN and LOG a power -1 remains an ordinary power: ln^-1?x becomes LN(x)^-1?, whereas
    // sin^-1?x becomes ARCSIN(x) with no power left over.
    if (is_inverse_power(exponent) && name != "LN" && name != "LOG") {
      std::string inverse = inverse_name(name);
      text.replace(start, name.size(), inverse);
      // The inverse name can differ in length from the one it replaces, so the start of the
      // argument is worked out again.
      q = start + inverse.size();
      name = inverse;
    } else {
      power = "^" + exponent + "?";
    }
    // Blanks between the power and the argument must go too, or the first of them would end the
    // argument before it began.
    erase_blank_marks(text, q);
  }
  if (q < text.size() && text[q] == '(') {
    std::size_t close = matching_bracket(text, q);
    if (close == std::string::npos) return refuse_named(cx, kFunctionBrackets, name);
    // An argument already in brackets is kept as it is, and the power, if there was one, goes
    // behind its closing bracket: sin^2?(x) becomes SIN(x)^2?.
    text.insert(close + 1, power);
    return true;
  }
  if (q >= text.size()) return refuse_named(cx, kFunctionTryBrackets, name);
  // Signs, closers, the comma and the integral sign cannot begin an argument without brackets, so
  // sin -x is refused while sin(-x) is accepted.
  if (std::string_view("+-?!#)Z[,]Q").find(text[q]) != std::string_view::npos)
    return refuse_named(cx, kFunctionNeedsArgument, name);
  std::size_t end = argument_end(cx, text, q);
  if (end == std::string::npos) return false;
  // The scan stopped where it started. This happens in sin cos x, where the C of COS ends the
  // argument of SIN at once; the inner function has to be put in brackets.
  if (end == q) {
    bool before_function = is_upper(text[q]) || text[q] == ')';
    return refuse_named(cx, before_function ? kFunctionNeedsArgument : kFunctionTryBrackets, name);
  }
  // The closing bracket is inserted before the opening one, because an insertion at q would shift
  // end.
  text.insert(end, ")" + power);
  text.insert(q, "(");
  return true;
}

// ---- derivative operators -------------------------------------------------------------

// The end (exclusive) of the operand of a derivative operator that does not
// begin with a bracket: the factors up to the next operator or closer.
std::size_t operand_end(std::string_view text, std::size_t s) {
  // Unlike a function argument, the operand ends at '*' and '/': %d_dx!x*y differentiates x alone.
  // Signs inside powers, quotients, roots and moduli do not count, since those structures are
  // skipped whole.
  static constexpr std::string_view kOperandEnds = "+-*/,)]|=<>_!#?}Z";
  std::size_t i = s;
  while (i < text.size()) {
    char c = text[i];
    if (c == '(') {
      std::size_t close = matching_bracket(text, i);
      // An unclosed bracket or structure makes the rest of the text the operand; no message is
      // shown here.
      if (close == std::string_view::npos) return text.size();
      i = close + 1;
      continue;
    }
    if (c == kPowerOpen || c == kQuotientOpen || is_root_opener(c) || c == kModulusOpen) {
      std::size_t next = skip_structure(text, i);
      if (next == std::string_view::npos) return text.size();
      i = next;
      continue;
    }
    if (kOperandEnds.find(c) != std::string_view::npos) break;
    // Inside an integral the d of the closing dx must stay outside the operand, or
    // translate_integrals would no longer find it at its own level.
    if (closes_integral(text, i)) break;
    ++i;
  }
  return i;
}

}  // namespace

std::size_t unbracketed_argument_end(std::string_view text, std::size_t q, char* unclosed) {
  // '*' and '/' are missing from this list, so products and quotients stay in the argument: sin
  // 2*x+1 takes 2*x and stops at the '+'. The capitals are first letters of function names, which
  // are in upper case by the time the function translation calls this.
  static constexpr std::string_view kArgumentEnds = "Z+-_!()ASCTL],#?}=|<>";
  std::size_t i = q;
  while (i < text.size()) {
    char c = text[i];
    if (c == kPowerOpen || c == kQuotientOpen || is_root_opener(c) || c == kModulusOpen) {
      std::size_t next = skip_structure(text, i);
      if (next == std::string_view::npos) {
        if (unclosed) *unclosed = c;
        return std::string_view::npos;
      }
      i = next;
      continue;
    }
    if (kArgumentEnds.find(c) != std::string_view::npos || is_mark(c) || c == kBlankMark) break;
    if (closes_integral(text, i)) break;
    ++i;
  }
  return i;
}

void join_arc_names(std::string& text) {
  for (std::size_t i = 0; i + 3 < text.size(); ++i) {
    if (lower_letter(text[i]) != 'a' || lower_letter(text[i + 1]) != 'r' ||
        lower_letter(text[i + 2]) != 'c' || text[i + 3] != kBlankMark)
      continue;
    std::size_t k = i + 3;
    while (k < text.size() && text[k] == kBlankMark) ++k;
    // The blanks go only if a function name begins right behind them: "arc sin" is joined, "arc x"
    // keeps its blank.
    if (k < text.size() && function_name_at(std::string_view(text).substr(k)) >= 0)
      text.erase(i + 3, k - i - 3);
  }
}

bool translate_functions(Context& cx, std::string& text) {
  // This must come before the names are marked, since a blank mark inside a name keeps the search
  // from recognising it.
  join_arc_names(text);
  text = mark_function_names(text);
  // Each pass removes one mark and changes the text's length, so the search for the leftmost mark
  // starts again from the beginning. The guard only bounds the loop.
  for (std::size_t guard = 0; guard < kFunctionNames.size() * text.size() + 1; ++guard) {
    std::size_t m = 0;
    while (m < text.size() && !is_mark(text[m])) ++m;
    if (m == text.size()) break;
    if (!bracket_argument(cx, text, m)) return false;
  }
  // The blank marks have done their work as argument ends and are dropped here, so the later steps
  // need not know them.
  std::string bare;
  for (char c : text)
    if (c != kBlankMark && !is_mark(c)) bare += c;
  text = bare;
  return true;
}

bool translate_derivatives(Context& cx, std::string& text) {
  std::size_t at = text.find("%d_d");
  while (at != std::string::npos) {
    char v = at + 4 < text.size() ? text[at + 4] : '\0';
    // Only a variable letter followed directly by the quotient's closer makes an operator.
    // Anything else that begins "%d_d", such as %d_da!, is left as an ordinary quotient of
    // constants.
    bool operator_form = is_lower(v) && !is_constant(v) && at + 5 < text.size() &&
                         text[at + 5] == kQuotientClose;
    if (!operator_form) {
      at = text.find("%d_d", at + 1);
      continue;
    }
    std::size_t s = at + 6;
    std::string head = std::string("D") + v;
    if (s < text.size() && text[s] == '(') {
      text.replace(at, 6, head);
    } else {
      std::size_t e = operand_end(text, s);
      std::string operand = text.substr(s, e - s);
      // "%d_dx!x^2?+1" becomes "Dx(x^2?)+1". The search then resumes just behind the head, so an
      // operator inside the operand is translated in its turn: %d_dx!%d_dx!x gives Dx(Dx(x)).
      text.replace(at, e - at, head + "(" + operand + ")");
    }
    at = text.find("%d_d", at + 2);
  }
  return true;
}

bool translate_integrals(Context& cx, std::string& text) {
  for (std::size_t guard = 0; guard <= text.size(); ++guard) {
    // The pairing is made anew in each pass because the replacement moves every index behind it.
    // Each pass uses up one integral sign, so the guard is not reached by a text that can be
    // translated.
    IntegralMatch match = match_integrals(text);
    if (match.pairs.empty()) return true;
    const IntegralPair* inner = nullptr;
    // The pair whose d comes first is an innermost one. Signs without a d are passed over until no
    // complete pair is left, and then refused.
    for (const auto& pair : match.pairs)
      if (pair.d >= 0 && (!inner || pair.d < inner->d)) inner = &pair;
    if (!inner) return refuse(cx, kTerminatingDMissing);
    std::size_t z = static_cast<std::size_t>(inner->z);
    std::size_t d = static_cast<std::size_t>(inner->d);
    if (z + 1 >= text.size() || text[z + 1] != kLimitsOpen) return refuse(cx, kLimitCharsMissing);
    int separator = limits_separator(text, pos1(z + 1));
    int close = separator ? limits_close(text, separator) : 0;
    // The limits must also close before the d; otherwise the brackets found belong to something
    // outside this integral.
    if (!close || static_cast<std::size_t>(close) > d) return refuse(cx, kLimitCharsMissing);
    std::size_t sep = static_cast<std::size_t>(separator - 1);
    std::size_t end = static_cast<std::size_t>(close - 1);
    std::string lower = text.substr(z + 2, sep - z - 2);
    std::string upper = text.substr(sep + 1, end - sep - 1);
    std::string integrand = text.substr(end + 1, d - end - 1);
    if (integrand.empty()) return refuse(cx, kEmptyIntegral);
    char v = d + 1 < text.size() ? text[d + 1] : '\0';
    // A constant cannot be integrated over. '~' is shown as PI in the message, so its quotation
    // marks are replaced along with the placeholder.
    if (is_constant(v) || v == '~') {
      std::string message = v == '~' ? fill_message(kConstantIntegration, "'%'", "PI ")
                                     : fill_message(kConstantIntegration, "%", std::string(1, v));
      return refuse(cx, message);
    }
    if (!is_lower(v)) return refuse(cx, kNoIntegrationVariable);
    std::string integral = std::string("I") + v + "[" + lower + "," + upper + "](" + integrand + ")";
    // The range runs from the integral sign to the variable letter: "Z[0,1]x^2?dx" becomes
    // "Ix[0,1](x^2?)". The check for a lower-case v has already ensured that the letter exists.
    text.replace(z, d + 2 - z, integral);
  }
  return refuse(cx, kUnreadable);
}

// Run this after the function names are in upper case, or their letters would be collected as
// variables.
std::string collect_variables(std::string_view text) {
  std::string out;
  for (char c : text)
    if (is_lower(c) && !is_constant(c) && out.find(c) == std::string::npos) out += c;
  return out;
}

bool translate_roots(Context& cx, std::string& text) {
  for (std::size_t guard = 0; guard <= text.size(); ++guard) {
    std::size_t r = std::string::npos;
    // The last opener in the text has no other root inside it, so taking it first translates
    // nested roots from the inside outwards.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (is_root_opener(text[i])) r = i;
    if (r == std::string::npos) return true;
    int close = root_close(text, pos1(r));
    if (!close) return refuse(cx, kUnreadable);
    std::size_t c = static_cast<std::size_t>(close - 1);
    std::string radicand = text.substr(r + 1, c - r - 1);
    // The power is still editor notation, ended by '?'; translate_markers has to run later to turn
    // it into brackets.
    std::string power = text[r] == kRootSquare ? ")^(1/2)?" : ")^(1/3)?";
    text.replace(r, c - r + 1, "(" + radicand + power);
  }
  return refuse(cx, kUnreadable);
}

namespace {

// Whether the numerator of the quotient opened at index open can go without
// brackets: a single term (a/b/c stays a/b/c, 2*x over 3 gives 2*x/3) that
// no digit stands in front of (2 times 1/x must not read as 21/x).
bool bare_numerator(std::string_view text, std::size_t open, std::size_t divider) {
  if (divider <= open + 1) return false;
  if (open > 0 && (is_digit(text[open - 1]) || text[open - 1] == '.')) return false;
  int depth = 0;
  for (std::size_t k = open + 1; k < divider; ++k) {
    char c = text[k];
    if (c == '(' || c == '[' || c == '{' || c == kQuotientOpen || c == kPowerOpen ||
        is_root_opener(c))
      ++depth;
    if (c == ')' || c == ']' || c == '}' || c == kQuotientClose || c == kPowerClose ||
        c == kRootClose)
      --depth;
    // A sign at the very start is allowed, so -x over 2 becomes -x/(2), but x+1 over 2 needs its
    // brackets: (x+1)/(2). Signs inside brackets or structures have a depth above 0 and do not
    // count.
    if (depth == 0 && k > open + 1 && (c == '+' || c == '-')) return false;
  }
  return true;
}

}  // namespace

void translate_markers(std::string& text) {
  // Decided in a pass of its own, since the opener and its divider must agree: if just one of them
  // left out its bracket, the result would be unbalanced. "%1_2!" comes out as 1/(2), and "2%1_x!"
  // as 2(1)/(x).
  std::vector<bool> bare(text.size(), false);  // a '%' or '_' written without its bracket
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kQuotientOpen) continue;
    int divider = quotient_divider(text, pos1(i));
    if (!divider || !quotient_close(text, divider)) continue;
    std::size_t d = static_cast<std::size_t>(divider - 1);
    if (bare_numerator(text, i, d)) bare[i] = bare[d] = true;
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case kPowerClose: out += ')'; break;
      case kPowerOpen: out += "^("; break;
      case kQuotientClose: out += ')'; break;
      case kQuotientDivider: out += bare[i] ? "/(" : ")/("; break;
      case kQuotientOpen:
        if (!bare[i]) out += '(';
        break;
      case kModulusOpen: out += "ABS("; break;
      case kModulusClose: out += ')'; break;
      default: out += c;
    }
  }
  text = out;
}

bool check_integral_limits(Context& cx, std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] != 'I' || !is_lower(text[i + 1]) || text[i + 2] != '[') continue;
    std::size_t open = i + 2;
    std::size_t sep = std::string_view::npos, close = std::string_view::npos;
    int depth = 0;
    // Commas and closers inside nested brackets belong to inner expressions; only those at depth 0
    // separate or end these limits. Nested integrals get their own turn as the outer loop moves
    // on.
    for (std::size_t k = open + 1; k < text.size() && close == std::string_view::npos; ++k) {
      char c = text[k];
      if (c == '(' || c == '[') ++depth;
      if (c == ')') --depth;
      if (c == ']' && depth-- == 0) close = k;
      if (c == ',' && depth == 0 && sep == std::string_view::npos) sep = k;
    }
    if (sep == std::string_view::npos || close == std::string_view::npos || sep > close) continue;
    std::string_view lower = text.substr(open + 1, sep - open - 1);
    std::string_view upper = text.substr(sep + 1, close - sep - 1);
    if (lower.empty() != upper.empty()) return refuse(cx, kOneLimitEmpty);
    // Accepts plain decimals with an optional minus sign. Other limits, such as 1/2 or a letter,
    // make it return false and their order is not checked. Requiring a figure keeps "-" and "."
    // away from stod, which would throw on them.
    auto number = [](std::string_view s, double& v) {
      std::string_view digits = s;
      if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
      int points = 0, figures = 0;
      for (char c : digits) {
        if (c == '.') ++points;
        else if (is_digit(c)) ++figures;
        else return false;
      }
      if (points > 1 || figures == 0) return false;
      v = std::stod(std::string(s));
      return true;
    };
    double lo = 0, up = 0;
    // Equal limits are refused as well: [1,1] fails just as [2,1] does.
    if (number(lower, lo) && number(upper, up) && lo >= up) return refuse(cx, kLimitsOrder);
  }
  return true;
}

void insert_implicit_multiplication(std::string& text) {
  std::string out;
  auto value_end = [](char c) { return is_digit(c) || c == '.' || is_lower(c) || c == '~'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = text[i];
    out += a;
    if (i + 1 >= text.size()) break;
    char b = text[i + 1];
    bool operator_variable = i > 0 && (text[i - 1] == 'D' || text[i - 1] == 'I') && is_lower(a);
    bool star = false;
    if (value_end(a) && !operator_variable) {
      bool a_number = is_digit(a) || a == '.';
      bool b_number = is_digit(b) || b == '.';
      // Two number characters in a row are one number, so 12 stays whole, while x2 becomes x*2 and
      // 2x becomes 2*x. A capital begins a function or operator, hence 2SIN(x) becomes 2*SIN(x);
      // no '*' goes in after a capital, which keeps names and their brackets together.
      star = is_lower(b) || b == '~' || is_upper(b) || b == '(' || (!a_number && b_number);
    } else if (a == ')') {
      star = is_lower(b) || is_upper(b) || is_digit(b) || b == '.' || b == '~' || b == '(';
    }
    if (star) out += '*';
  }
  text = out;
}

}  // namespace tangra
