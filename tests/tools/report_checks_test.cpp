#include <gtest/gtest.h>

#include "layout_survey.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_data.h"
#include "road_crossings.h"

namespace velkor::testing {
namespace {

using platform::Vector3;

// The straight test road: y 50, along +z, 1000 long, 20 wide, a gap from 400 to 450.
RoadSurvey StraightRoad() { return RoadSurvey(LoadTrackData(VELKOR_TEST_DATA_DIR "/physics/content/tracks/Straight.json")); }

// What floats off the road is flagged: beyond its edge, or over it out of the flying
// ship's reach (but not over a gap, where the ship falls), and so is every pair of
// overlapping volumes, scale included.
TEST(ReportChecksTest, RecordsThatFloatOffTheRoadOrOverlapAreFlagged) {
  MapData layout;
  layout.items = {{typeItem::Coins, {0, 59, 100}, {}, Vector3(1)},   // on the ship's path
                  {typeItem::Coins, {12, 59, 200}, {}, Vector3(1)},  // 2 beyond the edge
                  {typeItem::Coins, {0, 64, 300}, {}, Vector3(1)},   // 14 above the road
                  {typeItem::Coins, {0, 40, 420}, {}, Vector3(1)},   // low over the gap
                  {typeItem::SpeedUp, {2, 59, 500}, {}, Vector3(1)},
                  {typeItem::Coins, {0, 59, 605}, {}, Vector3(1)}};
  layout.obstacles = {{typeObstacke::Cube, {0, 61, 500}, {}, Vector3(1)},
                      {typeObstacke::changDirControl, {0, 59, 600}, {}, Vector3(2)}};
  const std::vector<RecordFlag> flags = FlagRecords(layout, StraightRoad());
  ASSERT_EQ(flags.size(), 4u);
  EXPECT_EQ(flags[0].record, "/items/1");
  EXPECT_EQ(flags[0].reason, "/items/1 (Coins) at 200.0 m: 2.0 beyond the road's edge");
  EXPECT_EQ(flags[1].reason, "/items/2 (Coins) at 300.0 m: 14.0 above the road, out of the flying ship's reach");
  EXPECT_EQ(flags[2].reason, "/items/4 (SpeedUp) at 500.0 m: overlaps /obstacles/0 (Cube)");
  EXPECT_EQ(flags[3].reason, "/items/5 (Coins) at 605.0 m: overlaps /obstacles/1 (changDirControl)");

  const LayoutCounts counts = CountKinds(layout);
  EXPECT_EQ(counts.coins, 5);
  EXPECT_EQ(counts.speedUps, 1);
  EXPECT_EQ(counts.cubes, 1);
  EXPECT_EQ(counts.directionChangers, 1);
}

// A road that loops back across itself at nearly the same height meets itself once;
// raised by a bridge's height it does not, and a straight never does.
TEST(ReportChecksTest, RoadsThatMeetThemselvesWithoutABridgeAreFound) {
  const auto loop = [](float raise) {
    TrackData track;
    track.points = {{{0, 50, 0}},           {{0, 50, 500}},           {{300, 50, 800}},
                    {{500, 55 + raise, 500}}, {{-300, 52 + raise, 300}}, {{-600, 50 + raise, 0}}};
    return RoadSurvey(track);
  };
  const std::vector<RoadCrossing> crossings = FindCrossings(loop(0.0f));
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_LT(crossings[0].distance, 500.0f);
  EXPECT_GT(crossings[0].laterDistance, 1500.0f);
  EXPECT_LT(crossings[0].apart, 5.0f);
  EXPECT_LT(std::abs(crossings[0].height), 5.0f);
  EXPECT_TRUE(FindCrossings(loop(40.0f)).empty());
  EXPECT_TRUE(FindCrossings(StraightRoad()).empty());
}

}  // namespace
}  // namespace velkor::testing
