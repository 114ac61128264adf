/*
 * Scatters pieces of scenery beside a road. The road's points become running lengths along the
 * centre line, which is cut into one equal slot a piece. A piece picks a random spot in its slot,
 * steps sideways from it, takes a height that suits its kind, and is kept only if it clears the
 * whole road as seen from above. The draws come from the one generator passed in, so their number
 * and order shape the layout: one draw more or less changes the pieces after it.
 */
#include "scenery/scenery_placement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "maps/road/track_data.h"
#include "scenery/scenery_random.h"

namespace velkor {
namespace {

using platform::Vector2;
using platform::Vector3;

// Kept free beyond each edge of the road, in units.
constexpr float kRoadMargin = 40.0f;
// Cloud banks' tops stay this far below the road beside them.
constexpr float kCloudHeadroom = 30.0f;
// A cloud bank's height, in sizes (its tallest puff with its bumps).
constexpr float kCloudHeight = 0.6f;
constexpr int kTries = 10;

Vector2 Ground(Vector3 point) { return {point.x, point.z}; }

// The distance across the ground from a point to the road's nearest edge.
float DistanceToRoad(const std::vector<TrackPoint>& road, Vector2 point) {
  // Every segment is checked, not just the one beside the point, as another bend may pass closer.
  // The result is negative for a point on the road itself.
  float nearest = INFINITY;
  for (std::size_t i = 0; i + 1 < road.size(); ++i) {
    const Vector2 a = Ground(road[i].position);
    const Vector2 b = Ground(road[i + 1].position);
    const Vector2 along = b - a;
    // The squared length, so the division below gives a fraction of the segment: from (0, 0) to
    // (10, 0), the point (5, 50) gives 50 / 100 = 0.5. Repeated points give 0 and skip the
    // division.
    const float length = glm::dot(along, along);
    const float t = length > 0.0f ? std::clamp(glm::dot(point - a, along) / length, 0.0f, 1.0f) : 0.0f;
    // The wider end counts for the whole segment, so a tapering road is never taken for narrower
    // than it is.
    const float halfWidth = 0.5f * std::max(road[i].width, road[i + 1].width);
    nearest = std::min(nearest, glm::length(point - (a + along * t)) - halfWidth);
  }
  return nearest;
}

float HeightOf(const SceneryLayout& layout, float roadHeight, float size, float sideways, SceneryRandom& random) {
  switch (layout.kind) {
    case SceneryKind::Islands: return layout.surfaceHeight;
    case SceneryKind::CloudBanks: {
      const float top = std::min(roadHeight - kCloudHeadroom, layout.ceiling);
      // With the road at 100, the surface at 0, no ceiling and size 50, the top is 70 and the room
      // 70 - 30 = 40, so the base lands between 0 and 40. Without room the bank stands on the
      // surface.
      const float room = top - kCloudHeight * size - layout.surfaceHeight;
      return layout.surfaceHeight + random.Value() * std::max(room, 0.0f);
    }
    // The offset grows with the distance, which limits the angle seen from the road: 400 units
    // out, it runs from 200 below to 100 above.
    case SceneryKind::Asteroids: return roadHeight + random.Range(-0.5f, 0.25f) * sideways;
    case SceneryKind::Planets: return roadHeight + random.Range(0.0f, 0.25f) * sideways;
  }
  return roadHeight;
}

}  // namespace

float SceneryReach(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Islands: return 1.4f;
    case SceneryKind::Asteroids: return 1.3f;
    case SceneryKind::Planets: return 2.4f;  // with its ring
    case SceneryKind::CloudBanks: return 1.3f + kCloudBankDrift;
  }
  return 1.0f;
}

std::vector<SceneryPlace> PlaceScenery(const std::vector<TrackPoint>& road, const SceneryLayout& layout,
                                       SceneryRandom& random) {
  std::vector<SceneryPlace> places;
  if (road.size() < 2 || layout.count <= 0) return places;
  std::vector<float> lengths{0.0f};  // along the centre line at each point
  for (std::size_t i = 1; i < road.size(); ++i) {
    lengths.push_back(lengths.back() + glm::distance(road[i - 1].position, road[i].position));
  }
  // A road 1000 long with 10 pieces has slots of 100, and piece 3 falls between 300 and 400.
  const float slot = lengths.back() / static_cast<float>(layout.count);
  for (int piece = 0; piece < layout.count; ++piece) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const float along = slot * (static_cast<float>(piece) + random.Value());
      // The search leaves out the first and last lengths, so `next` runs from 1 to the last index
      // and both road points below exist.
      const auto next = std::upper_bound(lengths.begin() + 1, lengths.end() - 1, along) - lengths.begin();
      const TrackPoint& from = road[static_cast<std::size_t>(next - 1)];
      const TrackPoint& to = road[static_cast<std::size_t>(next)];
      const float span = lengths[static_cast<std::size_t>(next)] - lengths[static_cast<std::size_t>(next - 1)];
      const float t = span > 0.0f ? std::clamp((along - lengths[static_cast<std::size_t>(next - 1)]) / span, 0.0f, 1.0f) : 0.0f;
      const Vector3 centre = glm::mix(from.position, to.position, t);
      const Vector2 step = Ground(to.position) - Ground(from.position);
      // Two points straight above each other have no direction on the ground, and normalizing a
      // zero vector would give NaN.
      const Vector2 forward = glm::length(step) > 0.0f ? glm::normalize(step) : Vector2(0.0f, 1.0f);
      // The side follows the piece's index, so a piece left out does not change the side of the
      // others.
      const Vector2 side = Vector2(forward.y, -forward.x) * (piece % 2 == 0 ? 1.0f : -1.0f);
      const float sideways = random.Range(layout.distance.x, layout.distance.y);
      const float size = random.Range(layout.size.x, layout.size.y);
      const Vector2 ground = Ground(centre) + side * sideways;
      const float height = HeightOf(layout, centre.y, size, sideways, random);
      // An island of size 100 needs 1.4 * 100 + 40 = 180, so a least distance of 300 decides. This
      // is measured from the road's edge but `sideways` from the centre line, so draws within half
      // a road width of the minimum fail.
      const float clearance = std::max(SceneryReach(layout.kind) * size + kRoadMargin, layout.distance.x);
      // A new try draws everything again; after the last one the piece is dropped, so the result
      // can hold fewer than `count` places.
      if (DistanceToRoad(road, ground) < clearance) continue;
      places.push_back({{ground.x, height, ground.y}, size});
      break;
    }
  }
  return places;
}

}  // namespace velkor
