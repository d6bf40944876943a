// A minimal JSON writer: the machine-readable output of tangra-solve and
// the state snapshots of the interactive program.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace tangra::ui {

class JsonWriter {
 public:
  JsonWriter& begin_object() { return open('{'); }
  JsonWriter& end_object() { return close('}'); }
  JsonWriter& begin_array() { return open('['); }
  JsonWriter& end_array() { return close(']'); }
  JsonWriter& key(std::string_view k) {
    separate();
    after_key_ = true;
    // A key is mostly one of the program's own short names that needs no
    // escape: written with its quotes and colon in one piece.
    char piece[kShortKey + 3];
    if (k.size() <= kShortKey && all_plain(k)) {
      piece[0] = '"';
      std::copy(k.begin(), k.end(), piece + 1);
      piece[k.size() + 1] = '"';
      piece[k.size() + 2] = ':';
      out_.append(piece, k.size() + 3);
      return *this;
    }
    quote(k);
    out_ += ':';
    return *this;
  }
  JsonWriter& value(std::string_view v) {
    separate();
    quote(v);
    return *this;
  }
  JsonWriter& value(const char* v) { return value(std::string_view(v)); }
  JsonWriter& value(const std::string& v) { return value(std::string_view(v)); }
  JsonWriter& value(int v) {
    separate();
    out_ += std::to_string(v);
    return *this;
  }
  JsonWriter& value(long v) {
    separate();
    out_ += std::to_string(v);
    return *this;
  }
  JsonWriter& value(bool v) {
    separate();
    out_ += v ? "true" : "false";
    return *this;
  }
  JsonWriter& null() {
    separate();
    out_ += "null";
    return *this;
  }
  // A list of texts as an array.
  template <typename Texts>
  JsonWriter& strings(const Texts& texts) {
    begin_array();
    for (const auto& t : texts) value(std::string_view(t));
    return end_array();
  }
  const std::string& str() const { return out_; }

 private:
  JsonWriter& open(char c) {
    separate();
    out_ += c;
    first_ = true;
    return *this;
  }
  JsonWriter& close(char c) {
    out_ += c;
    first_ = false;
    return *this;
  }
  void separate() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (!first_ && !out_.empty()) out_ += ',';
    first_ = false;
  }
  // Text is UTF-8: a whole character is written as it is, once; a byte
  // that belongs to no whole character becomes U+FFFD. Runs of characters
  // that need no escape are appended whole.
  void quote(std::string_view s) {
    out_ += '"';
    std::size_t run = 0;  // start of the run not yet written
    const auto plain = [&s](std::size_t i) { return kPlain[static_cast<unsigned char>(s[i])]; };
    for (std::size_t i = 0; i < s.size();) {
      while (i < s.size() && plain(i)) ++i;
      if (i == s.size()) break;
      const unsigned char c = static_cast<unsigned char>(s[i]);
      const std::size_t whole = c < 0x80 ? 0 : utf8_size(s, i);
      if (whole != 0) {
        i += whole;
        continue;
      }
      out_.append(s.data() + run, i - run);
      escape(c);
      run = ++i;
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
  }

  // The bytes that JSON takes as they are on their own: the printable ASCII
  // characters but '"' and '\\' (a byte from 0x80 up is part of a character
  // that is looked at whole).
  static constexpr std::array<bool, 0x100> kPlain = [] {
    std::array<bool, 0x100> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
  }();

  static constexpr std::size_t kShortKey = 32;

  static bool all_plain(std::string_view s) {
    for (const char c : s)
      if (!kPlain[static_cast<unsigned char>(c)]) return false;
    return true;
  }

  // The escape of one byte: an ASCII character that JSON does not allow as
  // it is, or a byte of no whole UTF-8 character.
  void escape(unsigned char c) {
    switch (c) {
      case '"': out_ += "\\\""; return;
      case '\\': out_ += "\\\\"; return;
      case '\n': out_ += "\\n"; return;
      case '\t': out_ += "\\t"; return;
    }
    if (c >= 0x80) {
      out_ += "\\ufffd";
      return;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    out_ += buf;
  }

  // The length of the whole UTF-8 character that begins at i; 0 if none.
  static std::size_t utf8_size(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    const std::size_t n = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    unsigned code = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return 0;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
  }

  std::string out_;
  bool first_ = true;
  bool after_key_ = false;
};

}  // namespace tangra::ui
