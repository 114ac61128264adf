/*
 * Packs a float colour into 32 bits, red in the highest byte.
 */
#include "platform/ui/color.h"

#include <algorithm>
#include <cmath>

namespace velkor::platform {

namespace {

std::uint32_t Channel(float value) {
  // Clamping first keeps a channel from spilling into its neighbour; 0.5 becomes 128.
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t PackRgba(const Color& color) {
  return (Channel(color.r) << 24) | (Channel(color.g) << 16) | (Channel(color.b) << 8) |
         Channel(color.a);
}

}  // namespace velkor::platform
