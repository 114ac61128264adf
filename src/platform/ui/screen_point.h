#pragma once

#include "platform/core/math.h"
#include "platform/ui/canvas.h"

namespace velkor::platform {

// Window pixels (origin top left, y down) to the canvas's units (origin lower left,
// y up) and back.
inline Vector2 ToCanvasPoint(const Canvas& canvas, Vector2 screen) {
  return Vector2(screen.x, canvas.screenPixels().y - screen.y) / canvas.scale();
}

inline Vector2 ToScreenPoint(const Canvas& canvas, Vector2 point) {
  return Vector2(point.x * canvas.scale(), canvas.screenPixels().y - point.y * canvas.scale());
}

}  // namespace velkor::platform
