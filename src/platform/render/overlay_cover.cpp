/*
 * Searches a draw list for a single quad that hides the whole window. The scan looks for two
 * triangles that share a diagonal, gathers their four corners and tests them for colour, shape,
 * extent and texture. A candidate that fails a test is passed over, so a miss costs a needless
 * scene draw, whereas a wrong match would lose the scene.
 */
#include "platform/render/overlay_cover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/core/draw_list_2d.h"

namespace velkor::platform {
namespace {

bool OpaqueCorner(const Vertex2D& corner) { return (corner.rgba & 0xFFu) == 0xFFu; }

// The texels linear filtering mixes at (u, v), all opaque; a missing image is white.
bool OpaqueTexels(const Image2D* image, float u, float v) {
  if (image == nullptr) return true;
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
    return false;
  }
  const auto texel = [](float coordinate, int size, int step) {
    // Texel centres lie at half steps, hence the − 0.5: with 4 texels, a coordinate of 0.5 gives
    // 1.5, so texels 1 and 2 mix. At the image's edge the clamp repeats the last texel.
    const int below = static_cast<int>(std::floor(coordinate * static_cast<float>(size) - 0.5f));
    return std::clamp(below + step, 0, size - 1);
  };
  for (int dy = 0; dy <= 1; ++dy) {
    for (int dx = 0; dx <= 1; ++dx) {
      const std::size_t row = static_cast<std::size_t>(texel(v, image->height, dy));
      const std::size_t column = static_cast<std::size_t>(texel(u, image->width, dx));
      if (image->rgba[(row * image->width + column) * 4 + 3] != 0xFFu) return false;
    }
  }
  return true;
}

// The quad of triangles (a, b, c) and (a, c, d), as the interface's batcher writes it.
bool QuadCovers(const Vertex2D (&quad)[4], const Image2D* image, float width, float height) {
  float left = quad[0].x;
  float right = quad[0].x;
  float top = quad[0].y;
  float bottom = quad[0].y;
  for (const Vertex2D& corner : quad) {
    // One texture coordinate at all four corners means one colour over the whole quad, so the few
    // texels around it settle the matter.
    if (!OpaqueCorner(corner) || corner.u != quad[0].u || corner.v != quad[0].v) return false;
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  // The sides must run along the axes: a tilted quad can have bounds that span the window and
  // still leave the window's corners bare.
  const bool upright =
      quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y && quad[3].x == quad[0].x;
  return upright && left <= 0.0f && top <= 0.0f && right >= width && bottom >= height &&
         OpaqueTexels(image, quad[0].u, quad[0].v);
}

}  // namespace

bool OverlayCoversWindow(const DrawList2D& list, int windowWidth, int windowHeight) {
  const auto width = static_cast<float>(windowWidth);
  const auto height = static_cast<float>(windowHeight);
  for (const DrawBatch2D& batch : list.batches) {
    if (batch.clip.width > 0.0f) continue;
    const std::size_t end = std::min<std::size_t>(batch.firstIndex + batch.indexCount, list.indices.size());
    // Steps by one triangle rather than by two, so a lone triangle ahead of a quad does not put
    // the pairs out of step.
    for (std::size_t i = batch.firstIndex; i + 6 <= end; i += 3) {
      const std::uint32_t* index = &list.indices[i];
      if (index[3] != index[0] || index[4] != index[2]) continue;
      const std::uint32_t corners[4] = {index[0], index[1], index[2], index[5]};
      if (std::any_of(std::begin(corners), std::end(corners),
                      [&list](std::uint32_t corner) { return corner >= list.vertices.size(); })) {
        continue;
      }
      const Vertex2D quad[4] = {list.vertices[corners[0]], list.vertices[corners[1]], list.vertices[corners[2]],
                                list.vertices[corners[3]]};
      if (QuadCovers(quad, batch.image, width, height)) return true;
    }
  }
  return false;
}

}  // namespace velkor::platform
