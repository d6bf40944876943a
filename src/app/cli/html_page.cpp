/*
 * Builds the worked solutions as HTML strings and leaves writing them out to the caller. Typed
 * input and refusals pass through escaped(), while what the display returns for maths and
 * sentences goes in unchanged. Each section turns the record's flat run of steps into nested
 * elements by recursion, and the page joins finished sections under one inline style.
 */
#include "app/cli/html_page.h"

#include "app/cli/cli_hooks.h"
#include "core/solution_record.h"
#include "record/steps.h"

namespace tangra::cli {

namespace {

// Quotes are left alone, so the result suits element content, not attribute values.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

std::string step_body(SolutionDisplay& display, const Step& s) {
  // The continuation mark is not maths for the display to convert; it comes back below as a
  // leading equals sign.
  const std::string_view e = without_continuation(s.expression);
  return "<p>" + display.sentence_html(s.description, s.root_display) +
         "</p><math display=\"block\">" +
         (is_continued(s.expression) ? "<mo>=</mo>" : "") +
         display.markup(e, s.root_display, false) + "</math>";
}

// The steps lo to hi - 1 as the nodes of depth d: a step of depth d (or
// less) is a node, and the deeper steps just before it are its finer steps.
std::string steps_at(const SolutionRecord& r, SolutionDisplay& display, int lo, int hi, int d) {
  std::string out;
  int start = lo;
  for (int k = lo; k < hi; ++k) {
    // A deeper step is passed over but start stays put, so the next node gathers it. With depths
    // 2, 2, 1 and d = 1, step 2 becomes the summary and steps 0 and 1 are folded inside it.
    if (r.at(k).depth > d) continue;
    const std::string body = step_body(display, r.at(k));
    const std::string id = " id=\"step-" + std::to_string(k) + "\"";
    if (start < k)
      out += "<details class=\"step\"" + id + "><summary>" + body + "</summary>" +
             steps_at(r, display, start, k, d + 1) + "</details>\n";
    else
      out += "<div class=\"step\"" + id + ">" + body + "</div>\n";
    start = k + 1;
  }
  // No step sums these up, so they stand unfolded; raising d ends the recursion once it reaches
  // their depth.
  if (start < hi) out += steps_at(r, display, start, hi, d + 1);  // finer steps at the end
  return out;
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;max-width:50em;margin:2em auto;padding:0 1em;line-height:1.4}"
    "section{border-top:1px solid #888;margin-top:2em}"
    ".step{margin:0.6em 0}"
    "details>.step,details>details{margin-left:2em}"
    "summary{cursor:pointer}"
    "summary>p{display:inline}"
    "math[display=block]{margin:0.3em 0 0.3em 2em}"
    ".refusal{color:#a00}";

}  // namespace

std::string html_section(Context& cx, SolutionDisplay& display, bool find,
                         const std::string& input, const std::string& problem, int last,
                         const std::string& refusal) {
  std::string out = "<section>\n<h2>";
  out += find ? "Find " : "Differentiate ";
  if (!problem.empty()) {
    // Step 0 exists only when last is at least 0.
    const bool root = last >= 0 ? cx.record.at(0).root_display : true;
    out += "<math>" + display.markup(problem, root, false) + "</math>";
  } else {
    out += "<code>" + escaped(input) + "</code>";
  }
  out += "</h2>\n";
  if (last >= 0) out += steps_at(cx.record, display, 0, last + 1, 1);
  if (!refusal.empty()) out += "<p class=\"refusal\">" + escaped(refusal) + "</p>\n";
  return out + "</section>\n";
}

std::string html_page(const std::vector<std::string>& sections) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Worked solutions</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>Worked solutions</h1>\n"
         "<p>Open a step to see the finer steps that it sums up.</p>\n";
  for (const std::string& s : sections) out += s;
  return out + "</body>\n</html>\n";
}

}  // namespace tangra::cli
