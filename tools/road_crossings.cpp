#include "road_crossings.h"

#include <cmath>
#include <map>
#include <utility>

#include "maps/road/road_survey.h"

namespace velkor {
namespace {

// The road is looked at every this many units, and bucketed in squares this wide.
constexpr float kSampleStep = 5.0f;
constexpr float kCellSize = 60.0f;
// Stretches nearer than this along the road are the same stretch; meetings are
// reported once per pair of blocks this long.
constexpr float kSameStretch = 300.0f;
constexpr float kBlock = 500.0f;
// Room beside the edges, and the height at which one stretch is a bridge over the other.
constexpr float kMargin = 10.0f;
constexpr float kBridgeHeight = 30.0f;

struct Sample {
  float distance;
  float x, y, z;
  float halfWidth;
};

}  // namespace

std::vector<RoadCrossing> FindCrossings(const RoadSurvey& road) {
  std::vector<Sample> samples;
  std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
  for (float distance = 0.0f; distance <= road.length(); distance += kSampleStep) {
    const RoadFrame frame = road.At(distance);
    const std::pair<int, int> cell{static_cast<int>(std::floor(frame.position.x / kCellSize)),
                                   static_cast<int>(std::floor(frame.position.z / kCellSize))};
    cells[cell].push_back(samples.size());
    samples.push_back({distance, frame.position.x, frame.position.y, frame.position.z, 0.5f * frame.width});
  }
  std::map<std::pair<int, int>, RoadCrossing> closest;
  for (const Sample& a : samples) {
    const int cx = static_cast<int>(std::floor(a.x / kCellSize));
    const int cz = static_cast<int>(std::floor(a.z / kCellSize));
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        const auto found = cells.find({cx + dx, cz + dz});
        if (found == cells.end()) continue;
        for (const std::size_t index : found->second) {
          const Sample& b = samples[index];
          if (b.distance - a.distance < kSameStretch) continue;
          const float apart = std::hypot(b.x - a.x, b.z - a.z);
          const float height = b.y - a.y;
          if (apart >= a.halfWidth + b.halfWidth + kMargin || std::abs(height) >= kBridgeHeight) continue;
          const std::pair<int, int> blocks{static_cast<int>(a.distance / kBlock), static_cast<int>(b.distance / kBlock)};
          const auto known = closest.find(blocks);
          if (known == closest.end() || apart < known->second.apart) {
            closest[blocks] = {a.distance, b.distance, apart, height};
          }
        }
      }
    }
  }
  std::vector<RoadCrossing> crossings;
  for (const auto& [blocks, crossing] : closest) crossings.push_back(crossing);
  return crossings;
}

}  // namespace velkor
