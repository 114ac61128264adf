#include "maps/road/road_survey.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkor {
namespace {

using platform::Vector3;

// The road's turn is measured over stretches of this length.
constexpr float kTurnStep = 5.0f;
// A search without a hint looks at the road every this many units first.
constexpr float kCoarseStep = 10.0f;
// Steps towards the foot of the perpendicular; each one is exact on a straight, and
// they stop once a step is this short.
constexpr int kLocateSteps = 4;
constexpr float kLocateTolerance = 0.01f;

// Without its height, so a point high above a sloping road lies over where it is.
Vector3 Level(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

float HeadingOf(Vector3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

RoadSurvey::RoadSurvey(const TrackData& track) : line_(track.points), gaps_(track.gaps) {
  std::sort(gaps_.begin(), gaps_.end(), [](const TrackGap& a, const TrackGap& b) { return a.distance < b.distance; });
  const int stretches = std::max(1, static_cast<int>(line_.length() / kTurnStep));
  turns_.reserve(static_cast<std::size_t>(stretches));
  float heading = HeadingOf(line_.At(0.0f).forward);
  for (int i = 1; i <= stretches; ++i) {
    const float next = HeadingOf(line_.At(static_cast<float>(i) * kTurnStep).forward);
    turns_.push_back(platform::DeltaAngle(heading, next) / kTurnStep);
    heading = next;
  }
  for (float distance = 0.0f; distance <= length(); distance += kCoarseStep) {
    coarse_.push_back(line_.At(distance).position);
  }
}

RoadPlace RoadSurvey::Locate(Vector3 point, float hint) const {
  float distance = std::clamp(hint, 0.0f, length());
  RoadFrame frame = line_.At(distance);
  for (int step = 0; step < kLocateSteps; ++step) {
    const Vector3 along = Level(frame.forward);
    const float run = glm::dot(along, along);
    if (run <= 0.0f) break;
    const float next = std::clamp(distance + glm::dot(Level(point - frame.position), along) / run, 0.0f, length());
    if (std::abs(next - distance) < kLocateTolerance) break;
    distance = next;
    frame = line_.At(distance);
  }
  const Vector3 away = point - frame.position;
  return {distance, glm::dot(away, frame.right), glm::dot(away, frame.up), frame.width};
}

RoadPlace RoadSurvey::Locate(Vector3 point) const {
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < coarse_.size(); ++i) {
    const float apart = glm::distance(point, coarse_[i]);
    if (apart < best) {
      best = apart;
      nearest = i;
    }
  }
  return Locate(point, static_cast<float>(nearest) * kCoarseStep);
}

bool RoadSurvey::HasRoad(float distance) const {
  return std::none_of(gaps_.begin(), gaps_.end(), [distance](const TrackGap& gap) {
    return distance >= gap.distance && distance < gap.distance + gap.length;
  });
}

const TrackGap* RoadSurvey::NextGap(float distance) const {
  const auto next = std::upper_bound(gaps_.begin(), gaps_.end(), distance,
                                     [](float d, const TrackGap& gap) { return d < gap.distance; });
  return next == gaps_.end() ? nullptr : &*next;
}

float RoadSurvey::Turn(float distance) const {
  const float last = static_cast<float>(turns_.size() - 1);
  return turns_[static_cast<std::size_t>(std::clamp(distance / kTurnStep, 0.0f, last))];
}

float RoadSurvey::SharpestTurn(float from, float to) const {
  float sharpest = 0.0f;
  for (float distance = from; distance <= to; distance += kTurnStep) {
    sharpest = std::max(sharpest, std::abs(Turn(distance)));
  }
  return sharpest;
}

}  // namespace velkor
