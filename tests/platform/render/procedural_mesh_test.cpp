/*
 * Builds meshes from recipes with BuildMesh and checks the geometry alone, so it needs no window.
 * One test takes a box, sphere, cylinder, torus and extrusion and compares index ranges, normal
 * lengths and bounding boxes with the recipe. Another walks the triangles of the same shapes and
 * checks their winding against the stored normals. The last covers an outline too short to enclose
 * an area.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/procedural_mesh.h"

namespace velkor::testing {
namespace {

using platform::MeshRecipe;
using platform::MeshShape;
using platform::Vector3;

// The name is only a label: SCOPED_TRACE adds it to a failure's message, since all shapes run
// through one loop.
struct MeshCase {
  const char* name;
  MeshRecipe recipe;
  Vector3 extent;  // expected size of the bounding box
};

TEST(ProceduralMeshTest, ShapesAreWellFormedAndSizedAsTheRecipeSays) {
  // The extents follow from the recipes: the torus reaches 2.0 + 0.5 from its axis, so it is 5
  // across and 1 tall. The extrusion takes only its depth, 3, from size; its outline spans 2 by 2,
  // whatever size.x and size.y say.
  const MeshCase cases[] = {
      {"box", {.shape = MeshShape::Box, .size = {2.0f, 4.0f, 6.0f}, .profile = {}}, {2.0f, 4.0f, 6.0f}},
      {"sphere", {.shape = MeshShape::Sphere, .radius = 1.5f, .segments = 16, .profile = {}}, {3.0f, 3.0f, 3.0f}},
      {"cylinder",
       {.shape = MeshShape::Cylinder, .size = {1.0f, 5.0f, 1.0f}, .radius = 1.0f, .segments = 16, .profile = {}},
       {2.0f, 5.0f, 2.0f}},
      {"torus",
       {.shape = MeshShape::Torus, .radius = 2.0f, .tubeRadius = 0.5f, .segments = 32, .profile = {}},
       {5.0f, 1.0f, 5.0f}},
      {"extrusion",
       {.shape = MeshShape::Extrusion,
        .size = {1.0f, 1.0f, 3.0f},
        .profile = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 2.0f}}},
       {2.0f, 2.0f, 3.0f}},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::MeshData mesh = platform::BuildMesh(c.recipe);
    // Must come first: on an empty mesh the index and normal loops below would run zero times and
    // check nothing.
    ASSERT_GT(mesh.TriangleCount(), 0u);
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (const Vector3& normal : mesh.normals) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    // Starts inside out, far beyond any shape here, so the first position replaces both corners.
    Vector3 low(1e9f);
    Vector3 high(-1e9f);
    for (const Vector3& position : mesh.positions) {
      low = glm::min(low, position);
      high = glm::max(high, position);
    }
    const Vector3 extent = high - low;
    // Round shapes are polygons inscribed in their circle, so they come out a little
    // smaller across.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], c.extent[axis], 0.05f * c.extent[axis]);
  }
}

// The renderer culls back faces, so every triangle must be wound clockwise seen
// from the side its normals face: in the left-handed frame its edges' cross
// product points along them. Closed shapes face away from their centre.
TEST(ProceduralMeshTest, EveryTriangleFacesOutwardsTheWayItsNormalsPoint) {
  const std::vector<platform::Vector2> outline = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 2.0f}};
  // The same triangle walked backwards. An extrusion has to face outwards whichever way round its
  // outline is listed.
  const std::vector<platform::Vector2> clockwise(outline.rbegin(), outline.rend());
  const std::pair<const char*, MeshRecipe> cases[] = {
      {"box", {.shape = MeshShape::Box, .size = {2.0f, 4.0f, 6.0f}, .profile = {}}},
      {"sphere", {.shape = MeshShape::Sphere, .radius = 1.5f, .segments = 16, .profile = {}}},
      {"cylinder",
       {.shape = MeshShape::Cylinder, .size = {1.0f, 5.0f, 1.0f}, .radius = 1.0f, .segments = 16, .profile = {}}},
      {"torus", {.shape = MeshShape::Torus, .radius = 2.0f, .tubeRadius = 0.5f, .segments = 32, .profile = {}}},
      {"counter-clockwise outline", {.shape = MeshShape::Extrusion, .size = {1.0f, 1.0f, 3.0f}, .profile = outline}},
      {"clockwise outline", {.shape = MeshShape::Extrusion, .size = {1.0f, 1.0f, 3.0f}, .profile = clockwise}},
  };
  for (const auto& [name, recipe] : cases) {
    SCOPED_TRACE(name);
    const platform::MeshData mesh = platform::BuildMesh(recipe);
    Vector3 centre(0.0f);
    // The average of the vertices, which serves as the inside point for the outward check below.
    for (const Vector3& position : mesh.positions) centre += position / static_cast<float>(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.positions[mesh.indices[i]];
      const Vector3 b = mesh.positions[mesh.indices[i + 1]];
      const Vector3 c = mesh.positions[mesh.indices[i + 2]];
      const Vector3 facing = glm::cross(b - a, c - a);
      if (glm::length(facing) < 1e-6f) continue;  // a pole's degenerate triangle
      // The sum is not normalised because only the sign of its dot product with the facing is
      // tested.
      const Vector3 normal = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                             mesh.normals[mesh.indices[i + 2]];
      ASSERT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << i / 3;
      // The torus's tube turns its inner side towards the centre.
      if (recipe.shape != MeshShape::Torus) ASSERT_GT(glm::dot(facing, a + b + c - 3.0f * centre), 0.0f);
    }
  }
}

TEST(ProceduralMeshTest, AnOutlineOfFewerThanThreeCornersMakesNoMesh) {
  // Two corners give a line without area; the expected result is a mesh of zero triangles, not an
  // exception.
  const MeshRecipe line{.shape = MeshShape::Extrusion, .profile = {{0.0f, 0.0f}, {1.0f, 0.0f}}};
  EXPECT_EQ(platform::BuildMesh(line).TriangleCount(), 0u);
}

}  // namespace
}  // namespace velkor::testing
