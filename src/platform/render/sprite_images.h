#pragma once

#include <cstdint>

#include "platform/core/draw_list_2d.h"

namespace velkor::platform {

// The masks particles are drawn with, white with the shape in alpha, clear at the
// border so filtering never bleeds across the quad's edge. Deterministic.
//
// A disc: opaque to half its radius, fading smoothly to clear at the edge.
Image2D MakeDiscImage(int size);
// A puff of smoke: a soft round falloff broken up by billows of value noise, lit a
// little from above (brighter at the top, greyer below), so overlapping puffs read as
// a cloud rather than as flat discs.
Image2D MakePuffImage(int size, std::uint32_t seed);

}  // namespace velkor::platform
