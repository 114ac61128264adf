#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace velkor::platform {

// A sprite drawn by code: whether a point of its square cell (0 … 1 each way, y down)
// is inside the shape, and the corner size in cell fractions kept when sliced.
struct SpriteShape {
  std::string_view name;
  std::function<bool(Vector2)> inside;
  float border = 0.0f;
};

// White, RoundedPanel, Circle, Ring and the icons Lock, Coin, Play, Pause, Restart,
// Home, Map, Shop, Gear, Video, ArrowLeft, ArrowRight, Star, New.
std::span<const SpriteShape> ProceduralSprites();

}  // namespace velkor::platform
