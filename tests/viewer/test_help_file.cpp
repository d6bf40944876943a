// Help files: topics, remarks, pages, the limits and the three load errors.
#include <gtest/gtest.h>

#include "support/recording_channel.h"
#include "viewer/help_file.h"
#include "viewer_fixture.h"

namespace tangra {
namespace {

using Strings = std::vector<std::string>;

struct Loaded {
  bool ok = false;
  // Starts at a value other than kHelpLoaded, so a load that forgot to set it would not pass as a
  // success.
  int error = -1;
  // Used as an exclusive bound: the offered topics are 0 to last - 1.
  int last = -2;
  Strings titles;
  std::vector<Strings> lines;  // of each offered topic
};

// Writes the bytes to a temporary file, loads it and copies out titles and lines. The copies
// matter: h.lines gives views into the block, and the block ends with this function.
Loaded load_bytes(const std::string& bytes, std::size_t memory = kNoMemoryLimit) {
  const test::TempFile f("GENERAL.HLP", bytes);
  Loaded l;
  HelpBlock h;
  l.ok = load_help_file(f.path(), h, l.last, l.error, memory);
  if (!l.ok) {
    // Checked here so that every failing load made through this helper also proves that no block
    // is left behind.
    EXPECT_EQ(h.block, nullptr);
    return l;
  }
  for (const std::string& t : help_topic_titles(h, l.last)) l.titles.push_back(t);
  for (int t = 0; t < l.last; ++t) {
    l.lines.emplace_back();
    for (std::string_view line : h.lines(t)) l.lines.back().emplace_back(line);
  }
  return l;
}

// Lines joined with the line end.
std::string file_of(const Strings& lines, const std::string& end = "\r\n") {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

// n topics T0, T1, ... each of one line, with or without a remark at the end.
std::string topics(int n, bool remark) {
  Strings lines;
  for (int i = 0; i < n; ++i) {
    lines.push_back("#T" + std::to_string(i));
    lines.push_back("line " + std::to_string(i));
    lines.push_back("#");
  }
  // What follows the last closing "#" decides whether that topic is counted, so n topics offer n
  // with the remark and n - 1 without it.
  if (remark) lines.push_back("remark");
  return file_of(lines);
}

TEST(HelpFile, TopicsAndRemarks) {
  const Strings eight = {"#A", "x", "#", "#B", "y", "z", "#", "remark"};
  struct Case {
    const char* name;
    std::string file;
    Strings titles;
    std::vector<Strings> lines;
  };
  // A topic is offered once something follows its closing "#": a remark, a lone end-of-file byte
  // or the next topic. Without that, B is lost from the second case while A stays. In
  // "#A\r\nx\r\ny" the topic is never closed, so nothing is offered although the load succeeds.
  const Case cases[] = {
      {"two topics and a remark", file_of(eight), {"A", "B"}, {{"x"}, {"y", "z"}}},
      {"without the remark the last topic is not offered",
       file_of({"#A", "x", "#", "#B", "y", "z", "#"}), {"A"}, {{"x"}}},
      {"an end-of-file byte does for the remark",
       file_of({"#A", "x", "#"}) + "\x1a", {"A"}, {{"x"}}},
      {"line feeds alone keep every character", file_of(eight, "\n"), {"A", "B"},
       {{"x"}, {"y", "z"}}},
      {"lines outside topics never appear",
       file_of({"before", "#A", "x", "#", "between", "also", "#B", "y", "#", "after"}),
       {"A", "B"}, {{"x"}, {"y"}}},
      {"an empty topic is offered", file_of({"#A", "#", "#B", "y", "#", "."}), {"A", "B"},
       {{}, {"y"}}},
      {"empty lines are body lines", file_of({"#A", "", "x", "", "#", "."}), {"A"},
       {{"", "x", ""}}},
      {"a last line without line end is in no topic", "#A\r\nx\r\ny", {}, {}},
      {"no opening line", file_of({"just", "remarks"}), {}, {}},
      {"an empty file", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = load_bytes(c.file);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.error, kHelpLoaded);
    EXPECT_EQ(l.titles, c.titles);
    EXPECT_EQ(l.lines, c.lines);
  }
}

TEST(HelpFile, APageBreakLineMakesThePagedWindow) {
  const Loaded l = load_bytes(file_of({"#A", "one", "^Part two", "two", "#", "#B", "x", "#", "."}));
  ASSERT_EQ(l.lines.size(), 2u);
  // The loader replaces the leading ^ by a form feed, and this is the mark by which
  // help_window_kind tells a paged topic from a plain one.
  EXPECT_EQ(l.lines[0][1], "\fPart two");
  // The views point into the strings held by l, so l must stay alive and unchanged while they are
  // used.
  auto views = [](const Strings& s) {
    return std::vector<std::string_view>(s.begin(), s.end());
  };
  EXPECT_EQ(help_window_kind(views(l.lines[0])), kHelpWindowPaged);
  EXPECT_EQ(help_window_kind(views(l.lines[1])), kHelpWindowPlain);
  // Zero stands for no window at all, and is the answer both for no lines and for one line more
  // than the limit.
  EXPECT_EQ(help_window_kind({}), 0);
  const std::vector<std::string_view> too_many(kMaxHelpTopicLines + 1, "x");
  EXPECT_EQ(help_window_kind(too_many), 0);
}

TEST(HelpFile, Limits) {
  struct Case {
    const char* name;
    std::string file;
    bool ok;
    int error;
    std::size_t offered;
  };
  // A topic of n body lines takes n + 1 entries, the topic counted at the
  // end one more.
  std::string lines_3000 = "#A\r\n";
  // With n body lines the file takes n + 1 entries for the topic and one more at the end, n + 2
  // together. Filling 3000 entries therefore needs 2998 body lines.
  for (int i = 0; i < kHelpLineEntries - 2; ++i) lines_3000 += "l\r\n";
  lines_3000 += "#\r\n.\r\n";
  // Takes off the four bytes of "#A\r\n" and puts them back with one more body line, which makes
  // the table overflow by exactly one entry.
  std::string lines_3001 = "#A\r\nl\r\n" + lines_3000.substr(4);
  // The limits are tested from both sides. 101 topics fail when the remark makes the last one
  // count, but load without it, offering 100. The files of q have no line end and so no topics;
  // one byte over the size limit is reported as lack of memory, not by a code of its own.
  const Case cases[] = {
      {"100 topics and a remark", topics(100, true), true, 0, 100},
      {"101 topics and a remark", topics(101, true), false, kHelpTooManyTopics, 0},
      {"101 topics without the remark offer 100", topics(101, false), true, 0, 100},
      {"3000 line table entries", lines_3000, true, 0, 1},
      {"3001 line table entries", lines_3001, false, kHelpTooManyLines, 0},
      {"the largest file", std::string(kMaxHelpFile, 'q'), true, 0, 0},
      {"a file too large for the block", std::string(kMaxHelpFile + 1, 'q'), false,
       kHelpNoMemory, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = load_bytes(c.file);
    EXPECT_EQ(l.ok, c.ok);
    EXPECT_EQ(l.error, c.error);
    EXPECT_EQ(l.titles.size(), c.offered);
  }
}

TEST(HelpFile, LoadErrorsAndTheirMessages) {
  struct Case {
    const char* name;
    int error;
    std::string message;
  };
  // The messages are checked straight from the codes, without loading anything, so this table also
  // covers failures that are awkward to produce from a file.
  const Case cases[] = {
      {"missing", kHelpCannotOpen, "Can't find file SOLVER.HLP on default drive."},
      {"no memory", kHelpNoMemory, "Not enough memory to load file SOLVER.HLP"},
      {"too many topics", kHelpTooManyTopics, "Too many help messages in SOLVER.HLP"},
      {"too many lines", kHelpTooManyLines, "Too many lines in help file SOLVER.HLP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingChannel channel;
    report_help_error(channel, c.error, "SOLVER.HLP");
    EXPECT_EQ(channel.messages(), Strings{c.message});
  }
  test::RecordingChannel none;
  // The success code must stay silent, so a caller may pass on the error value without testing it
  // first.
  report_help_error(none, kHelpLoaded, "SOLVER.HLP");
  EXPECT_TRUE(none.entries.empty());

  HelpBlock h;
  int last = 0, error = 0;
  EXPECT_FALSE(load_help_file("/nonexistent/SOLVER.HLP", h, last, error));
  EXPECT_EQ(error, kHelpCannotOpen);
  // A folder can exist at the path and still not be a readable file; it gets the same code as a
  // missing one.
  EXPECT_FALSE(load_help_file(std::filesystem::temp_directory_path().string(), h, last, error));
  EXPECT_EQ(error, kHelpCannotOpen);
  const std::string file = topics(2, true);
  // One byte less than the file plus the fixed extra must fail, and exactly that sum, as tried
  // below, must succeed. Together they pin down the size of the block.
  const Loaded small = load_bytes(file, file.size() + kHelpBlockExtra - 1);
  EXPECT_FALSE(small.ok);
  EXPECT_EQ(small.error, kHelpNoMemory);
  EXPECT_TRUE(load_bytes(file, file.size() + kHelpBlockExtra).ok);
}

TEST(HelpFile, NextHelpLineSplitsInPlace) {
  HelpBlock h;
  const std::string text = "#T\r\n^p\r\nlast";
  // The block is made by hand and the text copied in without a closing zero, so the last line
  // depends on the spare bytes behind it.
  ASSERT_TRUE(make_help_block(h, text.size(), kNoMemoryLimit));
  std::copy(text.begin(), text.end(), h.text());
  bool opening = false;
  // The first line begins at offset 0, so starting from 99 shows that the call really sets the
  // value.
  std::size_t start = 99;
  // Returns 1 for a line that had a line end and 0 for the rest of the text. The line end is
  // overwritten with a zero, which is what lets the test read the line as a plain C string. The
  // opening flag is set anew by each call, as the second line shows.
  EXPECT_EQ(next_help_line(h, opening, start), 1);
  EXPECT_TRUE(opening);
  EXPECT_EQ(std::string_view(h.text() + start), "#T");
  EXPECT_EQ(next_help_line(h, opening, start), 1);
  EXPECT_FALSE(opening);
  EXPECT_EQ(std::string_view(h.text() + start), "\fp");
  EXPECT_EQ(next_help_line(h, opening, start), 0);
  EXPECT_EQ(std::string_view(h.text() + start), "last");  // ended by the spare bytes
  EXPECT_EQ(h.position, text.size());
  // At the end of the text further calls keep answering 0, so a loop that runs until 0 stops.
  EXPECT_EQ(next_help_line(h, opening, start), 0);
}

}  // namespace
}  // namespace tangra
