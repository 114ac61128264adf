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

// An arc bows a run along a parabola, most in its middle and not at its ends; with a
// height step the run is any parabola, such as the path of a jump. A single copy has
// no middle and stays where the run starts.
TEST(LayoutRecipeTest, ArcsBowTheRunAlongAParabola) {
  LayoutRecipe recipe;
  recipe.items.push_back({.kind = typeItem::Coins, .distance = 100, .count = 5, .spacing = 10, .heightStep = -1,
                          .arcOffset = 4, .arcHeight = 2});
  recipe.items.push_back({.kind = typeItem::Coins, .distance = 300, .offset = 1, .arcOffset = 4, .arcHeight = 2});
  const MapData layout = GenerateLayout(recipe, StraightRoad(), "recipe.json");
  ASSERT_EQ(layout.items.size(), 6u);
  const Vector3 expected[] = {{0, 59, 100}, {3, 59.5f, 110}, {4, 59, 120}, {3, 57.5f, 130}, {0, 55, 140}, {1, 59, 300}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(glm::distance(layout.items[i].ItemPosition, expected[i]), 0.0f, 1e-3f) << i;
  }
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
