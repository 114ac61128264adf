#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor::platform {

// The viewer's camera: WASD moves, Q and E sink and rise, Shift moves faster, and
// dragging with the left mouse button turns. Reads the window's keyboard and mouse.
class FreeCamera final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::FreeCamera";

  float speed = 40.0f;
  float turnDegreesPerPixel = 0.2f;

  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("turnDegreesPerPixel", turnDegreesPerPixel);
  }

  void Update() override;

 private:
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  bool anglesRead_ = false;
};

}  // namespace velkor::platform
