// The help files shipped in data/: each loads with every topic offered,
// keeps the byte rules, and every page of every topic fits its window; the
// pages name the menu entries and buttons by their labels and quote the
// program's messages as the program writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "ui/constants.h"
#include "ui/data_files.h"
#include "ui/draw.h"
#include "viewer/help_file.h"
#include "viewer/help_viewer.h"

namespace tangra {
namespace {

const std::string_view kShippedHelp[] = {kGeneralHelp, kEditorHelp, kSolverHelp};

std::string file_bytes(std::string_view name) {
  std::ifstream in(data_path(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  return lines;
}

// The number of strings in the JSON array that follows key in json.
int strings_in_array(const std::string& json, std::string_view key) {
  std::size_t i = json.find(std::string("\"") + std::string(key) + "\":[");
  if (i == std::string::npos) return -1;
  i += key.size() + 4;
  int n = 0;
  while (i < json.size() && json[i] == '"') {
    for (++i; i < json.size() && json[i] != '"'; ++i)
      if (json[i] == '\\') ++i;
    ++n;
    ++i;
    if (i < json.size() && json[i] == ',') ++i;
  }
  return n;
}

// Printable characters and CR LF only; no columns lined up with spaces;
// topics opened by "#title" and closed by a bare "#"; a remark after the
// last topic, so that the loader offers every topic.
TEST(ShippedHelp, EveryFileKeepsTheByteRulesAndEveryTopicIsOffered) {
  for (std::string_view name : kShippedHelp) {
    SCOPED_TRACE(std::string(name));
    const std::string bytes = file_bytes(name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), kMaxHelpFile);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '\r') EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
      else if (c == '\n') EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
      else EXPECT_TRUE(c >= 32 && c <= 126) << "byte " << int(c) << " at " << i;
    }
    std::vector<std::string> titles;
    bool in_topic = false;
    for (const std::string& line : file_lines(bytes)) {
      // The window's font is proportional: columns lined up with spaces
      // come out ragged.
      const std::size_t text = line.find_first_not_of(' ');
      EXPECT_TRUE(text == std::string::npos || line.find("   ", text) == std::string::npos)
          << "spaces used to line up columns: " << line;
      if (line.empty() || line[0] != '#') continue;
      if (in_topic) EXPECT_EQ(line, "#") << "a topic is closed by a bare #";
      else titles.push_back(line.substr(1));
      in_topic = !in_topic;
    }
    EXPECT_FALSE(in_topic) << "the last topic is not closed";
    EXPECT_NE(file_lines(bytes).back(), "#") << "no remark after the last topic";

    HelpBlock h;
    int last = -1, error = -1;
    ASSERT_TRUE(load_help_file(data_path(name), h, last, error));
    EXPECT_EQ(error, kHelpLoaded);
    EXPECT_EQ(help_topic_titles(h, last), titles);
    EXPECT_GE(last, 8);
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size())
        << "two topics share a title";
    for (int t = 0; t < last; ++t) EXPECT_NE(help_window_kind(h.lines(t)), 0) << titles[t];
  }
}

// Every line fits the widest text the topic window gives (with its scroll
// bar), and every page shows whole, without scrolling.
TEST(ShippedHelp, EveryPageOfEveryTopicFitsItsWindow) {
  for (std::string_view name : kShippedHelp) {
    HelpBlock h;
    int last = -1, error = -1;
    ASSERT_TRUE(load_help_file(data_path(name), h, last, error));
    for (int t = 0; t < last; ++t) {
      const std::vector<std::string_view> lines = h.lines(t);
      SCOPED_TRACE(std::string(name) + ": " + std::string(h.title(t)));
      std::vector<int> pages{0};
      for (int i = 1; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].front() == kPageMark) pages.push_back(i);
      pages.push_back(static_cast<int>(lines.size()));

      test::DataFolder dir;
      std::string script = "state p1.json\n";
      for (std::size_t p = 2; p < pages.size(); ++p)
        script += "key PgDn\nstate p" + std::to_string(p) + ".json\n";
      script += "key Esc\n";
      test::ScreenFixture f(script);
      const ui::Screen& s = f.screen();
      const int widest = s.bounds().width - 2 * (ui::kWindowPad + ui::kFrameWidth) - ui::kShadowSize -
                         2 * ui::kScreenMargin - ui::kScrollBarWidth;
      for (std::string_view line : lines) {
        const std::string_view shown = line.front() == kPageMark ? line.substr(1) : line;
        EXPECT_LE(ui::text_width(s.font(), shown), widest) << shown;
      }
      show_help_topic(f.screen(), lines);
      for (std::size_t p = 1; p < pages.size(); ++p) {
        const std::string state = dir.read("p" + std::to_string(p) + ".json");
        EXPECT_EQ(strings_in_array(state, "lines"), pages[p] - pages[p - 1]) << "page " << p;
      }
    }
  }
}

// The help names what the user sees by its label, as the menus and buttons
// write it.
TEST(ShippedHelp, ThePagesNameTheMenusAndButtonsByTheirLabels) {
  struct Case {
    std::string_view file;
    std::vector<std::string_view> labels;
  };
  const Case cases[] = {
      {kGeneralHelp, {"Help", "Solve", "Differentiate", "Integrate", "Find", "Quit", "Explain"}},
      {kEditorHelp,
       {"Help", "Symbols", "Fonts", "Clear", "Quotient", "Power", "Left", "righT", "READY",
        "open Gaps", "Up", "Down"}},
      {kSolverHelp,
       {"Forward", "Backward", "Explain", "Options", "Printer", "New", "show trig. in Uppercase",
        "show all trig. Brackets", "use ARC for inverse trig.", "change Printer options",
        "change screen Layout", "change Fonts", "space Terms out", "space tRig. out",
        "set Printer type", "set dump siZe", "set left/top Margins", "automatic Form feed",
        "set Output device", "Description only", "mAths and description", "Maths only",
        "One step only", "Math fonts", "Description font", "Do screen dump"}},
  };
  for (const Case& c : cases) {
    const std::string bytes = file_bytes(c.file);
    for (std::string_view label : c.labels)
      EXPECT_NE(bytes.find(label), std::string::npos) << c.file << " does not name " << label;
  }
}

// Every string literal of the program's sources, one a line.
std::string program_texts() {
  const std::filesystem::path src = std::filesystem::path(TANGRA_TEST_DATA) / ".." / ".." / "src";
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  std::string texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    const std::string code = s.str();
    for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m)
      texts += std::regex_replace((*m)[1].str(), std::regex(R"(\\")"), "\"") + "\n";
  }
  return texts;
}

// A text the help quotes is the program's own: found as it stands, or, where
// the help fills in an example ("x and y", a number, "..." for the rest),
// every other piece of it is.
TEST(ShippedHelp, EveryQuotedMessageIsTheProgramsOwn) {
  const std::string texts = program_texts();
  ASSERT_NE(texts.find("No more analysis."), std::string::npos);
  const std::regex filled(R"(\.\.\.|[0-9]+|'[^' ]*'|x and y|u = 2\*x)");
  const std::regex quoted("\"([^\"]+)\"");
  int checked = 0;
  for (std::string_view name : kShippedHelp) {
    // Topic lines joined, so that a message may run over a line end.
    std::string body;
    for (const std::string& line : file_lines(file_bytes(name))) {
      const std::size_t text = line.find_first_not_of(' ');
      if (text != std::string::npos) body += line.substr(text) + " ";
    }
    for (std::sregex_iterator m(body.begin(), body.end(), quoted), end; m != end; ++m) {
      const std::string q = (*m)[1].str();
      ++checked;
      if (texts.find(q) != std::string::npos) continue;
      std::sregex_token_iterator piece(q.begin(), q.end(), filled, -1), none;
      int pieces = 0;
      for (; piece != none; ++piece) {
        std::string p = *piece;
        while (!p.empty() && std::string(" .,:;?").find(p.back()) != std::string::npos) p.pop_back();
        while (!p.empty() && std::string(" .,:;").find(p.front()) != std::string::npos) p.erase(0, 1);
        if (p.size() < 4) continue;
        ++pieces;
        EXPECT_NE(texts.find(p), std::string::npos) << name << ": \"" << q << "\" has \"" << p << "\"";
      }
      EXPECT_GT(pieces, 0) << name << ": \"" << q << "\"";
    }
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace tangra
