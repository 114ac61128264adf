#pragma once

#include <cstdint>
#include <limits>

namespace velkor {

// A stored total plus an amount, held at the int's bounds instead of wrapping: a
// total at its most stays there, however much more comes.
inline int SaturatingAdd(int total, int amount) {
  const std::int64_t sum = std::int64_t{total} + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace velkor
