#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace velkor {

// The scenery's own seeded generator (splitmix64): a level's scenery comes out the
// same every time, and making it never shifts the game's seeded random sequence.
class SceneryRandom {
 public:
  explicit SceneryRandom(std::uint64_t seed) : state_(seed) {}

  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max).
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // Uniform over the directions of the unit sphere.
  platform::Vector3 Direction();

 private:
  std::uint64_t state_;
};

}  // namespace velkor
