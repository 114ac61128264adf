#pragma once

#include "platform/core/math.h"

namespace velkor::platform {

// One pointer event: the mouse or one finger (each finger has its own id), at a
// position in window pixels (origin top left).
struct PointerEventData {
  int pointerId = 0;
  Vector2 screenPosition{0.0f};
};

// A component that takes pointer input. The router sends a press and its release to
// every handler of the object pressed, and a click when the release is over the same
// object.
class PointerHandler {
 public:
  virtual void HandlePointerDown(const PointerEventData& /*event*/) {}
  virtual void HandlePointerUp(const PointerEventData& /*event*/) {}
  virtual void HandlePointerClick(const PointerEventData& /*event*/) {}
  virtual void HandleDrag(const PointerEventData& /*event*/) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace velkor::platform
