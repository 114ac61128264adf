#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace velkor::platform {

// A triangle mesh as plain arrays: the shape of a mesh collider and what a renderer
// draws. Triangles are index triples, wound clockwise seen from the side their
// normals face (left-handed).
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<std::uint32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace velkor::platform
