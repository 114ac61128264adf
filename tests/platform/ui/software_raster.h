#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/draw_list_2d.h"

namespace velkor::testing {

// An RGB picture of a draw list, painted on the CPU the way the renderer draws it
// (nearest texel, alpha blending over `background`), so tests can read pixels of the
// user interface without a window.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture Paint(const platform::DrawList2D& list, int width, int height, std::uint32_t background);

}  // namespace velkor::testing
