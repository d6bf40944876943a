// The JSON writer's quoting: plain text as it is, the characters JSON does
// not allow escaped, whole UTF-8 characters kept and stray bytes replaced.
#include <gtest/gtest.h>

#include <string>

#include "ui/json.h"

namespace tangra::ui {
namespace {

std::string quoted(std::string_view text) { return JsonWriter().value(text).str(); }

TEST(JsonWriter, QuotesTextWithEscapes) {
  const struct {
    std::string_view text;
    std::string_view json;
  } cases[] = {
      {"", R"j("")j"},
      {"x*SIN(x)", R"j("x*SIN(x)")j"},
      {"say \"hi\"", R"j("say \"hi\"")j"},
      {"a\\b", R"j("a\\b")j"},
      {"one\ntwo\tthree", R"j("one\ntwo\tthree")j"},
      {std::string_view("\x01\x1f\x7f", 3), R"j("\u0001\u001f\u007f")j"},
      {"2x·sin x √(x) ∛(x) π", R"j("2x·sin x √(x) ∛(x) π")j"},
      {"\xF0\x9F\x98\x80!", "\"\xF0\x9F\x98\x80!\""},       // a four-byte character
      {"a\x80z", R"j("a\ufffdz")j"},                         // a lone continuation byte
      {"\xC3", R"j("\ufffd")j"},                             // cut off at the end
      {"\xE2\x88x", R"j("\ufffd\ufffdx")j"},                 // cut off in the middle
      {"\xC0\xAF", R"j("\ufffd\ufffd")j"},                   // overlong
      {"\xED\xA0\x80", R"j("\ufffd\ufffd\ufffd")j"},         // a surrogate
      {"\"\"", R"j("\"\"")j"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted(c.text), c.json) << c.text;
}

TEST(JsonWriter, SeparatesKeysAndValues) {
  JsonWriter j;
  j.begin_object().key("a").value(1).key("b").begin_array().value("x").value(true).null();
  j.end_array().key("c").value("").end_object();
  EXPECT_EQ(j.str(), R"j({"a":1,"b":["x",true,null],"c":""})j");
}

// A key is quoted like a value, whether short and plain (written in one
// piece), long, or in need of escapes.
TEST(JsonWriter, QuotesKeysLikeValues) {
  const std::string long_key(40, 'k');
  for (std::string_view k : {std::string_view("a"), std::string_view("description_display"),
                             std::string_view(long_key), std::string_view("say \"x\""),
                             std::string_view("a\\b"), std::string_view("caf\xC3\xA9"),
                             std::string_view("\x80"), std::string_view("")}) {
    JsonWriter j;
    j.begin_object().key(k).value(1).key(k).value(2).end_object();
    EXPECT_EQ(j.str(), "{" + quoted(k) + ":1," + quoted(k) + ":2}") << k;
  }
}

}  // namespace
}  // namespace tangra::ui
