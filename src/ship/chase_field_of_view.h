#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

class CameraController;

// Widens the rig's field of view with the ship's speed and while it boosts, so speed
// is felt. It reads the ship the rig's cameras follow and sets the field of view of
// every camera of both sets (the scene camera keeps its own); the director blends
// fields of view like poses, so a change of camera stays smooth. Without a ship to
// follow the field of view eases back to the base.
class ChaseFieldOfView final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ChaseFieldOfView";

  platform::Ref<CameraController> rig;
  float baseFieldOfView = 60.0f;
  // Ship speeds (units per second) from which the view starts to widen and at which
  // it is widest.
  float calmSpeed = 150.0f;
  float fullSpeed = 500.0f;
  // Degrees added at full speed, and on top while boosting.
  float speedWidening = 14.0f;
  float boostWidening = 6.0f;
  // Seconds in which most of a change is made.
  float smoothTime = 0.35f;

  template <class V>
  void Fields(V& v) {
    v("rig", rig, platform::Required);
    v("baseFieldOfView", baseFieldOfView);
    v("calmSpeed", calmSpeed);
    v("fullSpeed", fullSpeed);
    v("speedWidening", speedWidening);
    v("boostWidening", boostWidening);
    v("smoothTime", smoothTime);
  }

  void LateUpdate() override;

  // The field of view wanted at a ship speed, boosting or not.
  float FieldOfViewFor(float speed, bool boosting) const;
  float current() const { return current_; }

 private:
  float current_ = -1.0f;  // below 0 until the first frame
};

}  // namespace velkor
