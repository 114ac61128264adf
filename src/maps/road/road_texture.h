#pragma once

#include <memory>

#include "platform/core/draw_list_2d.h"
#include "platform/core/math.h"

namespace velkor {

// The colours and width the road's surface texture is painted for.
struct RoadPaint {
  float width = 40.0f;
  platform::Vector3 surface{0.22f, 0.24f, 0.3f};
  platform::Vector3 lanes{0.9f, 0.92f, 0.95f};
  platform::Vector3 accent{0.1f, 0.8f, 1.0f};

  bool operator==(const RoadPaint&) const = default;
};

// One repeat of the road's surface (kRoadTextureLength along, the whole width
// across): panels a lane wide with faint seams and a slight shade each, so the road
// visibly streams past at speed; dashed lane stripes about every 12 units across;
// and a solid line in the accent colour along each edge. The paint glows (alpha 1),
// the panels do not (alpha 0).
platform::Image2D BuildRoadTexture(const RoadPaint& paint);

// The texture for `paint`, painted the first time a road asks for it and shared by
// every later road with the same paint, so loading a level again does not paint it
// again. Levels load on the main thread only.
std::shared_ptr<const platform::Image2D> SharedRoadTexture(const RoadPaint& paint);

}  // namespace velkor
