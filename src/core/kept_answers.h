// Keeping the answers of a computation that depends on its text, the
// variables and, only where a depth guard is refused, the recursion budget.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace tangra {

// Keeps answer (the fields of a cache entry before its stack_used) under key
// in cache, worked out with stack_used of the budget and no refused guard.
// The computation may have kept the key meanwhile: then the kept answer
// serves at least as deep a call. A cache grown past size starts again with
// this answer alone. Inlined into each cache's own code, as it was written
// there: a call of its own costs more than the storing on the hot path.
template <typename Cache, typename... Answer>
[[gnu::always_inline]] inline void keep_answer(Cache& cache, std::size_t size, std::string&& key, int stack_used,
                 Answer&&... answer) {
  const auto [kept, added] =
      cache.try_emplace(std::move(key), std::forward<Answer>(answer)..., stack_used);
  if (!added) {
    kept->second.stack_used = std::max(kept->second.stack_used, stack_used);
  } else if (cache.size() > size) {
    auto newest = cache.extract(kept);
    cache.clear();
    cache.insert(std::move(newest));
  }
}

}  // namespace tangra
