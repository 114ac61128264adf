#pragma once

#include <cstdint>

#include "platform/core/draw_list_2d.h"

namespace velkor::platform {

// A square, seamlessly tiling image of smooth value noise: each channel holds one
// octave, red the coarsest (4 cells across), then 8, 16 and 32 cells, so one texture
// read gives four octaves of noise. Deterministic for a size and seed.
Image2D MakeNoiseImage(int size, std::uint32_t seed);

}  // namespace velkor::platform
