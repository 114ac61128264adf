#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/core/math.h"

namespace velkor::platform {
class FieldCheck;
}

namespace velkor {

// Bounds of a track file, so that its road and everything built along it stays a size
// the game can mesh, collide and fly: the control points' coordinates, the road's
// width, its length (and that of the line through its control points, which sets how
// finely it is sampled), and how many points and things on the road it lists.
inline constexpr float kMaxTrackCoordinate = 100000.0f;
inline constexpr float kMaxRoadWidth = 1000.0f;
inline constexpr float kMaxRoadLength = 100000.0f;
inline constexpr std::size_t kMaxTrackPoints = 10000;
inline constexpr std::size_t kMaxTrackPlaces = 1000;  // gaps, checkpoints, boosters each

// One control point of the road's centre line. `position` y is the road's height.
struct TrackPoint {
  platform::Vector3 position{0.0f};
  float width = 40.0f;
  // Roll of the road about its direction in degrees; positive lowers the right edge.
  float bank = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("width", width);
    v("bank", bank);
  }
  void Validate(const platform::FieldCheck& check) const;
};

// A stretch without road, from `distance` along the centre line.
struct TrackGap {
  float distance = 0.0f;
  float length = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("distance", distance);
    v("length", length);
  }
};

// A place on the road: distance along the centre line, sideways offset (positive to
// the right) and height above the surface.
struct TrackPlace {
  float distance = -1.0f;
  float offset = 0.0f;
  float height = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("distance", distance);
    v("offset", offset);
    v("height", height);
  }
};

struct TrackBooster {
  float distance = -1.0f;
  float offset = 0.0f;
  float length = 12.0f;
  float width = 10.0f;

  template <class V>
  void Fields(V& v) {
    v("distance", distance);
    v("offset", offset);
    v("length", length);
    v("width", width);
  }
};

// A track file of data/tracks/: the road's centre line and what stands on it.
struct TrackData {
  std::vector<TrackPoint> points;
  std::vector<TrackGap> gaps;
  std::vector<TrackPlace> checkpoints;
  std::vector<TrackBooster> boosters;
  TrackPlace finish;
  TrackPlace idlePosition;
  TrackPlace startingPosition;
  float shipStartingForwardForce = 0.0f;
  float shipStartingNormalYawForce = 0.0f;
  float shipStartingSlideYawForce = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("points", points);
    v("gaps", gaps);
    v("checkpoints", checkpoints);
    v("boosters", boosters);
    v("finish", finish);
    v("idlePosition", idlePosition);
    v("startingPosition", startingPosition);
    v("shipStartingForwardForce", shipStartingForwardForce);
    v("shipStartingNormalYawForce", shipStartingNormalYawForce);
    v("shipStartingSlideYawForce", shipStartingSlideYawForce);
  }
  // At least two points, each apart from the one before, all within the bounds above;
  // everything placed on the road within its length.
  void Validate(const platform::FieldCheck& check) const;
};

// Reads and checks a track file. Throws platform::DataError naming the file, the
// JSON path and what was expected.
TrackData LoadTrackData(const std::filesystem::path& file);

}  // namespace velkor
