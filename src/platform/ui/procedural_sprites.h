#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/color.h"

namespace velkor::platform {

// A sprite drawn by code: whether a point of its square cell (0 … 1 each way, y down)
// is inside the shape, and the corner size in cell fractions kept when sliced.
struct SpriteShape {
  std::string_view name;
  std::function<bool(Vector2)> inside;
  float border = 0.0f;
};

// White, RoundedPanel, Circle, Ring and the icons Lock, Coin, Play, Pause, Restart,
// Home, Map, Shop, Gear, Video, Ship, ArrowLeft, ArrowRight, Star, New, Cross,
// Speaker, Note, Tilt, Pad, Sliders, More. They are white; an image tints them.
std::span<const SpriteShape> ProceduralSprites();

// One layer of a picture: where it covers the square cell (as a shape's `inside`) and
// its colour at a point there (gradients are functions of the point).
struct PictureLayer {
  std::function<bool(Vector2)> inside;
  std::function<Color(Vector2)> color;
};

// A sprite painted in colours, its layers laid over each other in order; shown with a
// white image colour it keeps its own.
struct SpritePicture {
  std::string_view name;
  std::vector<PictureLayer> layers;
};

// The level pictures MapOcean (waves and a high sun), MapSpace (a ringed planet among
// stars) and MapCloud (clouds before a setting sun), each on a rounded tile, and the
// hulls seen from above, nose up: HullArrow (white and blue arrow), HullDelta (red,
// black and gold delta) and HullTwin (green twin pontoons under a golden bridge).
std::span<const SpritePicture> ProceduralPictures();

}  // namespace velkor::platform
