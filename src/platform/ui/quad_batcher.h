#pragma once

#include <cstdint>

#include "platform/core/draw_list_2d.h"
#include "platform/core/math.h"

namespace velkor::platform {

// Appends triangles drawn with one image to a draw list, extending the list's last
// batch while it uses the same image.
class QuadBatcher {
 public:
  QuadBatcher(DrawList2D& list, const Image2D& image) : list_(list), image_(image) {}

  // An axis-aligned quad in window pixels from (x0, y0) top left to (x1, y1).
  void Quad(Vector2 topLeft, Vector2 bottomRight, Vector2 uvTopLeft, Vector2 uvBottomRight, std::uint32_t rgba);
  // A triangle of three vertices (position, texture coordinate).
  void Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);

 private:
  void Extend(std::uint32_t indexCount);

  DrawList2D& list_;
  const Image2D& image_;
};

}  // namespace velkor::platform
