#include "layout_recipe.h"

#include <gtest/gtest.h>

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/scene/data_error.h"

namespace velkor::testing {
namespace {

using platform::Vector3;

// The straight test road: y 50, along +z, 1000 long, 20 wide.
CentreLine StraightRoad() {
  return CentreLine(LoadTrackData(VELKOR_TEST_DATA_DIR "/physics/content/tracks/Straight.json").points);
}

// A run of copies steps along the road by `spacing` and across it by `offsetStep`,
// at `height` above the surface, facing along the road.
TEST(LayoutRecipeTest, RunsOfCopiesFollowTheRoadByDistanceAndOffset) {
  LayoutRecipe recipe;
  recipe.level = 3;
  recipe.items.push_back({.kind = typeItem::SpeedUp, .distance = 100, .offset = 2, .count = 3, .spacing = 5,
                          .offsetStep = -1, .scale = {2, 2, 2}});
  recipe.obstacles.push_back({.kind = typeObstacke::Cube, .distance = 500, .height = 1});
  const MapData layout = GenerateLayout(recipe, StraightRoad(), "recipe.json");
  EXPECT_EQ(layout.level, 3);
  ASSERT_EQ(layout.items.size(), 3u);
  const Vector3 expected[] = {{2, 59, 100}, {1, 59, 105}, {0, 59, 110}};
  for (std::size_t i = 0; i < 3; ++i) {
    const ItemInfo& item = layout.items[i];
    EXPECT_EQ(item.ItemType, typeItem::SpeedUp);
    EXPECT_NEAR(glm::distance(item.ItemPosition, expected[i]), 0.0f, 1e-3f) << i;
    EXPECT_NEAR(glm::length(item.ItemRotation), 0.0f, 1e-3f);
    EXPECT_EQ(item.ItemScale, (Vector3{2, 2, 2}));
  }
  ASSERT_EQ(layout.obstacles.size(), 1u);
  EXPECT_NEAR(glm::distance(layout.obstacles[0].ObsPosition, Vector3(0, 51, 500)), 0.0f, 1e-3f);
}

TEST(LayoutRecipeTest, CopiesBeyondTheRoadsEndsAreRefused) {
  LayoutRecipe recipe;
  recipe.obstacles.push_back({.kind = typeObstacke::Cube, .distance = 990, .count = 2, .spacing = 10});
  recipe.obstacles.push_back({.kind = typeObstacke::Cube, .distance = 990, .count = 3, .spacing = 10});
  try {
    GenerateLayout(recipe, StraightRoad(), "recipe.json");
    ADD_FAILURE() << "generated";
  } catch (const platform::DataError& error) {
    EXPECT_STREQ(error.what(), "recipe.json: /obstacles/1/distance: expected every copy within the road's length of 1000.0");
  }
}

}  // namespace
}  // namespace velkor::testing
