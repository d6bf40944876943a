// Compiling the printer table source into binary records.
#include "table_source.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

namespace tangra::prxgen {

namespace {

// The name takes 26 bytes, the number 2, the block length 2, two bytes stay zero, and the
// parameters take the last 12.
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kNameField = 26;
constexpr std::size_t kLongestName = kNameField - 2;  // the hidden last character and the zero
// The list hides a name's last character; every name is stored with this one
// after it.
constexpr char kHiddenLast = ' ';
// The largest length that a signed 16-bit field can hold.
constexpr long kLongestBlock = 32767;
constexpr std::uint8_t kSequenceEnd = 0xFF;

// The position here is both the index into Record::sequences and the order in the written block,
// so reordering the names changes the file format.
const std::array<std::string_view, 9> kSequenceNames = {
    "init", "reset", "start-graphics", "end-graphics", "start-pass",
    "end-pass", "form-feed", "position", "final"};
// Parameter fields and their byte in the 12 parameter bytes.
const std::map<std::string_view, int> kByteFields = {
    {"passes", 0}, {"reverse", 1}, {"shift", 2}, {"or-mask", 3},
    {"offset", 4}, {"escape", 5}, {"dots-per-byte", 6}, {"pins", 7}};
const std::map<std::string_view, std::uint8_t> kByteNames = {
    {"NUL", 0}, {"ESC", 27}, {"CR", 13}, {"LF", 10}, {"FF", 12}};

// number and dpi_given tell a field that was left out from one given as 0; write_record refuses a
// record that lacks either. Other fields may be left out and keep their defaults.
struct Record {
  std::string name;
  int line = 0;
  std::optional<long> number;
  std::array<std::uint8_t, 12> parameters{};
  bool dpi_given = false;
  std::array<std::vector<std::uint8_t>, 9> sequences;
};

std::string_view trim(std::string_view s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The whole text must be a number: "12a", an empty text and a value too big for long all give
// nothing. from_chars does not know the 0x prefix, so it is cut off first.
std::optional<long> parse_number(std::string_view s) {
  long v = 0;
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The line without its comment (a "#" outside quotes).
std::string_view strip_comment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Stepping over the escaped character keeps \" from ending the text, so in "a\"#b" # c only
    // the second # starts a comment.
    if (quoted && line[i] == '\\') ++i;
    else if (line[i] == '"') quoted = !quoted;
    else if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// Appends the bytes of the items to out, so ESC "@" 0x1B adds 27, 64, 27. On failure the items
// before the bad one stay in out. A word runs to the next blank, so a text needs a blank before
// its opening quote: ESC"@" is refused as one word.
bool parse_sequence(std::string_view items, std::vector<std::uint8_t>& out, std::string& error) {
  std::size_t i = 0;
  while (true) {
    while (i < items.size() && (items[i] == ' ' || items[i] == '\t')) ++i;
    if (i >= items.size()) return true;
    if (items[i] == '"') {
      ++i;
      while (i < items.size() && items[i] != '"') {
        // A backslash only makes the next character literal: \n gives the letter n, not a line
        // feed.
        if (items[i] == '\\' && i + 1 < items.size()) ++i;
        out.push_back(static_cast<std::uint8_t>(items[i++]));
      }
      if (i >= items.size()) {
        error = "a text without its closing quote";
        return false;
      }
      ++i;
      continue;
    }
    const std::size_t end = items.find_first_of(" \t", i);
    const std::string_view word = items.substr(i, end == std::string_view::npos ? end : end - i);
    i = end == std::string_view::npos ? items.size() : end;
    if (const auto named = kByteNames.find(word); named != kByteNames.end()) {
      out.push_back(named->second);
    } else if (const auto n = parse_number(word); n && *n >= 0 && *n < kSequenceEnd) {
      out.push_back(static_cast<std::uint8_t>(*n));
    } else {
      error = "'" + std::string(word) + "' is not a byte of a sequence (0-254, 0xNN, NUL ESC CR LF FF or \"text\")";
      return false;
    }
  }
}

// Stores the low byte first; negative values come out in two's complement, so -2 becomes FE FF.
void put16(std::vector<std::uint8_t>& out, std::size_t at, long v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Appends one record, the header and then the sequence block. The checks all come before the table
// grows, so a refused record adds nothing to it.
bool write_record(const Record& r, std::vector<std::uint8_t>& table, std::string& error) {
  const std::string where = "printer at line " + std::to_string(r.line) + ": ";
  if (r.name.empty() || r.name.size() > kLongestName) {
    error = where + "a name needs 1 to " + std::to_string(kLongestName) + " characters";
    return false;
  }
  if (!r.number) {
    error = where + "no number";
    return false;
  }
  if (!r.dpi_given) {
    error = where + "no dpi";
    return false;
  }
  std::vector<std::uint8_t> block;
  for (const auto& s : r.sequences) {
    block.insert(block.end(), s.begin(), s.end());
    // An empty sequence still gets its end byte, which keeps the later ones in their places; a
    // printer without sequences has a block of nine end bytes.
    block.push_back(kSequenceEnd);
  }
  if (static_cast<long>(block.size()) > kLongestBlock) {
    error = where + "the sequences are too long";
    return false;
  }
  const std::size_t at = table.size();
  // The zero fill supplies the rest of the name field and the two unused bytes at 30.
  table.resize(at + kHeaderSize, 0);
  for (std::size_t i = 0; i < r.name.size(); ++i) table[at + i] = static_cast<std::uint8_t>(r.name[i]);
  // A name of 24 characters fills bytes 0 to 23, this one goes to 24, and byte 25 stays as the
  // closing zero.
  table[at + r.name.size()] = kHiddenLast;
  put16(table, at + 26, *r.number);
  put16(table, at + 28, static_cast<long>(block.size()));
  for (std::size_t i = 0; i < r.parameters.size(); ++i) table[at + 32 + i] = r.parameters[i];
  table.insert(table.end(), block.begin(), block.end());
  return true;
}

}  // namespace

// Works in two passes: the lines are first gathered into records, then the records are written in
// source order. A missing number or dpi can therefore only be reported in the second pass, with
// the line of its printer.
bool compile_table(std::string_view source, std::vector<std::uint8_t>& table, std::string& error) {
  std::vector<Record> records;
  int line_number = 0;
  while (!source.empty()) {
    const auto nl = source.find('\n');
    const std::string_view raw = source.substr(0, nl);
    source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
    ++line_number;
    // The comment goes first, so that trimming also removes the blanks before it and the carriage
    // return of a Windows line end.
    const std::string_view line = trim(strip_comment(raw));
    if (line.empty()) continue;
    const auto space = line.find_first_of(" \t");
    const std::string_view key = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
    const std::string where = "line " + std::to_string(line_number) + ": ";

    if (key == "printer") {
      // The fields that follow go to this last record until the next printer line.
      records.push_back({});
      records.back().name = std::string(rest);
      records.back().line = line_number;
      records.back().parameters[0] = 1;  // one pass
      records.back().parameters[6] = 8;  // dots per byte
      continue;
    }
    if (records.empty()) {
      error = where + "'" + std::string(key) + "' before the first printer";
      return false;
    }
    Record& r = records.back();
    if (key == "number") {
      // The range is what the signed 16-bit field written by put16 can hold.
      r.number = parse_number(rest);
      if (!r.number || *r.number < -32768 || *r.number > 32767) {
        error = where + "a printer number is -32768 to 32767";
        return false;
      }
    } else if (const auto f = kByteFields.find(key); f != kByteFields.end()) {
      const auto v = parse_number(rest);
      if (!v || *v < 0 || *v > 255) {
        error = where + std::string(key) + " is 0 to 255";
        return false;
      }
      r.parameters[static_cast<std::size_t>(f->second)] = static_cast<std::uint8_t>(*v);
    } else if (key == "dpi") {
      const auto sp = rest.find_first_of(" \t");
      const auto h = parse_number(rest.substr(0, sp));
      // A third number is refused too, because "180 90" as a whole does not parse.
      const auto v = sp == std::string_view::npos ? std::nullopt : parse_number(trim(rest.substr(sp)));
      if (!h || !v || *h < 0 || *h > 65535 || *v < 0 || *v > 65535) {
        error = where + "dpi takes two numbers 0 to 65535";
        return false;
      }
      // Bytes 8 and 9 take the horizontal value and 10 and 11 the vertical, low byte first: 360
      // 180 gives 104, 1, 180, 0.
      for (int i = 0; i < 2; ++i) {
        const long d = i == 0 ? *h : *v;
        r.parameters[static_cast<std::size_t>(8 + 2 * i)] = static_cast<std::uint8_t>(d & 0xFF);
        r.parameters[static_cast<std::size_t>(9 + 2 * i)] = static_cast<std::uint8_t>(d >> 8);
      }
      r.dpi_given = true;
    } else {
      std::size_t which = 0;
      while (which < kSequenceNames.size() && kSequenceNames[which] != key) ++which;
      if (which == kSequenceNames.size()) {
        error = where + "unknown field '" + std::string(key) + "'";
        return false;
      }
      // A sequence given twice keeps only the later line, as the other fields do.
      r.sequences[which].clear();
      std::string why;
      if (!parse_sequence(rest, r.sequences[which], why)) {
        error = where + why;
        return false;
      }
    }
  }
  // A mistake found while reading lines leaves the caller's table untouched, but one found by
  // write_record leaves the records before it there, so the table counts only when the result is
  // true. A source without printers gives an empty table and succeeds.
  table.clear();
  for (const Record& r : records)
    if (!write_record(r, table, error)) return false;
  return true;
}

}  // namespace tangra::prxgen
