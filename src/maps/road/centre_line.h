#pragma once

#include <vector>

#include "maps/road/track_data.h"
#include "platform/core/math.h"

namespace velkor {

// The road's frame at one distance along its centre line.
struct RoadFrame {
  platform::Vector3 position{0.0f};
  platform::Vector3 forward{0.0f, 0.0f, 1.0f};
  // Across the road surface, banked.
  platform::Vector3 right{1.0f, 0.0f, 0.0f};
  // The surface normal, banked.
  platform::Vector3 up{0.0f, 1.0f, 0.0f};
  float width = 0.0f;
  float bank = 0.0f;

  // A point `offset` to the right of the centre and `height` above the surface.
  platform::Vector3 At(float offset, float height) const { return position + right * offset + up * height; }
  platform::Quaternion Rotation() const { return platform::LookRotation(forward, up); }
};

// A smooth curve through the control points (Catmull-Rom on position, eased width
// and bank), sampled about every unit and measured by its length.
class CentreLine {
 public:
  // At least two points, each apart from the one before.
  explicit CentreLine(const std::vector<TrackPoint>& points);

  float length() const { return samples_.back().distance; }
  // The frame at a distance, clamped to the ends.
  RoadFrame At(float distance) const;

 private:
  struct Sample {
    platform::Vector3 position;
    float width;
    float bank;
    float distance;
  };
  std::vector<Sample> samples_;
};

}  // namespace velkor
