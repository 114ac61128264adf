/*
 * Builds meshes for each scenery kind straight from seeded generators, with no level loaded, and
 * checks their triangle budget, array sizes, normals and extent. A second test checks that the
 * seed alone decides the shape. Sizes are in the mesh's own units, before a placed piece's size
 * scales them.
 */
#include "scenery/scenery_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/enum_names.h"
#include "scenery/scenery_placement.h"
#include "scenery/scenery_random.h"

namespace velkor {
namespace {

TEST(SceneryMeshTest, EveryKindIsACheapWellFormedMeshWithinItsReach) {
  struct Case {
    SceneryKind kind;
    std::size_t maxTriangles;
    bool standsOnTheSurface;  // nothing below it, where the sea or the cloud layer would hide it
  };
  const Case cases[] = {{SceneryKind::Islands, 300, true},
                        {SceneryKind::Asteroids, 150, false},
                        {SceneryKind::Planets, 1200, false},
                        {SceneryKind::CloudBanks, 1200, true}};
  for (const Case& c : cases) {
    // The reach of a cloud bank includes the distance it drifts, so the mesh itself must fit in
    // what is left after taking that off.
    const float reach = SceneryReach(c.kind) - (c.kind == SceneryKind::CloudBanks ? kCloudBankDrift : 0.0f);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(std::string(platform::EnumName(c.kind)) + " seed " + std::to_string(seed));
      SceneryRandom random(seed);
      const platform::MeshData mesh = BuildSceneryMesh(c.kind, random);
      ASSERT_GT(mesh.TriangleCount(), 0u);
      EXPECT_LE(mesh.TriangleCount(), c.maxTriangles);
      // The loop below reads normals by position index, so a shorter array has to stop the test
      // first.
      ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
      ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
      EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                              [&](std::uint32_t index) { return index < mesh.positions.size(); }));
      float lowest = INFINITY;
      float highest = -INFINITY;
      float across = 0.0f;
      for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const platform::Vector3 p = mesh.positions[v];
        ASSERT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-3f) << "vertex " << v;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // Measured from the vertical axis, so the limit holds however the piece is turned about
        // it.
        across = std::max(across, std::hypot(p.x, p.z));
      }
      EXPECT_LE(across, reach + 1e-4f);
      if (c.standsOnTheSurface) {
        EXPECT_GE(lowest, -1e-5f);
        // Rules out a flat sheet, which would pass the check on the lowest point.
        EXPECT_GT(highest, 0.1f);
      }
    }
  }
}

TEST(SceneryMeshTest, TheSameSeedMakesTheSameShapeAndAnotherSeedAnother) {
  for (SceneryKind kind : {SceneryKind::Islands, SceneryKind::Asteroids, SceneryKind::Planets, SceneryKind::CloudBanks}) {
    SCOPED_TRACE(std::string(platform::EnumName(kind)));
    // Each build gets a fresh generator, so earlier draws cannot affect the result and only the
    // seed differs.
    SceneryRandom first(5);
    SceneryRandom again(5);
    SceneryRandom other(6);
    const platform::MeshData mesh = BuildSceneryMesh(kind, first);
    EXPECT_EQ(BuildSceneryMesh(kind, again).positions, mesh.positions);
    EXPECT_NE(BuildSceneryMesh(kind, other).positions, mesh.positions);
  }
}

}  // namespace
}  // namespace velkor
