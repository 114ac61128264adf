#include "maps/road/road_survey.h"

#include <gtest/gtest.h>

#include <cmath>

#include "maps/road/track_data.h"

namespace velkor::testing {
namespace {

using platform::Vector3;

constexpr float kRadius = 200.0f;

// 300 straight along +z, then a right-hand quarter circle of radius 200 banked 10°,
// then 300 straight along +x; a gap of 50 on the first straight and one of 20 on the
// last.
TrackData BendTrack() {
  TrackData track;
  for (float z = 0.0f; z < 300.0f; z += 100.0f) track.points.push_back({{0.0f, 50.0f, z}, 20.0f, 0.0f});
  for (int step = 0; step <= 9; ++step) {
    const float angle = glm::radians(10.0f * static_cast<float>(step));
    const float bank = step == 0 || step == 9 ? 0.0f : 10.0f;
    track.points.push_back(
        {{kRadius - kRadius * std::cos(angle), 50.0f, 300.0f + kRadius * std::sin(angle)}, 20.0f, bank});
  }
  for (float x = 300.0f; x <= 500.0f; x += 100.0f) track.points.push_back({{x, 50.0f, 500.0f}, 20.0f, 0.0f});
  track.gaps = {{.distance = 750.0f, .length = 20.0f}, {.distance = 100.0f, .length = 50.0f}};
  return track;
}

// A point made at a distance, offset and height is found there again, from a hint
// near it or by a search of the whole road, on straights and on the banked bend.
TEST(RoadSurveyTest, LocateFindsWherePointsWerePlaced) {
  const RoadSurvey road(BendTrack());
  const RoadPlace places[] = {{50, 0, 9}, {250, -6, 0}, {450, 5, 9}, {520, -8, 3}, {700, 2, 12}, {790, 0, 0}};
  for (const RoadPlace& place : places) {
    SCOPED_TRACE(place.distance);
    const Vector3 point = road.At(place.distance).At(place.offset, place.height);
    for (const RoadPlace& found : {road.Locate(point, place.distance - 15.0f), road.Locate(point)}) {
      EXPECT_NEAR(found.distance, place.distance, 0.2f);
      EXPECT_NEAR(found.offset, place.offset, 0.05f);
      EXPECT_NEAR(found.height, place.height, 0.05f);
    }
  }
}

TEST(RoadSurveyTest, GapsHaveNoRoadAndAreFoundInOrder) {
  const RoadSurvey road(BendTrack());
  EXPECT_TRUE(road.HasRoad(99.0f));
  EXPECT_FALSE(road.HasRoad(100.0f));
  EXPECT_FALSE(road.HasRoad(149.0f));
  EXPECT_TRUE(road.HasRoad(150.0f));
  EXPECT_FALSE(road.HasRoad(760.0f));
  ASSERT_NE(road.NextGap(0.0f), nullptr);
  EXPECT_EQ(road.NextGap(0.0f)->distance, 100.0f);
  EXPECT_EQ(road.NextGap(100.0f)->distance, 750.0f);
  EXPECT_EQ(road.NextGap(750.0f), nullptr);
}

// The bend turns its heading by 90° over a quarter circle: 1/radius radians per unit
// of distance, to the right; the straights do not turn.
TEST(RoadSurveyTest, TurnIsTheBendsCurvature) {
  const RoadSurvey road(BendTrack());
  const float curvature = glm::degrees(1.0f / kRadius);
  EXPECT_NEAR(road.Turn(450.0f), curvature, 0.02f * curvature);
  EXPECT_NEAR(road.Turn(150.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(road.Turn(road.length() - 50.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(road.SharpestTurn(0.0f, 150.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(road.SharpestTurn(350.0f, 550.0f), curvature, 0.05f * curvature);
  EXPECT_NEAR(HeadingOf(road.At(0.0f).forward), 0.0f, 0.1f);
  EXPECT_NEAR(HeadingOf(road.At(road.length()).forward), 90.0f, 0.1f);
}

}  // namespace
}  // namespace velkor::testing
