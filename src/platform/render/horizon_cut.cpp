#include "platform/render/horizon_cut.h"

namespace velkor::platform {
namespace {

// Keeps the part of the screen square where `height` (an affine function of the
// screen position) is at least 0 (Sutherland and Hodgman, one edge).
ScreenPolygon ClipSquare(const glm::vec3& height) {
  const std::array<Vector2, 4> square = {Vector2(-1.0f, -1.0f), Vector2(1.0f, -1.0f), Vector2(1.0f, 1.0f),
                                         Vector2(-1.0f, 1.0f)};
  const auto at = [&](Vector2 p) { return height.x * p.x + height.y * p.y + height.z; };
  ScreenPolygon kept;
  for (std::size_t i = 0; i < square.size(); ++i) {
    const Vector2 from = square[i];
    const Vector2 to = square[(i + 1) % square.size()];
    const float fromHeight = at(from);
    const float toHeight = at(to);
    if (fromHeight >= 0.0f) kept.corners[kept.count++] = from;
    if ((fromHeight >= 0.0f) != (toHeight >= 0.0f)) {
      kept.corners[kept.count++] = from + (to - from) * (fromHeight / (fromHeight - toHeight));
    }
  }
  return kept;
}

}  // namespace

HorizonCut CutAtHorizon(const glm::mat4& inverseViewProjection, Vector3 eye) {
  // The far-plane point of screen position (x, y) is M·(x, y, 1, 1); its ray rises
  // where (M·p).y − eye.y·(M·p).w has the sign of (M·p).w, which keeps one sign over
  // the screen in front of the eye.
  const glm::mat4 t = glm::transpose(inverseViewProjection);
  const glm::vec4 rise = t[1] - eye.y * t[3];
  const float side = (t[3][2] + t[3][3]) >= 0.0f ? 1.0f : -1.0f;
  const glm::vec3 height = side * glm::vec3(rise.x, rise.y, rise.z + rise.w);
  return {ClipSquare(height), ClipSquare(-height)};
}

}  // namespace velkor::platform
