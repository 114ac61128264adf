#include "scenery/scenery_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "maps/road/track_data.h"
#include "platform/core/enum_names.h"
#include "platform/core/random.h"
#include "scenery/scenery_random.h"

namespace velkor {
namespace {

using platform::Vector2;
using platform::Vector3;

constexpr float kRoadHeight = 150.0f;
constexpr float kRoadWidth = 40.0f;

// A hairpin at one height: 2,000 units up, round a bend 600 units across and back
// down beside the way up, so a piece placed beside one leg may lie on the other.
std::vector<TrackPoint> Hairpin() {
  // The legs run along x = 0 and x = 600, which leaves 560 between their inner edges at a width of
  // 40.
  std::vector<TrackPoint> road;
  for (float z = 0.0f; z <= 2000.0f; z += 100.0f) road.push_back({{0.0f, kRoadHeight, z}, kRoadWidth});
  // Steps 0 and 12 are left out because the legs already end there; repeating them would make
  // zero-length segments, by which ToTheRoad() would divide. Step 6 is the top of the bend, at x =
  // 300 and z = 2300.
  for (int step = 1; step < 12; ++step) {
    const float angle = 3.14159265f * static_cast<float>(step) / 12.0f;
    road.push_back({{300.0f - 300.0f * std::cos(angle), kRoadHeight, 2000.0f + 300.0f * std::sin(angle)}, kRoadWidth});
  }
  for (float z = 2000.0f; z >= 0.0f; z -= 100.0f) road.push_back({{600.0f, kRoadHeight, z}, kRoadWidth});
  return road;
}

// Across the ground from a point to the nearest edge of the road.
float ToTheRoad(const std::vector<TrackPoint>& road, Vector3 point) {
  float nearest = INFINITY;
  const Vector2 at(point.x, point.z);
  for (std::size_t i = 0; i + 1 < road.size(); ++i) {
    const Vector2 a(road[i].position.x, road[i].position.z);
    const Vector2 b(road[i + 1].position.x, road[i + 1].position.z);
    const float t = std::clamp(glm::dot(at - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    // Half the constant width is enough here, as the hairpin is equally wide throughout.
    nearest = std::min(nearest, glm::distance(at, a + (b - a) * t) - 0.5f * kRoadWidth);
  }
  return nearest;
}

TEST(SceneryPlacementTest, PiecesKeepClearOfEveryStretchOfTheRoadOnBothSides) {
  const std::vector<TrackPoint> road = Hairpin();
  for (SceneryKind kind : {SceneryKind::Islands, SceneryKind::Asteroids, SceneryKind::Planets, SceneryKind::CloudBanks}) {
    SCOPED_TRACE(std::string(platform::EnumName(kind)));
    SceneryRandom random(3);
    const SceneryLayout layout{kind, 200, {100.0f, 900.0f}, {20.0f, 80.0f}, 10.0f};
    const std::vector<SceneryPlace> places = PlaceScenery(road, layout, random);
    // Fewer pieces than the 200 asked for are accepted, but too few would make the checks below
    // weak.
    EXPECT_GT(places.size(), 100u);
    int outside = 0;  // beyond the outer legs, rather than between them
    for (const SceneryPlace& place : places) {
      // The larger of two limits applies: the layout's minimum of 100, or the piece's own extent.
      // With a reach of 1.5, a size of 80 would need 120, while a size of 20 would need only the
      // 100.
      EXPECT_GE(ToTheRoad(road, place.position), std::max(SceneryReach(kind) * place.size, layout.distance.x))
          << place.position.x << " " << place.position.z;
      EXPECT_GE(place.size, 20.0f);
      EXPECT_LE(place.size, 80.0f);
      outside += place.position.x < 0.0f || place.position.x > 600.0f ? 1 : 0;
    }
    EXPECT_GT(outside, 30);
  }
}

TEST(SceneryPlacementTest, IslandsStandOnTheSeaAndCloudBanksStayWellBelowTheRoad) {
  const std::vector<TrackPoint> road = Hairpin();
  SceneryRandom random(4);
  for (const SceneryPlace& island :
       PlaceScenery(road, {SceneryKind::Islands, 40, {200.0f, 900.0f}, {20.0f, 80.0f}, 10.0f}, random)) {
    // The last number of the layout is the surface height, and islands take it exactly.
    EXPECT_EQ(island.position.y, 10.0f);
  }
  float lowest = INFINITY;
  float highest = -INFINITY;
  for (const SceneryPlace& bank :
       PlaceScenery(road, {SceneryKind::CloudBanks, 40, {200.0f, 900.0f}, {20.0f, 80.0f}, 10.0f}, random)) {
    lowest = std::min(lowest, bank.position.y);
    // Counts 0.6 of the size as the bank's height above its position, so a size of 80 adds 48. The
    // top, not the position, has to stay 30 below the road, at 120 or lower.
    highest = std::max(highest, bank.position.y + 0.6f * bank.size);
  }
  EXPECT_GE(lowest, 10.0f);
  EXPECT_LE(highest, kRoadHeight - 30.0f);
  EXPECT_GT(highest - lowest, 20.0f);  // spread over the room between, not in one layer
}

// A ceiling below the road keeps every bank's top at or under it, still spread over
// the room between the layer and the ceiling: a layer at -250 with a ceiling at -60
// keeps the banks well below a ship's death height of -20.
TEST(SceneryPlacementTest, CloudBanksStayUnderTheirCeiling) {
  const std::vector<TrackPoint> road = Hairpin();
  SceneryRandom random(4);
  SceneryLayout layout{SceneryKind::CloudBanks, 40, {200.0f, 900.0f}, {20.0f, 80.0f}, -250.0f};
  layout.ceiling = -60.0f;
  float lowest = INFINITY;
  float highest = -INFINITY;
  for (const SceneryPlace& bank : PlaceScenery(road, layout, random)) {
    lowest = std::min(lowest, bank.position.y);
    highest = std::max(highest, bank.position.y + 0.6f * bank.size);
  }
  EXPECT_GE(lowest, -250.0f);
  EXPECT_LE(highest, -60.0f);
  EXPECT_GT(highest - lowest, 60.0f);
}

TEST(SceneryPlacementTest, TheSameSeedPlacesTheSameAndTheGamesRandomIsLeftAlone) {
  const std::vector<TrackPoint> road = Hairpin();
  const SceneryLayout layout{SceneryKind::Asteroids, 50, {150.0f, 800.0f}, {5.0f, 30.0f}, 0.0f};
  platform::Random::InitState(9);
  // Notes the value the game's generator gives first after this seed, then seeds it again. Any
  // draw from it by the placing or mesh building below would shift the sequence and change the
  // value read afterwards.
  const float next = platform::Random::Value();
  platform::Random::InitState(9);
  SceneryRandom first(8);
  SceneryRandom again(8);
  SceneryRandom other(9);
  const auto places = PlaceScenery(road, layout, first);
  const auto samePlaces = PlaceScenery(road, layout, again);
  const auto otherPlaces = PlaceScenery(road, layout, other);
  // The mesh is built only for its possible effect on the game's generator; its result is not
  // needed.
  BuildSceneryMesh(SceneryKind::Asteroids, first);
  EXPECT_EQ(platform::Random::Value(), next);
  ASSERT_EQ(samePlaces.size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(samePlaces[i].position, places[i].position);
    EXPECT_EQ(samePlaces[i].size, places[i].size);
  }
  // Calling front() on an empty list is undefined, so this must hold before the comparison.
  ASSERT_FALSE(otherPlaces.empty());
  EXPECT_NE(otherPlaces.front().position, places.front().position);
}

}  // namespace
}  // namespace velkor
