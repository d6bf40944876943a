// Keeping the answers of a computation that depends on its text, the
// variables and, only where a depth guard is refused, the recursion budget.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tangra {

// Keeps an answer worked out with stack_used of the budget and no refused
// guard under key in cache: fill writes the answer into a new entry. The
// computation may have kept the key meanwhile: then the kept answer serves
// at least as deep a call. A cache grown past size starts again with this
// answer alone. Inlined into each cache's own code, as it was written
// there: a call of its own costs more than the storing on the hot path.
template <typename Cache, typename Fill>
[[gnu::always_inline]] inline void keep_answer(Cache& cache, std::size_t size, std::string_view key,
                                               int stack_used, Fill fill) {
  const auto [kept, added] = cache.try_emplace(key);
  if (!added) {
    kept->value.stack_used = std::max(kept->value.stack_used, stack_used);
    return;
  }
  fill(kept->value);
  kept->value.stack_used = stack_used;
  if (cache.size() > size) {
    auto newest = std::move(kept->value);
    cache.clear();
    cache.try_emplace(key).first->value = std::move(newest);
  }
}

}  // namespace tangra
