/*
 * Builds the chequered banner mesh and fits the arch's parts to its current dimensions. Layout
 * places the posts and banner from the component's fields, then gives the banner's renderer a
 * newly built mesh. Changed fields show only after another Layout call.
 */
#include "maps/road/finish_arch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace velkor {

using platform::MeshData;
using platform::Vector3;

MeshData BuildChequerBanner(float width, float height, int rows, Vector3 light, Vector3 dark) {
  MeshData mesh;
  rows = std::max(rows, 1);
  const float cell = height / static_cast<float>(rows);
  // Rounding to whole columns keeps cells nearly square: width 9, height 1.6 and 2 rows give
  // 11.25, so 11 columns about 0.82 wide.
  const int columns = std::max(1, static_cast<int>(std::lround(width / cell)));
  const float cellWidth = width / static_cast<float>(columns);
  constexpr float kHalfThickness = 0.1f;
  // Each face's quad wound clockwise as seen from the side it faces: from −z x runs
  // right, from +z it runs left.
  const auto quad = [&mesh](const Vector3 (&corners)[4], Vector3 normal, Vector3 color) {
    // Taken before the corners are added, so the indices point at this quad's own four vertices;
    // sharing them between cells would blend the colours.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vector3& corner : corners) {
      mesh.positions.push_back(corner);
      mesh.normals.push_back(normal);
      mesh.colors.push_back(color);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float x0 = -0.5f * width + cellWidth * static_cast<float>(column);
      const float x1 = x0 + cellWidth;
      const float y0 = -0.5f * height + cell * static_cast<float>(row);
      const float y1 = y0 + cell;
      const Vector3 color = (row + column) % 2 == 0 ? dark : light;
      quad({{x0, y1, -kHalfThickness}, {x1, y1, -kHalfThickness}, {x1, y0, -kHalfThickness}, {x0, y0, -kHalfThickness}},
           {0.0f, 0.0f, -1.0f}, color);
      quad({{x1, y1, kHalfThickness}, {x0, y1, kHalfThickness}, {x0, y0, kHalfThickness}, {x1, y0, kHalfThickness}},
           {0.0f, 0.0f, 1.0f}, color);
    }
  }
  return mesh;
}

void FinishArch::Layout() {
  const float top = height + bannerHeight;
  for (const auto& [post, side] : {std::pair{leftPost.Get(), -1.0f}, std::pair{rightPost.Get(), 1.0f}}) {
    // A centred post scaled to the full height must sit at half of it to stand on the ground: 5.4
    // + 1.6 gives 7, centred at 3.5.
    post->transform().SetLocalPosition({side * 0.5f * span, 0.5f * top, 0.0f});
    post->transform().SetLocalScale({1.0f, top, 1.0f});
  }
  banner->transform().SetLocalPosition({0.0f, height + 0.5f * bannerHeight, 0.0f});
  // Without a renderer the banner is still positioned but gets no mesh.
  if (auto* renderer = banner->GetComponent<platform::MeshRenderer>(); renderer != nullptr) {
    renderer->SetMesh(
        std::make_shared<const MeshData>(BuildChequerBanner(span, bannerHeight, rows, lightColor, darkColor)));
  }
}

}  // namespace velkor
