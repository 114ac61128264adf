#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"

namespace velkor::platform {

struct TrailPoint {
  Vector3 position;
  float age = 0.0f;
};

// A ribbon left behind the moving object. While `emitting`, a point is added each
// frame the object has moved far enough; points older than `time` are dropped, so
// the trail shrinks away once emitting stops.
class TrailRenderer final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::TrailRenderer";

  float time = 0.5f;
  float width = 0.5f;
  float minVertexDistance = 0.2f;
  Vector3 color{1.0f, 1.0f, 1.0f};
  bool emitting = true;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("width", width);
    v("minVertexDistance", minVertexDistance);
    v("color", color);
    v("emitting", emitting);
  }

  void OnEnable() override { Enabled().Add(*this); }
  void OnDisable() override { Enabled().Remove(*this); }
  void LateUpdate() override;

  void Clear() { points_.clear(); }
  // Oldest first.
  const std::vector<TrailPoint>& points() const { return points_; }

  static EnabledList<TrailRenderer>& Enabled();

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace velkor::platform
