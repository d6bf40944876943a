// The notation of the control sequences: value codes and their formats,
// the positioning parts, and the graphics byte transform.
#include <gtest/gtest.h>

#include "print/control_sequences.h"
#include "print/print_support.h"

namespace tangra::print {
namespace {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

SequenceValues some_values() {
  SequenceValues v;
  v.columns = 258;
  v.bytes = 774;
  v.dots = 2064;
  v.h_dpi = 360;
  v.v_dpi = 180;
  v.x = 7;
  v.y = -3;
  return v;
}

struct Sent {
  std::string out;
  bool legal;
};
Sent send(const std::string& seq, SequenceValues v = some_values()) {
  std::vector<std::uint8_t> sink;
  test::MemoryDestination dest(sink);
  PrinterOutput out(dest);
  const bool legal = send_sequence(out, {reinterpret_cast<const std::uint8_t*>(seq.data()), seq.size()}, v);
  out.flush();
  return {std::string(sink.begin(), sink.end()), legal};
}

Sent position(const std::string& seq, long left, long top, SequenceValues* kept = nullptr) {
  std::vector<std::uint8_t> sink;
  test::MemoryDestination dest(sink);
  PrinterOutput out(dest);
  SequenceValues v = some_values();
  v.x = v.y = 0;
  const bool legal =
      send_positioning(out, {reinterpret_cast<const std::uint8_t*>(seq.data()), seq.size()}, left, top, v);
  out.flush();
  if (kept) *kept = v;
  return {std::string(sink.begin(), sink.end()), legal};
}

TEST(ValueCodes, EveryLetterAndFormat) {
  struct Case {
    std::string seq;
    std::string out;
    bool legal = true;
  } cases[] = {
      {"<C>", "258"},
      {"<C0>", "258"},
      {"<CA>", "258"},
      {"<C1>", "258"},
      {"<C4>", "0258"},
      {"<C5>", "00258"},
      {"<CH>", bytes({1, 2})},
      {"<CC>", bytes({2})},
      {"<CL>", bytes({2, 1})},
      {"<cl>", bytes({2, 1})},  // letters in either case
      {"<W>", "774"},
      {"<WL>", bytes({6, 3})},
      {"<P>", "2064"},
      {"<H>", "360"},
      {"<R>", "360"},
      {"<V>", "180"},
      {"<X>", "7"},
      {"<Y>", "-3"},
      {"<Y3>", "-003"},
      {"<YL>", bytes({0xFD, 0xFF})},
      {"<XF>", std::string(7, '\n')},
      {"<YF>", ""},
      {"<QC>", "Q"},  // any other character: its own code
      {"<qC>", "Q"},
      {"<*3>", "042"},
      {"a<CC>b", "a" + bytes({2}) + "b"},
      {"<C>x<V>", "258x180"},
      {"<CZ>", "", false},  // an unknown format sends nothing
      {"<CZ>ok", "ok", false},
      {"<>", "", false},
      {"ab<C", "ab", false},
      {bytes({27, '*', 40}) + "<CL>", bytes({27, '*', 40, 2, 1})},
  };
  for (const Case& c : cases) {
    const Sent s = send(c.seq);
    EXPECT_EQ(s.out, c.out) << c.seq;
    EXPECT_EQ(s.legal, c.legal) << c.seq;
  }
}

TEST(ValueCodes, LineFeedsAreBounded) {
  SequenceValues v = some_values();
  v.columns = 1L << 40;
  EXPECT_EQ(send("<CF>", v).out.size(), static_cast<std::size_t>(kMaxLineFeeds));
}

TEST(Positioning, PartsSentOnlyWhenTheirNumberIsNotZero) {
  struct Case {
    std::string seq;
    long left, top;
    std::string out;
  } cases[] = {
      {"120:<XH>", 0, 0, ""},
      {"120:<XH>", 100, 0, bytes({0, 120})},
      {"120<XH>", 100, 0, bytes({0, 120})},        // the colon may be left out
      {"60:$<XL>|6:<YF>", 50, 50, "$" + bytes({30, 0}) + "\n\n\n"},
      {"60:$<XL>|6:<YF>", 0, 50, "\n\n\n"},
      {"60:$<XL>| 6:<YF>", 50, 0, "$" + bytes({30, 0})},  // spaces in front of a part
      {"720:&a<X>H|720:&a<Y>V", 125, 250, "&a900H&a1800V"},
      {"7:ab", 0, 0, "ab"},                        // no value code: the number stands
      {"ab", 100, 100, ""},                        // no number
      {"60:<XL><CL>", 100, 0, ""},                 // another letter makes it 0
      {"60:<|L>x", 100, 0, ""},                    // "|" inside a code does not part
      {"60:<XL>|", 100, 0, bytes({60, 0})},
      {"", 100, 100, ""},
      {"3:<X>", -100, 0, "-3"},                    // margins are not range-checked
  };
  for (const Case& c : cases) EXPECT_EQ(position(c.seq, c.left, c.top).out, c.out) << c.seq;
}

TEST(Positioning, KeepsXAndYForLaterSequences) {
  SequenceValues v;
  position("60:<XL>|360:<YL>", 100, 50, &v);
  EXPECT_EQ(v.x, 60);
  EXPECT_EQ(v.y, 180);
  EXPECT_EQ(send("$<XL>", v).out, "$" + bytes({60, 0}));
}

TEST(Positioning, IllegalFormatInASentPart) {
  EXPECT_FALSE(position("60:<XZ>", 100, 0).legal);
  EXPECT_TRUE(position("60:<XZ>", 0, 0).legal);  // the part is not sent
}

TEST(GraphicsTransform, ReversalShiftOrOffsetInThatOrder) {
  PrinterParameters p;
  EXPECT_FALSE(make_transform(p).active);
  p.bit_reversal = 1;
  p.shift = 1;
  p.or_mask = 0x01;
  p.offset = 0x10;
  const GraphicsTransform t = make_transform(p);
  ASSERT_TRUE(t.active);
  EXPECT_EQ(t.table[0x01], 0x11);  // 0x80, shifted out, or 0x01, plus 0x10
  EXPECT_EQ(t.table[0x03], 0x91);  // 0xC0, 0x80, 0x81, 0x91
  p = {};
  p.offset = 0xF0;
  EXPECT_EQ(make_transform(p).table[0x20], 0x10);  // low 8 bits kept
  p = {};
  p.shift = 200;
  EXPECT_EQ(make_transform(p).table[0xFF], 0);
}

// With an escape value of 27 a graphics byte 27 is sent twice; control
// sequences with 27 in them are not doubled, nor a 0 when the value is 0.
TEST(GraphicsTransform, EscapeValueDoublesGraphicsBytesOnly) {
  PrinterParameters p;
  p.escape = 27;
  const GraphicsTransform t = make_transform(p);
  std::vector<std::uint8_t> sink;
  test::MemoryDestination dest(sink);
  PrinterOutput out(dest);
  const std::string seq = bytes({27, '@'});
  send_sequence(out, {reinterpret_cast<const std::uint8_t*>(seq.data()), seq.size()}, {});
  out.graphics(27, t);
  out.graphics(26, t);
  out.graphics(0, make_transform(PrinterParameters{}));
  out.flush();
  EXPECT_EQ(sink, (std::vector<std::uint8_t>{27, '@', 27, 27, 26, 0}));
}

// Bytes go to the port in blocks of the buffer's size; after a short write
// nothing more is written.
TEST(Output, BlocksAndNothingAfterAFailure) {
  std::vector<std::uint8_t> sink;
  test::FailingDestination dest(sink, 1500);
  PrinterOutput out(dest);
  for (int i = 0; i < 5000; ++i) out.put(static_cast<std::uint8_t>(i));
  out.flush();
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(sink.size(), 1500u);
}

}  // namespace
}  // namespace tangra::print
