#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace velkor::platform {

// A triangle mesh as plain arrays: the shape of a mesh collider and what a renderer
// draws. Triangles are index triples, wound clockwise seen from the side their
// normals face (left-handed). Texture coordinates and vertex colours are optional:
// each is either empty or one per position (colours multiply the material's).
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Vector3> colors;
  std::vector<std::uint32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace velkor::platform
