#pragma once

#include "platform/core/math.h"

namespace velkor::platform {

// An axis-aligned rectangle in canvas units, y up (origin at the canvas's lower left).
struct UiRect {
  Vector2 min{0.0f};
  Vector2 size{0.0f};

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  bool Contains(Vector2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
};

}  // namespace velkor::platform
