/*
 * Ages the trail's points in each late update, drops the expired ones and, while emitting, appends
 * the object's position.
 */
#include "platform/render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace velkor::platform {

void TrailRenderer::LateUpdate() {
  const float seconds = Time::DeltaTime();
  for (TrailPoint& point : points_) point.age += seconds;
  std::erase_if(points_, [this](const TrailPoint& point) { return point.age >= time; });
  if (!emitting) return;
  const Vector3 here = transform().position();
  // An empty trail takes its first point even when the object stands still; back() may only be
  // called on a non-empty vector.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back({here, 0.0f});
  }
}

EnabledList<TrailRenderer>& TrailRenderer::Enabled() {
  static EnabledList<TrailRenderer> list;
  return list;
}

}  // namespace velkor::platform
