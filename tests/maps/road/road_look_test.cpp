#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

#include "maps/road/centre_line.h"
#include "maps/road/finish_arch.h"
#include "maps/road/road_markings.h"
#include "maps/road/road_mesh.h"
#include "maps/road/road_texture.h"

namespace velkor::testing {
namespace {

using platform::MeshData;
using platform::Vector3;

// A straight road 40 wide along z at height 60, 1,000 units long.
CentreLine Straight() { return CentreLine({{.position = {0, 60, 0}, .width = 40}, {.position = {0, 60, 1000}, .width = 40}}); }

struct Extent {
  Vector3 low{std::numeric_limits<float>::max()};
  Vector3 high{std::numeric_limits<float>::lowest()};
};

Extent ExtentOf(const MeshData& mesh) {
  Extent extent;
  for (const Vector3& p : mesh.positions) {
    extent.low = glm::min(extent.low, p);
    extent.high = glm::max(extent.high, p);
  }
  return extent;
}

TEST(RoadLookTest, DrawnPiecesSurroundTheSurfaceWithoutTouchingItsFlightSpace) {
  const std::vector<TrackGap> gaps{{.distance = 400, .length = 50}};
  const RoadMeshes road = BuildRoadMeshes(Straight(), gaps);
  for (const MeshData* mesh : {road.platforms.get(), road.rails.get(), road.body.get()}) {
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  }
  const float halfWidth = 20.0f + kRoadRailWidth;
  // The platforms: a rounded pad behind the start and beyond the end, as wide as
  // the road, the surface's height.
  const Extent platforms = ExtentOf(*road.platforms);
  EXPECT_NEAR(platforms.low.z, -(kRoadPlatformLength + 20.0f), 0.01f);
  EXPECT_NEAR(platforms.high.z, 1000.0f + kRoadPlatformLength + 20.0f, 0.01f);
  EXPECT_NEAR(platforms.low.y, 60.0f, 1e-3f);
  EXPECT_NEAR(platforms.high.y, 60.0f, 1e-3f);
  // The rails stand just outside the surface and never higher than the rim.
  const Extent rails = ExtentOf(*road.rails);
  EXPECT_NEAR(rails.low.x, -halfWidth, 1e-3f);
  EXPECT_NEAR(rails.high.x, halfWidth, 1e-3f);
  EXPECT_NEAR(rails.high.y, 60.0f + kRoadEdgeHeight, 1e-3f);
  // The body hangs below the surface, so the ship's hover rays (9 units above) and
  // anything above the surface stay clear of it.
  const Extent body = ExtentOf(*road.body);
  EXPECT_NEAR(body.high.y, 60.0f, 1e-3f);
  EXPECT_NEAR(body.low.y, 60.0f - kRoadThickness, 1e-3f);
  // Inside the gap there is no body: nothing between the two end faces.
  for (const Vector3& p : road.body->positions) {
    EXPECT_FALSE(p.z > 400.5f && p.z < 449.5f) << p.z;
  }
}

// 600 units straight, a quarter circle of radius 250 to `side`, 400 units straight,
// with points evenly spaced so the smooth curve through them does not overshoot.
std::vector<TrackPoint> Turn(float side) {
  constexpr float kStep = 43.6f;  // a tenth of the quarter circle
  std::vector<TrackPoint> points;
  for (float z = 0.0f; z < 600.0f; z += kStep) points.push_back({.position = {0, 0, z}});
  for (int degrees = 0; degrees <= 90; degrees += 9) {
    const float angle = glm::radians(static_cast<float>(degrees));
    points.push_back({.position = {side * 250.0f * (1.0f - std::cos(angle)), 0, 600.0f + 250.0f * std::sin(angle)}});
  }
  for (float x = 250.0f + kStep; x < 650.0f; x += kStep) points.push_back({.position = {side * x, 0, 850}});
  return points;
}

TEST(RoadLookTest, BendsAreFoundWhereTheRoadStartsTurningAndToWhichSide) {
  struct Case {
    const char* name;
    std::vector<TrackPoint> points;
    std::vector<float> sides;  // of the bends found, in order
  };
  const Case cases[] = {
      {"straight", {{.position = {0, 0, 0}}, {.position = {0, 0, 2000}}}, {}},
      {"gentle", {{.position = {0, 0, 0}}, {.position = {0, 0, 1000}}, {.position = {300, 0, 3000}}}, {}},
      {"right", Turn(1.0f), {1.0f}},
      {"left", Turn(-1.0f), {-1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Bend> bends = FindBends(CentreLine(c.points));
    ASSERT_EQ(bends.size(), c.sides.size());
    for (std::size_t i = 0; i < bends.size(); ++i) EXPECT_EQ(bends[i].side, c.sides[i]);
  }
}

TEST(RoadLookTest, MarkingsPaintTheStartTheFinishAndBothLipsOfAGap) {
  TrackData track;
  track.startingPosition.distance = 40.0f;
  track.finish.distance = 900.0f;
  track.gaps = {{.distance = 400, .length = 50}};
  const MeshData markings = BuildRoadMarkings(Straight(), track, {0, 1, 1});
  ASSERT_EQ(markings.colors.size(), markings.positions.size());
  const auto paintedNear = [&](float z, float reach) {
    return std::count_if(markings.positions.begin(), markings.positions.end(),
                         [&](const Vector3& p) { return std::abs(p.z - z) < reach; });
  };
  EXPECT_GT(paintedNear(41.0f, 4.0f), 0);   // the starting band
  EXPECT_GT(paintedNear(902.0f, 6.0f), 0);  // the finish band
  EXPECT_GT(paintedNear(398.0f, 3.0f), 0);  // the lip where the road breaks off
  EXPECT_GT(paintedNear(452.0f, 3.0f), 0);  // and where it resumes
  EXPECT_EQ(paintedNear(425.0f, 20.0f), 0);  // nothing over the gap
  // The lips rise above the surface; nothing rises higher.
  EXPECT_NEAR(ExtentOf(markings).high.y, 60.8f, 1e-3f);
}

TEST(RoadLookTest, TheTexturePaintsLaneStripesAndEdgeLinesThatGlow) {
  const platform::Image2D image = BuildRoadTexture({.width = 36.0f});
  ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
  // Glow (alpha) at a point `across` units from the left edge, `along` units in.
  const auto glow = [&](float across, float along) {
    const int x = static_cast<int>(across / 36.0f * image.width);
    const int y = static_cast<int>(along / kRoadTextureLength * image.height);
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
  };
  struct Case {
    const char* what;
    float across;
    float along;
    bool glows;
  };
  // 36 units make three lanes of 12.
  const Case cases[] = {{"edge line", 0.7f, 3.0f, true},   {"edge line, right", 35.3f, 20.0f, true},
                        {"first stripe", 12.0f, 3.0f, true}, {"second stripe", 24.0f, 6.0f, true},
                        {"stripe's gap", 12.0f, 18.0f, false}, {"mid-lane", 6.0f, 3.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(glow(c.across, c.along) > 200, c.glows);
  }
}

// The finish banner: square chequers (2 rows over 1.6 give 0.8 squares, so 36 across
// 28.8), light and dark by turns, a face towards each side, every triangle wound
// clockwise seen from the side its normal faces (the renderer culls the others).
TEST(RoadLookTest, TheFinishBannerIsSquareChequersFacingBothWays) {
  const Vector3 light(1.0f);
  const Vector3 dark(0.0f);
  const MeshData banner = BuildChequerBanner(28.8f, 1.6f, 2, light, dark);
  ASSERT_EQ(banner.TriangleCount(), 36u * 2u * 2u * 2u);
  const Extent extent = ExtentOf(banner);
  EXPECT_NEAR(extent.high.x - extent.low.x, 28.8f, 1e-4f);
  EXPECT_NEAR(extent.high.y - extent.low.y, 1.6f, 1e-4f);
  int towardsStart = 0;
  int lightCells = 0;
  for (std::size_t i = 0; i < banner.indices.size(); i += 3) {
    const Vector3 a = banner.positions[banner.indices[i]];
    const Vector3 b = banner.positions[banner.indices[i + 1]];
    const Vector3 c = banner.positions[banner.indices[i + 2]];
    const Vector3 normal = banner.normals[banner.indices[i]];
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "triangle " << i / 3;
    towardsStart += normal.z < 0.0f ? 1 : 0;
    lightCells += banner.colors[banner.indices[i]] == light ? 1 : 0;
  }
  EXPECT_EQ(towardsStart, 36 * 2 * 2);
  EXPECT_EQ(lightCells, 36 * 2 * 2);
  // One cell is a square: its first quad's corners.
  EXPECT_NEAR(glm::distance(banner.positions[0], banner.positions[1]), 0.8f, 1e-4f);
  EXPECT_NEAR(glm::distance(banner.positions[1], banner.positions[2]), 0.8f, 1e-4f);
}

}  // namespace
}  // namespace velkor::testing
