#pragma once

#include <array>
#include <cstdint>

namespace velkor::platform {

// The four state words of the random source, to start a run again from where its
// sequence stood.
using RandomState = std::array<std::uint32_t, 4>;

// The engine's seeded random source (xoshiro128**), the same sequence on every
// platform for a given seed so headless runs repeat exactly.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // The seed of the last InitState.
  static std::uint64_t Seed();
  static RandomState State();
  static void Restore(const RandomState& state);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is
  // empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();

 private:
  static std::uint32_t Next();
};

}  // namespace velkor::platform
