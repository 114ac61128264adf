/*
 * Writes quads and triangles as indexed vertices into a shared draw list. Both add their vertices
 * and indices first, then call Extend to count those indices into a batch.
 */
#include "platform/ui/quad_batcher.h"

namespace velkor::platform {

void QuadBatcher::Quad(Vector2 topLeft, Vector2 bottomRight, Vector2 uvTopLeft, Vector2 uvBottomRight,
                       std::uint32_t rgba) {
  const auto first = static_cast<std::uint32_t>(list_.vertices.size());
  list_.vertices.push_back({topLeft.x, topLeft.y, uvTopLeft.x, uvTopLeft.y, rgba});
  list_.vertices.push_back({bottomRight.x, topLeft.y, uvBottomRight.x, uvTopLeft.y, rgba});
  list_.vertices.push_back({bottomRight.x, bottomRight.y, uvBottomRight.x, uvBottomRight.y, rgba});
  list_.vertices.push_back({topLeft.x, bottomRight.y, uvTopLeft.x, uvBottomRight.y, rgba});
  // Two triangles share the diagonal from top left to bottom right. Adding `first` makes the
  // corners count from this quad's vertices.
  for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + corner);
  Extend(6);
}

void QuadBatcher::Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  const auto first = static_cast<std::uint32_t>(list_.vertices.size());
  list_.vertices.push_back(a);
  list_.vertices.push_back(b);
  list_.vertices.push_back(c);
  for (std::uint32_t corner : {0u, 1u, 2u}) list_.indices.push_back(first + corner);
  Extend(3);
}

void QuadBatcher::Extend(std::uint32_t indexCount) {
  // Images are compared by address, and only with the last batch, so drawing order is kept.
  if (list_.batches.empty() || list_.batches.back().image != &image_) {
    // The new indices are already in the list: with 18 there after a quad, the batch starts at 12.
    const auto firstIndex = static_cast<std::uint32_t>(list_.indices.size()) - indexCount;
    list_.batches.push_back(DrawBatch2D{&image_, firstIndex, 0, ClipRect{}});
  }
  list_.batches.back().indexCount += indexCount;
}

}  // namespace velkor::platform
