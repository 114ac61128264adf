#include "layout_survey.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "maps/road/road_survey.h"

namespace velkor {
namespace {

using platform::Vector3;

// The ship flies with its centre this high above the road, and its volume reaches
// this far above and below it.
constexpr float kFlightHeight = 9.0f;
constexpr float kShipHalfHeight = 1.0f;
// The radius that holds each template's volume at scale 1: the spheres of Coin,
// SpeedUp and DirectionChanger, and the corners of Cube's 3-unit box.
constexpr float kSphereRadius = 2.0f;
constexpr float kCubeRadius = 2.6f;
// Half the height of Cube's box, for the reach of the ship.
constexpr float kCubeHalfHeight = 1.5f;

struct Placed {
  std::string record;
  std::string kind;
  Vector3 position;
  float radius;      // of a sphere holding the volume
  float halfHeight;  // of the volume, for the ship's reach
};

float Largest(Vector3 scale) { return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}); }

std::vector<Placed> PlacedRecords(const MapData& layout) {
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const ItemInfo& item = layout.items[i];
    const float radius = kSphereRadius * Largest(item.ItemScale);
    placed.push_back({fmt::format("/items/{}", i), std::string(ToString(item.ItemType)), item.ItemPosition, radius,
                      radius});
  }
  for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
    const ObstacleInfo& obstacle = layout.obstacles[i];
    const float scale = Largest(obstacle.ObsScale);
    const bool cube = obstacle.ObsType == typeObstacke::Cube;
    placed.push_back({fmt::format("/obstacles/{}", i), std::string(ToString(obstacle.ObsType)),
                      obstacle.ObsPosition, (cube ? kCubeRadius : kSphereRadius) * scale,
                      (cube ? kCubeHalfHeight : kSphereRadius) * scale});
  }
  return placed;
}

}  // namespace

LayoutCounts CountKinds(const MapData& layout) {
  LayoutCounts counts;
  for (const ItemInfo& item : layout.items) ++(item.ItemType == typeItem::Coins ? counts.coins : counts.speedUps);
  for (const ObstacleInfo& obstacle : layout.obstacles) {
    ++(obstacle.ObsType == typeObstacke::Cube ? counts.cubes : counts.directionChangers);
  }
  return counts;
}

std::vector<RecordFlag> FlagRecords(const MapData& layout, const RoadSurvey& road) {
  const std::vector<Placed> placed = PlacedRecords(layout);
  std::vector<RecordFlag> flags;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& record = placed[i];
    const RoadPlace place = road.Locate(record.position);
    const std::string where = fmt::format("{} ({}) at {:.1f} m", record.record, record.kind, place.distance);
    const float beyond = std::abs(place.offset) - 0.5f * road.At(place.distance).width;
    if (beyond > 0.0f) {
      flags.push_back({record.record, fmt::format("{}: {:.1f} beyond the road's edge", where, beyond)});
    } else if (road.HasRoad(place.distance) &&
               std::abs(place.height - kFlightHeight) >= kShipHalfHeight + record.halfHeight) {
      flags.push_back({record.record, fmt::format("{}: {:.1f} above the road, out of the flying ship's reach",
                                                  where, place.height)});
    }
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& other = placed[j];
      if (glm::distance(record.position, other.position) < record.radius + other.radius) {
        flags.push_back({record.record, fmt::format("{}: overlaps {} ({})", where, other.record, other.kind)});
      }
    }
  }
  return flags;
}

}  // namespace velkor
