#pragma once

#include <array>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace velkor::platform {

// A convex part of the screen in normalised device coordinates, as a triangle fan.
struct ScreenPolygon {
  std::array<Vector2, 5> corners{};
  int count = 0;  // 0 when the part is empty
};

// The screen square cut along the horizon, where the view rays turn from rising to
// falling (world y): the sky is shaded above it without its surface and below it
// without its dome. The horizon is a straight line on the screen because the points
// of the far plane are an affine function of the screen position up to their w.
struct HorizonCut {
  ScreenPolygon above;
  ScreenPolygon below;
};

HorizonCut CutAtHorizon(const glm::mat4& inverseViewProjection, Vector3 eye);

}  // namespace velkor::platform
