#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor::platform {

class Transform;

// The viewer's flight: WASD moves, Q and E sink and rise, Shift moves faster, and
// dragging with the left mouse button turns. Reads the window's keyboard and mouse.
class FreeFlight {
 public:
  // Turns and moves `self` for `seconds` of flight at `speed` units a second.
  void Fly(Transform& self, float seconds, float speed, float turnDegreesPerPixel);

 private:
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  bool anglesRead_ = false;
};

// The viewer's camera: flies freely every frame (see FreeFlight).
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
  FreeFlight flight_;
};

}  // namespace velkor::platform
