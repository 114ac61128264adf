/*
 * Turns the followed ship's state into one eased field of view per frame. LateUpdate finds the
 * ship through the rig, gets the wanted value from FieldOfViewFor and moves current_ part of the
 * way there. A dead ship counts as none.
 */
#include "ship/chase_field_of_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/game_object.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The ship followed by the first camera of the set in use, if any.
const Vehicle* FollowedShip(CameraController& rig) {
  auto& cameras = rig.topDownView ? rig.topDownCameras : rig.cameras;
  if (cameras.empty() || !cameras.front()) return nullptr;
  platform::GameObject* target = cameras.front()->follow.Get();
  return target != nullptr ? target->GetComponent<Vehicle>() : nullptr;
}

}  // namespace

float ChaseFieldOfView::FieldOfViewFor(float speed, bool boosting) const {
  // The floor keeps the division valid when fullSpeed does not exceed calmSpeed. With the
  // defaults, speed 325 while boosting gives share 0.5 and 60 + 7 + 6 = 73 degrees.
  const float span = std::max(fullSpeed - calmSpeed, 1e-3f);
  const float share = std::clamp((speed - calmSpeed) / span, 0.0f, 1.0f);
  return baseFieldOfView + speedWidening * share + (boosting ? boostWidening : 0.0f);
}

void ChaseFieldOfView::LateUpdate() {
  CameraController* controller = rig.Get();
  if (controller == nullptr) return;
  const Vehicle* ship = FollowedShip(*controller);
  const float wanted =
      ship != nullptr && !ship->playerDead
          ? FieldOfViewFor(ship->currentForwardForce + ship->CurrentBoost + ship->slideBrake, ship->isBoosting)
          : baseFieldOfView;
  // The exponential makes the easing independent of frame rate: about 95 % of a gap closes within
  // smoothTime.
  const float share = smoothTime > 0.0f ? 1.0f - std::exp(-3.0f * platform::Time::DeltaTime() / smoothTime) : 1.0f;
  // A negative current_ marks the first frame, which takes the wanted value without easing.
  current_ = current_ < 0.0f ? wanted : current_ + (wanted - current_) * share;
  for (auto* cameras : {&controller->cameras, &controller->topDownCameras}) {
    for (const auto& camera : *cameras) {
      if (camera) camera->fieldOfView = current_;
    }
  }
}

}  // namespace velkor
