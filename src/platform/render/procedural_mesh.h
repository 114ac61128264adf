#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace velkor::platform {

class FieldCheck;

enum class MeshShape { Box, Sphere, Cylinder, Torus, Extrusion };

template <>
struct EnumMembers<MeshShape> {
  static constexpr std::array<std::pair<MeshShape, std::string_view>, 5> values{{
      {MeshShape::Box, "Box"},
      {MeshShape::Sphere, "Sphere"},
      {MeshShape::Cylinder, "Cylinder"},
      {MeshShape::Torus, "Torus"},
      {MeshShape::Extrusion, "Extrusion"},
  }};
};

// How to generate a mesh, as authored in data. All shapes are centred on the origin.
// Box: `size`. Sphere: `radius`. Cylinder: `radius`, `size.y` its height along y.
// Torus: `radius` to the tube's centre and `tubeRadius`, lying in the x-z plane.
// Extrusion: the closed outline `profile` (x, y) swept along z over `size.z`.
struct MeshRecipe {
  // Round shapes take from 3 to this many segments around.
  static constexpr int kMaxSegments = 1024;

  MeshShape shape = MeshShape::Box;
  Vector3 size{1.0f, 1.0f, 1.0f};
  float radius = 0.5f;
  float tubeRadius = 0.1f;
  int segments = 24;
  std::vector<Vector2> profile;

  template <class V>
  void Fields(V& v) {
    v("shape", shape);
    v("size", size);
    v("radius", radius);
    v("tubeRadius", tubeRadius);
    v("segments", segments);
    v("profile", profile);
  }
  // Segments from 3 to kMaxSegments.
  void Validate(const FieldCheck& check) const;
};

MeshData BuildBox(Vector3 size);
MeshData BuildSphere(float radius, int segments);
MeshData BuildCylinder(float radius, float height, int segments);
MeshData BuildTorus(float radius, float tubeRadius, int segments);
// A prism: the outline (either way round) with flat caps at ±length/2.
MeshData BuildExtrusion(const std::vector<Vector2>& outline, float length);
MeshData BuildMesh(const MeshRecipe& recipe);

}  // namespace velkor::platform
