// The printer table: the shipped file is its source compiled, records are
// read byte for byte as laid out, and bad tables are refused or read
// safely, never past the end of the file.
#include <gtest/gtest.h>

#include "print/dump_engine.h"
#include "print/print_support.h"
#include "print/printer_table.h"
#include "table_source.h"

#include <algorithm>

namespace tangra::print {
namespace {

// The readers take a stdio stream, so the bytes go through a real file. The caller closes the
// stream and keeps dir alive while using it.
std::FILE* open_bytes(const std::vector<std::uint8_t>& bytes, test::TempDir& dir) {
  test::write_bytes(dir.file("table.bin"), bytes);
  return std::fopen(dir.file("table.bin").c_str(), "rb");
}

// default_printer is a printer number as stored in the table, while default_entry in the result is
// a position in the list.
PrinterList list_of(const std::vector<std::uint8_t>& bytes, int default_printer = -1) {
  test::TempDir dir;
  std::FILE* f = open_bytes(bytes, dir);
  PrinterList list;
  read_printer_list(f, default_printer, list);
  std::fclose(f);
  return list;
}

// Opens the table afresh for each call, so the search starts at the first record whatever was read
// before.
RecordRead record_of(const std::vector<std::uint8_t>& bytes, int number, PrinterRecord& r) {
  test::TempDir dir;
  std::FILE* f = open_bytes(bytes, dir);
  const RecordRead read = read_printer_record(f, number, r);
  std::fclose(f);
  return read;
}

// The numeric parameters all differ from each other, so two fields swapped by the compiler or the
// reader show up as wrong values.
std::string one_record(int number, const std::string& name = "Alpha") {
  return "printer " + name + "\nnumber " + std::to_string(number) +
         "\npasses 7\nreverse 1\nshift 2\nor-mask 3\noffset 4\nescape 27\ndots-per-byte 6\npins 24\n"
         "dpi 360 180\ninit ESC \"@\"\nreset \"r\"\nstart-graphics \"s\"\nend-graphics \"e\"\n"
         "start-pass \"<CL>\"\nend-pass CR LF\nform-feed FF\nposition \"60:<XL>\"\nfinal 0 254 0x10\n";
}

TEST(ShippedTable, IsItsSourceCompiled) {
  // Compares whole files, so an edit to the source fails here until the table is built again.
  EXPECT_EQ(test::compile(test::shipped_source()), test::read_bytes(test::shipped_table_path()))
      << "run prxgen tools/prxgen/printers.txt data/PRX_TBL.BIN";
}

TEST(ShippedTable, ListsEveryPrinterWithItsNumber) {
  const PrinterList list = list_of(test::read_bytes(test::shipped_table_path()), 4);
  ASSERT_EQ(list.entries.size(), 7u);
  EXPECT_EQ(list.entries[0].name, "9-pin ESC/P 60x72 dpi");
  EXPECT_EQ(list.entries[3].name, "24-pin ESC/P 360x180 dpi");
  EXPECT_EQ(list.entries[4].name, "ESC/P2 colour 360x180");
  EXPECT_EQ(list.entries[6].name, "PCL raster 600 dpi");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list.entries[i].number, i + 1);
  // Printer number 4 stands at position 3, since the numbers start at 1 and the positions at 0.
  EXPECT_EQ(list.default_entry, 3);
}

// The header and data block, byte for byte.
TEST(RecordLayout, HeaderAndBlockAsLaidOut) {
  const std::vector<std::uint8_t> bytes = test::compile(one_record(-2));
  ASSERT_GE(bytes.size(), kHeaderSize);
  // The compiler adds a space to the name, the character the list later hides. The length 7 keeps
  // the closing zero in the comparison.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("Alpha \0", 7));
  EXPECT_EQ(bytes[26], 0xFE);  // -2, little-endian
  EXPECT_EQ(bytes[27], 0xFF);
  // The length field holds only the bytes after the header, low byte first.
  const int length = bytes[28] | bytes[29] << 8;
  EXPECT_EQ(static_cast<std::size_t>(length), bytes.size() - kHeaderSize);
  // Eight single bytes, then the two resolutions, low byte first: 360 is 0x0168, stored as 0x68
  // 0x01, and 180 is 0xB4 0x00.
  const std::uint8_t parameters[12] = {7, 1, 2, 3, 4, 27, 6, 24, 0x68, 0x01, 0xB4, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 32, bytes.begin() + 44),
            std::vector<std::uint8_t>(parameters, parameters + 12));
  const std::string block(bytes.begin() + 44, bytes.end());
  // The literal is split after some \xff because a hex escape swallows every hex digit that
  // follows: "\xffe" would be read as one number. sizeof less one drops the closing zero but keeps
  // the one inside the final sequence.
  constexpr char kBlock[] = "\x1b@\xffr\xffs\xff" "e\xff<CL>\xff\r\n\xff\f\xff" "60:<XL>\xff\0\xfe\x10\xff";
  EXPECT_EQ(block, std::string(kBlock, sizeof kBlock - 1));

  PrinterRecord r;
  ASSERT_EQ(record_of(bytes, -2, r), RecordRead::Ok);
  // The record keeps the added space; only the list's names lose it.
  EXPECT_EQ(r.name, "Alpha ");
  EXPECT_EQ(r.number, -2);
  const PrinterParameters& p = r.parameters;
  EXPECT_EQ(p.colour_passes, 7);
  EXPECT_EQ(p.bit_reversal, 1);
  EXPECT_EQ(p.shift, 2);
  EXPECT_EQ(p.or_mask, 3);
  EXPECT_EQ(p.offset, 4);
  EXPECT_EQ(p.escape, 27);
  EXPECT_EQ(p.dots_per_byte, 6);
  EXPECT_EQ(p.pins, 24);
  EXPECT_EQ(p.h_dpi, 360);
  EXPECT_EQ(p.v_dpi, 180);
  EXPECT_EQ(r.sequences[kInitialise], (std::vector<std::uint8_t>{27, '@'}));
  EXPECT_EQ(r.sequences[kEndPass], (std::vector<std::uint8_t>{13, 10}));
  // Zero and 254 are ordinary data here: a sequence ends at 0xFF, not at a zero.
  EXPECT_EQ(r.sequences[kFinal], (std::vector<std::uint8_t>{0, 254, 16}));
}

// The list hides each name's last character; a name that fills its field
// without a zero stops at the field's end.
TEST(RecordLayout, NamesWithoutLastCharacterAndUnterminated) {
  EXPECT_EQ(shown_name("Printer*"), "Printer");
  EXPECT_EQ(shown_name(""), "");
  std::vector<std::uint8_t> bytes = test::compile(one_record(1));
  // Fills bytes 0 to 25, the whole name field, up to the number at byte 26. The list then shows 26
  // letters less the hidden last one, which makes 25.
  std::fill(bytes.begin(), bytes.begin() + 26, 'N');
  const PrinterList list = list_of(bytes);
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].name, std::string(25, 'N'));
}

// Table rows: bytes of a bad table, the number asked for, what the list
// holds and how loading the record ends.
void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  // Masking also works for negative values: -44 is 0xFFD4 and is stored as 0xD4 0xFF.
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

TEST(BadTables, RefusedOrReadSafely) {
  const std::vector<std::uint8_t> a = test::compile(one_record(1));
  const std::vector<std::uint8_t> ab = test::compile(one_record(1) + one_record(2, "Beta"));
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int number;
    std::size_t listed;
    RecordRead read;
  };
  std::vector<Row> rows;
  rows.push_back({"empty file", {}, 1, 0, RecordRead::NotFound});
  rows.push_back({"header cut short", {a.begin(), a.begin() + 20}, 1, 0, RecordRead::NotFound});
  rows.push_back({"second header cut short", a, 2, 1, RecordRead::NotFound});
  // Thirty zero bytes are too few for a second header of 44, so the first record is still listed
  // and the search for number 2 finds nothing.
  rows.back().bytes.insert(rows.back().bytes.end(), 30, 0);
  // With one byte missing the block no longer fits the file: the list leaves the record out, and
  // loading it by number reports a bad record.
  rows.push_back({"block past the end", {a.begin(), a.end() - 1}, 1, 0, RecordRead::BadRecord});
  {
    Row r{"block length beyond the file", a, 1, 0, RecordRead::BadRecord};
    put16(r.bytes, 28, 32767);
    rows.push_back(r);
  }
  // A length of -44 would lead from the end of the header back to its start, so a reader that
  // followed it would meet the same record forever. Asked for number 2, the search gives up at the
  // bad first record; asked for number 1, it reports that record as bad.
  for (int negative : {-1, -44, -32768}) {
    Row r{"negative block length", ab, 2, 0, RecordRead::NotFound};
    put16(r.bytes, 28, negative);
    rows.push_back(r);
    Row same{"negative length of the record asked for", ab, 1, 0, RecordRead::BadRecord};
    put16(same.bytes, 28, negative);
    rows.push_back(same);
  }
  {
    // Nine sequences but the last without its 0xFF: the block is one byte
    // shorter and the file ends with it.
    Row r{"last sequence without 0xFF", a, 1, 1, RecordRead::BadRecord};
    // Swaps the closing 0xFF for another byte, so the length still matches the file. The list,
    // which accepts the record, does not check the sequences; loading does.
    r.bytes.pop_back();
    r.bytes.push_back('x');
    rows.push_back(r);
    Row no_ends{"no 0xFF at all", a, 1, 1, RecordRead::BadRecord};
    // Starts at byte 44 to leave the header intact. The search for an end mark must then stop at
    // the end of the block.
    std::replace(no_ends.bytes.begin() + 44, no_ends.bytes.end(), std::uint8_t{0xFF}, std::uint8_t{'.'});
    rows.push_back(no_ends);
    Row empty{"block of no bytes", a, 1, 1, RecordRead::BadRecord};
    // A length of 0 and a file cut to its header agree, so the record is listed, but it has no
    // sequences to load.
    put16(empty.bytes, 28, 0);
    empty.bytes.resize(kHeaderSize);
    rows.push_back(empty);
  }
  rows.push_back({"number not in the table", ab, 3, 2, RecordRead::NotFound});
  {
    Row r{"trailing bytes after the block", ab, 2, 2, RecordRead::Ok};
    // Three bytes cannot form another header, so they end the list without harming the two records
    // before them.
    r.bytes.insert(r.bytes.end(), {1, 2, 3});
    rows.push_back(r);
  }
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(list_of(r.bytes).entries.size(), r.listed);
    PrinterRecord rec;
    EXPECT_EQ(record_of(r.bytes, r.number, rec), r.read);
  }
}

// The list reads at most 300 records; loading finds a record anywhere.
TEST(BadTables, TenThousandRecords) {
  std::string source;
  // Each number equals the record's position, so the limits below can be checked by number.
  for (int i = 0; i < 10000; ++i) source += "printer P" + std::to_string(i) + "\nnumber " + std::to_string(i) + "\ndpi 60 72\n";
  const std::vector<std::uint8_t> bytes = test::compile(source);
  const PrinterList list = list_of(bytes, 299);
  EXPECT_EQ(list.entries.size(), 300u);
  EXPECT_EQ(list.default_entry, 299);
  // Number 300 belongs to the 301st record, one past those the list reads, so no default is found.
  EXPECT_EQ(list_of(bytes, 300).default_entry, -1);
  PrinterRecord r;
  EXPECT_EQ(record_of(bytes, 9999, r), RecordRead::Ok);
  EXPECT_EQ(r.name, "P9999 ");
}

// Loading through the engine: the file missing is error 15, a number not in
// the table or a bad record error 1.
TEST(LoadPrinter, ErrorCodes) {
  test::TempDir dir;
  // One engine serves all three calls, so the last also shows that a successful load clears the
  // error left by the one before.
  DumpEngine e;
  EXPECT_FALSE(load_printer(e, dir.file("missing.bin"), 1, "LPT1"));
  EXPECT_EQ(e.last_error, kErrorCannotOpen);
  test::write_bytes(dir.file("t.bin"), test::compile(one_record(1)));
  EXPECT_FALSE(load_printer(e, dir.file("t.bin"), 2, "LPT1"));
  EXPECT_EQ(e.last_error, kErrorBadArgument);
  EXPECT_TRUE(load_printer(e, dir.file("t.bin"), 1, "LPT2"));
  EXPECT_EQ(e.last_error, 0);
  EXPECT_EQ(e.device, "LPT2");
  EXPECT_EQ(e.parameters.pins, 24);
}

TEST(TableSource, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"number 1\n", "line 1: 'number' before the first printer"},
      {"printer A\nnumber 40000\n", "line 2: a printer number is -32768 to 32767"},
      {"printer A\nnumber 1\ndpi 60\n", "line 3: dpi takes two numbers 0 to 65535"},
      {"printer A\nnumber 1\ndpi 60 72\ninit 255\n", "line 4: '255' is not a byte of a sequence"},
      {"printer A\nnumber 1\ndpi 60 72\ninit \"abc\n", "line 4: a text without its closing quote"},
      {"printer A\nnumber 1\ndpi 60 72\ncolour 3\n", "line 4: unknown field 'colour'"},
      {"printer A name of twenty-five letters\nnumber 1\ndpi 60 72\n", "printer at line 1: a name needs 1 to 24"},
      {"printer A\ndpi 60 72\n", "printer at line 1: no number"},
  };
  // Faults within a line name that line; a bad name or a missing number names the line where the
  // printer starts. The limit of 24 characters leaves room for the added space and a zero in the
  // 26-byte field.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> table;
    std::string error;
    EXPECT_FALSE(prxgen::compile_table(c.source, table, error)) << c.source;
    // rfind with position 0 matches only at the start, so the expected text may be just the
    // beginning of the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tangra::print
