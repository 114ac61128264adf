/*
 * Turns a 64-bit counter into well-mixed floats, and pairs of those into directions; every draw
 * advances the one state, so the order of calls decides the results.
 */
#include "scenery/scenery_random.h"

#include <cmath>

namespace velkor {

float SceneryRandom::Value() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the largest result stays below 1.
  return static_cast<float>(z >> 40) / 16777216.0f;
}

platform::Vector3 SceneryRandom::Direction() {
  const float y = Range(-1.0f, 1.0f);
  const float azimuth = Range(0.0f, 6.28318530718f);
  // Equal bands of height on a sphere have equal area, so a uniform y avoids crowding at the
  // poles.
  const float across = std::sqrt(1.0f - y * y);
  return {across * std::cos(azimuth), y, across * std::sin(azimuth)};
}

}  // namespace velkor
