// TextTable finds what was put in and nothing else, through growth, erasure,
// clearing and keys whose hashes collide; keep_answer keeps the deepest
// budget of an answer and starts again with the newest one past its size.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/kept_answers.h"
#include "core/text_table.h"

namespace tangra {
namespace {

// Hashes that make keys collide: every key the same hash and the last slot
// as its home (probes wrap round the end), and four homes by the length with
// a few hash values only (long runs of keys that share a hash).
struct OneHash {
  std::size_t operator()(std::string_view) const { return ~std::size_t{0}; }
};
struct FourHomes {
  std::size_t operator()(std::string_view key) const {
    const int top = std::numeric_limits<std::size_t>::digits - 2;
    return (std::size_t{key.size() % 4} << top) | (key.empty() ? 0 : key[0] % 2);
  }
};

enum class Op { kPut, kErase, kClear };
struct Step {
  Op op;
  std::string key;
  int value = 0;
};

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Steps that make the table grow several times, erase the newest entry and
// older ones, clear it and fill it again; keys include the empty text and
// ones longer than the first block of characters.
std::vector<Step> steps() {
  std::vector<Step> all = {{Op::kPut, "", 1}, {Op::kPut, "x", 2}, {Op::kPut, "x", 3},
                           {Op::kPut, std::string(3000, 'a'), 4}, {Op::kErase, "x"},
                           {Op::kPut, "x", 5}, {Op::kErase, ""}};
  for (int n = 0; n < 300; ++n) all.push_back({Op::kPut, numbered("(x+", n) + ")^2", n});
  for (int n = 0; n < 300; n += 7) all.push_back({Op::kErase, numbered("(x+", n) + ")^2"});
  all.push_back({Op::kErase, "no such key"});
  for (int n = 1; n < 300; n += 7) all.push_back({Op::kPut, numbered("(x+", n) + ")^2", -n});
  all.push_back({Op::kClear, ""});
  for (int n = 0; n < 100; ++n) all.push_back({Op::kPut, numbered("y", n % 37), n});
  all.push_back({Op::kPut, std::string(5000, 'b'), 6});
  for (int n = 0; n < 37; n += 2) all.push_back({Op::kErase, numbered("y", n)});
  return all;
}

template <typename Hash>
void run_against_a_map() {
  TextTable<int, Hash> table;
  std::map<std::string, int> model;
  const std::vector<Step> all = steps();
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Step& step = all[k];
    SCOPED_TRACE("step " + std::to_string(k));
    if (step.op == Op::kPut) {
      const auto [entry, made] = table.try_emplace(step.key);
      ASSERT_EQ(made, model.count(step.key) == 0);
      EXPECT_EQ(table.key_of(*entry), step.key);
      if (made) entry->value = step.value;
      model.emplace(step.key, step.value);
    } else if (step.op == Op::kErase) {
      if (auto* entry = table.find(step.key)) table.erase(entry);
      model.erase(step.key);
    } else {
      table.clear();
      model.clear();
    }
    ASSERT_EQ(table.size(), model.size());
    for (const auto& [key, value] : model) {
      const auto* entry = table.find(key);
      ASSERT_NE(entry, nullptr) << key.substr(0, 20);
      EXPECT_EQ(table.key_of(*entry), key);
      EXPECT_EQ(entry->value, value);
    }
    for (const std::string_view absent : {"no such key", "(x+)^2", "y", "x+"})
      EXPECT_EQ(table.find(absent), nullptr);
  }
}

TEST(TextTable, FindsWhatWasPutInThroughGrowthErasureAndClearing) {
  run_against_a_map<TextHash>();
  run_against_a_map<OneHash>();
  run_against_a_map<FourHomes>();
}

TEST(TextTable, AnEntryStaysWhereItIsWhileOthersAreMade) {
  TextTable<std::string, OneHash> table;
  auto* first = table.try_emplace("first").first;
  first->value = "kept";
  for (int n = 0; n < 200; ++n) table.try_emplace(numbered("key", n)).first->value = "v";
  EXPECT_EQ(table.find("first"), first);
  EXPECT_EQ(first->value, "kept");
  // A cleared table gives out empty values again.
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find("first"), nullptr);
  const auto [again, made] = table.try_emplace("first");
  EXPECT_TRUE(made);
  EXPECT_EQ(again->value, "");
}

TEST(TextTable, TextsKeptWithTheKeysStayThroughGrowth) {
  TextTable<std::string_view> table;
  std::vector<std::string> texts;
  for (int n = 0; n < 300; ++n) texts.push_back(numbered("(x+", n) + std::string(n % 50, '1'));
  texts.push_back("");
  texts.push_back(std::string(4000, 'c'));
  for (const std::string& text : texts)
    table.try_emplace(text).first->value = table.keep_chars(text + "=");
  for (const std::string& text : texts) {
    const auto* entry = table.find(text);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, text + "=");
  }
}

TEST(TextTable, AsASetTellsWhatItHolds) {
  TextTable<NoValue> set;
  for (const char* text : {"SIN(2)", "LN(3)", "SIN(2)"}) set.try_emplace(text);
  EXPECT_EQ(set.size(), 2u);
  EXPECT_NE(set.find("LN(3)"), nullptr);
  EXPECT_EQ(set.find("LN(2)"), nullptr);
}

struct Kept {
  int answer = 0;
  int stack_used = 0;
};

TEST(KeepAnswer, KeepsTheDeepestBudgetAndStartsAgainPastItsSize) {
  struct Row {
    const char* key;
    int stack_used;
    int answer;
    std::size_t size_after;
    const char* kept_key;  // whose answer and budget are then checked
    int kept_answer;
    int kept_stack;
  };
  const Row rows[] = {
      {"a", 5, 1, 1, "a", 1, 5},
      {"a", 7, 2, 1, "a", 1, 7},  // kept again: the answer stays, the budget grows
      {"a", 2, 3, 1, "a", 1, 7},  // a shallower budget changes nothing
      {"b", 1, 4, 2, "b", 4, 1},
      {"c", 0, 5, 3, "a", 1, 7},
      {"d", 3, 6, 1, "d", 6, 3},  // past the size: the newest alone
      {"a", 4, 7, 2, "a", 7, 4},
  };
  TextTable<Kept> cache;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    keep_answer(cache, 3, std::string(row.key), row.stack_used,
                [&row](Kept& kept) { kept.answer = row.answer; });
    EXPECT_EQ(cache.size(), row.size_after);
    const auto* kept = cache.find(row.kept_key);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->value.answer, row.kept_answer);
    EXPECT_EQ(kept->value.stack_used, row.kept_stack);
  }
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(cache.find("c"), nullptr);
}

}  // namespace
}  // namespace tangra
