/*
 * Produces the engine's repeatable random numbers from one state that all callers share. InitState
 * fills it from a seed, Next advances it, and Value and both Range overloads turn its draws into
 * results, so the order and number of calls decide what each caller gets. State and Restore copy
 * the four words out and back in.
 */
#include "platform/core/random.h"

namespace velkor::platform {
namespace {

RandomState state = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
std::uint64_t seeded = 0;

// `bits` must be 1 … 31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

// splitmix64, to spread one seed over the four state words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  // Saved first because SplitMix advances `seed` itself.
  seeded = seed;
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t word = SplitMix(seed);
    state[i] = static_cast<std::uint32_t>(word);
    state[i + 1] = static_cast<std::uint32_t>(word >> 32);
  }
}

std::uint64_t Random::Seed() { return seeded; }

RandomState Random::State() { return state; }

// Leaves `seeded` alone, so Seed() still reports the last InitState.
void Random::Restore(const RandomState& saved) { state = saved; }

std::uint32_t Random::Next() {
  // The result and `t` both need the old state[1], so they are taken before the mixing.
  const std::uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
  const std::uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  const std::uint64_t span = static_cast<std::uint64_t>(
      static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
  // Lemire's multiply-shift with rejection: no modulo bias.
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // Equals 2^32 mod span. For span 6 it is 4, so low words 0 … 3 are drawn again and each
    // outcome keeps 715827882 draws.
    const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(product >> 32));
}

// The top 24 bits over 2^24 − 1: float holds each numerator exactly, and both 0 and 1 can come up.
float Random::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace velkor::platform
