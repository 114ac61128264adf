/*
 * Each LateUpdate refreshes the virtual cameras' poses, then chooses one, then advances the blend
 * and last writes the result through Show, so what is shown uses this frame's poses. A choice that
 * differs from live_ starts a blend or a cut. The blend's start is a snapshot, while its end
 * follows the chosen camera as it moves.
 */
#include "platform/render/camera_brain.h"

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace velkor::platform {

VirtualCamera* CameraBrain::activeVirtualCamera() const { return live_.Get(); }

VirtualCamera* CameraBrain::ChooseCamera() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Enabled().items()) {
    // The list is in enabling order, so >= lets the later of two equal priorities win.
    if (best == nullptr || camera->priority >= best->priority) best = camera;
  }
  return best;
}

void CameraBrain::LateUpdate() {
  const float seconds = Time::DeltaTime();
  // Poses only change how a frame looks: with nothing drawing frames the cameras keep
  // theirs, while the choice and the blend's timing, which the game reads, go on.
  const bool drawn = World::Current().framesDrawn();
  if (drawn) {
    for (VirtualCamera* camera : VirtualCamera::Enabled().items()) camera->UpdatePose(seconds);
  }

  VirtualCamera* chosen = ChooseCamera();
  if (chosen == nullptr) {
    live_ = nullptr;
    blending_ = false;
    return;
  }
  if (chosen != live_.Get()) {
    const bool cut = live_.Get() == nullptr || defaultBlendTime <= 0.0f;
    const Camera* lens = GetComponent<Camera>();
    // Read from this object rather than the old camera, so a change in mid-blend goes on from the
    // in-between pose without a jump.
    fromPosition_ = transform().position();
    fromRotation_ = transform().rotation();
    fromFieldOfView_ = lens != nullptr ? lens->fieldOfView : chosen->fieldOfView;
    live_ = chosen;
    blending_ = !cut;
    blendElapsed_ = 0.0f;
  } else if (blending_) {
    blendElapsed_ += seconds;
    if (blendElapsed_ >= defaultBlendTime) blending_ = false;
  }

  if (!drawn) return;
  const Transform& target = chosen->transform();
  if (!blending_) {
    Show(target.position(), target.rotation(), chosen->fieldOfView);
    return;
  }
  // A blend still running here has defaultBlendTime above blendElapsed_, so the divisor is not 0
  // and linear stays below 1. At 0.25 eased is 0.25 * 0.25 * 2.5, about 0.16.
  const float linear = blendElapsed_ / defaultBlendTime;
  const float eased = linear * linear * (3.0f - 2.0f * linear);
  Show(Lerp(fromPosition_, target.position(), eased),
       Slerp(fromRotation_, target.rotation(), eased),
       Lerp(fromFieldOfView_, chosen->fieldOfView, eased));
}

void CameraBrain::Show(Vector3 position, Quaternion rotation, float fieldOfView) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  if (Camera* lens = GetComponent<Camera>(); lens != nullptr) lens->fieldOfView = fieldOfView;
}

}  // namespace velkor::platform
