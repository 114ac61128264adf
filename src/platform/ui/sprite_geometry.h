#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/math.h"

// Point-in-shape tests in a sprite's square cell (0 … 1 each way, y down), shared by
// the procedural sprites and pictures.
namespace velkor::platform::sprite_geometry {

inline bool InCircle(Vector2 p, Vector2 center, float radius) { return glm::length(p - center) <= radius; }

inline bool InRing(Vector2 p, Vector2 center, float radius, float halfWidth) {
  return std::abs(glm::length(p - center) - radius) <= halfWidth;
}

// A box of half extent `half` whose corners are rounded by `radius`.
inline bool InBox(Vector2 p, Vector2 center, Vector2 half, float radius = 0.0f) {
  const Vector2 q = glm::abs(p - center) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

inline bool InSegment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 ab = b - a;
  const float t = Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t)) <= halfWidth;
}

// Even-odd rule, so concave outlines (the star) work too.
inline bool InPolygon(Vector2 p, std::span<const Vector2> points) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[i];
    const Vector2 b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The point turned by `degrees` about `center` (clockwise on screen, y being down).
inline Vector2 Turned(Vector2 p, Vector2 center, float degrees) {
  const float angle = glm::radians(degrees);
  const Vector2 d = p - center;
  return center + Vector2(d.x * std::cos(angle) + d.y * std::sin(angle), -d.x * std::sin(angle) + d.y * std::cos(angle));
}

}  // namespace velkor::platform::sprite_geometry
