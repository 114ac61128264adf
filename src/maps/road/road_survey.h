#pragma once

#include <vector>

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/core/math.h"

namespace velkor {

// Compass heading of a direction in degrees: 0 along +z, positive towards +x (to the
// right), its height ignored.
float HeadingOf(platform::Vector3 direction);

// Where a point lies relative to the road: its distance along the centre line (of the
// place it lies over, seen from above), its offset to the right across the banked
// surface and its height above it, and the road's width there.
struct RoadPlace {
  float distance = 0.0f;
  float offset = 0.0f;
  float height = 0.0f;
  float width = 0.0f;
};

// What a driver or a designer's tool asks of a track's road: where a point lies on
// it, where there is road under it, and how sharply it bends.
class RoadSurvey {
 public:
  explicit RoadSurvey(const TrackData& track);

  const CentreLine& line() const { return line_; }
  float length() const { return line_.length(); }
  RoadFrame At(float distance) const { return line_.At(distance); }

  // The place of a point whose distance along the road is near `hint` (the last
  // place of a moving point): a few steps towards the foot of its perpendicular.
  RoadPlace Locate(platform::Vector3 point, float hint) const;
  // The same without a hint: the nearest stretch of the whole road.
  RoadPlace Locate(platform::Vector3 point) const;

  // False within a gap.
  bool HasRoad(float distance) const;
  // The first gap that starts after `distance`, or nullptr.
  const TrackGap* NextGap(float distance) const;
  // How the road's heading turns at a distance, degrees per unit of distance,
  // positive to the right.
  float Turn(float distance) const;
  // The largest size of Turn between two distances.
  float SharpestTurn(float from, float to) const;

 private:
  CentreLine line_;
  std::vector<TrackGap> gaps_;  // by distance
  std::vector<float> turns_;    // one per kTurnStep of road
  std::vector<platform::Vector3> coarse_;  // the centre every kCoarseStep, for searches
};

}  // namespace velkor
