// Tables of rows kept in increasing order of their `number` (the step kinds,
// the internal errors): the order check and the lookup.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tangra {

template <typename Row, std::size_t N>
constexpr bool numbers_increase(const Row (&rows)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (rows[i].number <= rows[i - 1].number) return false;
  return true;
}

// The row of number; nullptr when there is none.
template <typename Row, std::size_t N>
constexpr const Row* find_number(const Row (&rows)[N], int number) {
  const Row* it = std::lower_bound(std::begin(rows), std::end(rows), number,
                                   [](const Row& row, int n) { return row.number < n; });
  return it != std::end(rows) && it->number == number ? it : nullptr;
}

}  // namespace tangra
