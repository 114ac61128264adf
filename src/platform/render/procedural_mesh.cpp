/*
 * Builds triangle meshes on the CPU from a few numbers or an outline. BuildMesh picks the builder
 * for a recipe's shape, and the builders append positions, normals and indices to a fresh MeshData
 * through the quad, grid and disc helpers. Texture coordinates and vertex colours are left empty.
 * The winding is a shared rule: for a triangle p-q-r, (q − p) × (r − p) points out of the solid,
 * which the renderer's back-face culling relies on.
 */
#include "platform/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/scene/field_reader.h"

namespace velkor::platform {
namespace {

// A full turn in radians. The loops below go to i <= segments, so the last vertex repeats the
// first one's place and the indices need no wrapping round.
constexpr float kTau = 6.28318530718f;

// Adds a flat quad a-b-c-d with one normal.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  // Taken before the corners are added, as the indices count from it: a second quad in a mesh
  // starts at 4 and gives 4, 5, 6 and 4, 6, 7. The corners are not shared with neighbouring quads,
  // which keeps the edges between faces sharp.
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (Vector3 corner : {a, b, c, d}) {
    mesh.positions.push_back(corner);
    mesh.normals.push_back(normal);
  }
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Triangles of a (rows + 1) × (columns + 1) vertex grid laid out row by row.
void AddGridIndices(MeshData& mesh, std::uint32_t first, int rows, int columns) {
  // Vertices from one row to the next. With 3 columns the stride is 4, so from first = 0 the cell
  // at row 1, column 2 has a = 6 and b = 10, giving triangles 6, 10, 7 and 7, 10, 11.
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride +
                              static_cast<std::uint32_t>(column);
      const std::uint32_t b = a + stride;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

// A flat disc of the given radius at height y, facing `normalY` (±1).
void AddDisc(MeshData& mesh, float radius, float y, float normalY, int segments) {
  // The centre comes first and the rim follows it, so rim vertex i is at centre + 1 + i.
  const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.emplace_back(0.0f, y, 0.0f);
  mesh.normals.emplace_back(0.0f, normalY, 0.0f);
  for (int i = 0; i <= segments; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    mesh.positions.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    mesh.normals.emplace_back(0.0f, normalY, 0.0f);
  }
  for (int i = 0; i < segments; ++i) {
    const auto at = centre + 1 + static_cast<std::uint32_t>(i);
    // The rim runs from +x towards +z, so the upward disc takes its rim corners in reverse to face
    // +y and the downward one takes them as they come.
    if (normalY > 0.0f) {
      mesh.indices.insert(mesh.indices.end(), {centre, at + 1, at});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, at, at + 1});
    }
  }
}

}  // namespace

MeshData BuildBox(Vector3 size) {
  // Half extents: a size of 1 puts the corners at ±0.5. Sizes are meant to be positive, since a
  // negative one moves the corners across but leaves the normals as they are.
  const Vector3 h = size * 0.5f;
  MeshData mesh;
  AddQuad(mesh, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, Vectors::Forward);
  AddQuad(mesh, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, -Vectors::Forward);
  AddQuad(mesh, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, Vectors::Right);
  AddQuad(mesh, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, -Vectors::Right);
  AddQuad(mesh, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, Vectors::Up);
  AddQuad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, -Vectors::Up);
  return mesh;
}

MeshData BuildSphere(float radius, int segments) {
  // Half as many rings as segments keeps the cells roughly square, as the polar angle covers only
  // half a turn: 24 segments give 12 rings and 13 × 25 = 325 vertices.
  const int rings = std::max(segments / 2, 2);
  segments = std::max(segments, 3);
  MeshData mesh;
  // Rings from the bottom pole up, so the grid's triangles face outwards.
  for (int ring = 0; ring <= rings; ++ring) {
    // Runs from π at the bottom pole to 0 at the top. All vertices of a pole ring share one place,
    // so half the triangles next to it have no area.
    const float polar = 0.5f * kTau * static_cast<float>(rings - ring) / static_cast<float>(rings);
    for (int i = 0; i <= segments; ++i) {
      const float azimuth = kTau * static_cast<float>(i) / static_cast<float>(segments);
      const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                           std::sin(polar) * std::sin(azimuth));
      mesh.positions.push_back(normal * radius);
      mesh.normals.push_back(normal);
    }
  }
  AddGridIndices(mesh, 0, rings, segments);
  return mesh;
}

MeshData BuildCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  // The lower ring goes in before the upper one; swapped, the side would face inwards.
  for (float y : {-0.5f * height, 0.5f * height}) {
    for (int i = 0; i <= segments; ++i) {
      const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
      const Vector3 normal(std::cos(angle), 0.0f, std::sin(angle));
      mesh.positions.emplace_back(normal.x * radius, y, normal.z * radius);
      mesh.normals.push_back(normal);
    }
  }
  AddGridIndices(mesh, 0, 1, segments);
  // The caps bring their own rim vertices because their normals point along y while those of the
  // side point outwards.
  AddDisc(mesh, radius, 0.5f * height, 1.0f, segments);
  AddDisc(mesh, radius, -0.5f * height, -1.0f, segments);
  return mesh;
}

MeshData BuildTorus(float radius, float tubeRadius, int segments) {
  segments = std::max(segments, 3);
  const int sides = std::max(segments / 2, 3);
  MeshData mesh;
  for (int i = 0; i <= segments; ++i) {
    const float around = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 ringCentre(radius * std::cos(around), 0.0f, radius * std::sin(around));
    // The radius must not be zero, or the ring centre has no direction to normalise.
    const Vector3 outward = glm::normalize(ringCentre);
    // Round the tube from above the ring to below it, so the grid's triangles face outwards.
    for (int j = 0; j <= sides; ++j) {
      const float tube = -kTau * static_cast<float>(j) / static_cast<float>(sides);
      const Vector3 normal = outward * std::cos(tube) + Vectors::Up * std::sin(tube);
      mesh.positions.push_back(ringCentre + normal * tubeRadius);
      mesh.normals.push_back(normal);
    }
  }
  AddGridIndices(mesh, 0, segments, sides);
  return mesh;
}

MeshData BuildExtrusion(const std::vector<Vector2>& outline, float length) {
  MeshData mesh;
  // Fewer than three corners enclose no area, so the mesh comes back empty.
  if (outline.size() < 3) return mesh;
  // Recipes give outlines either way round; taken counter-clockwise, every face below
  // is wound clockwise seen from outside.
  std::vector<Vector2> profile = outline;
  // Twice the signed area, positive for a counter-clockwise outline: the unit square (0,0), (1,0),
  // (1,1), (0,1) sums to 2, and the same corners backwards to −2.
  float twiceArea = 0.0f;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const Vector2 a = profile[i];
    const Vector2 b = profile[(i + 1) % profile.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  if (twiceArea < 0.0f) std::reverse(profile.begin(), profile.end());
  const float back = -0.5f * length;
  const float front = 0.5f * length;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const Vector2 a = profile[i];
    const Vector2 b = profile[(i + 1) % profile.size()];
    const Vector2 edge = b - a;
    // A repeated corner makes an edge without a direction, which could not be normalised.
    if (glm::length(edge) <= 0.0f) continue;
    // The edge turned a quarter clockwise, which points out of a counter-clockwise outline: (1, 0)
    // along the bottom gives (0, −1).
    const Vector3 normal = glm::normalize(Vector3(edge.y, -edge.x, 0.0f));
    AddQuad(mesh, {a.x, a.y, back}, {b.x, b.y, back}, {b.x, b.y, front}, {a.x, a.y, front}, normal);
  }
  // Caps as fans from the first corner, which suits the convex or star-shaped
  // outlines the recipes use.
  for (float z : {back, front}) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // The sign of z tells the back cap from the front one, so the length has to be positive.
    const Vector3 normal(0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f);
    for (Vector2 corner : profile) {
      mesh.positions.emplace_back(corner.x, corner.y, z);
      mesh.normals.push_back(normal);
    }
    // An outline of n corners gives n − 2 triangles; four corners give 0, 1, 2 and 0, 2, 3 in the
    // front cap.
    for (std::uint32_t i = 1; i + 1 < profile.size(); ++i) {
      if (z < 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i + 1, first + i});
      } else {
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
      }
    }
  }
  return mesh;
}

void MeshRecipe::Validate(const FieldCheck& check) const {
  // Checked whatever the shape. The round builders raise a low count themselves but set no upper
  // limit, so this is the only bound on the size of their meshes.
  if (segments < 3 || segments > kMaxSegments) {
    check.Fail("segments", fmt::format("expected from 3 to {} segments", kMaxSegments));
  }
}

MeshData BuildMesh(const MeshRecipe& recipe) {
  switch (recipe.shape) {
    case MeshShape::Box: return BuildBox(recipe.size);
    case MeshShape::Sphere: return BuildSphere(recipe.radius, recipe.segments);
    case MeshShape::Cylinder: return BuildCylinder(recipe.radius, recipe.size.y, recipe.segments);
    case MeshShape::Torus: return BuildTorus(recipe.radius, recipe.tubeRadius, recipe.segments);
    case MeshShape::Extrusion: return BuildExtrusion(recipe.profile, recipe.size.z);
  }
  // Reached only when the shape holds a value that is none of the enumerators; the result is an
  // empty mesh.
  return {};
}

}  // namespace velkor::platform
