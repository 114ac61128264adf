#include "platform/render/virtual_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/scene/game_object.h"

namespace velkor::platform {
namespace {

// The share of the remaining distance covered in `seconds` by an exponential follow
// that closes most of it within about `smoothTime`.
float FollowShare(float seconds, float smoothTime) {
  if (smoothTime <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-3.0f * seconds / smoothTime);
}

}  // namespace

void VirtualCamera::OnEnable() {
  placed_ = false;
  Enabled().Add(*this);
}

void VirtualCamera::UpdatePose(float seconds) {
  Transform& self = transform();
  // A camera that has just come live jumps to its framing instead of gliding in.
  const float moveShare = placed_ ? FollowShare(seconds, damping) : 1.0f;
  const float turnShare = placed_ ? FollowShare(seconds, lookDamping) : 1.0f;
  placed_ = true;
  if (GameObject* target = follow.Get(); target != nullptr) {
    const Vector3 wanted = target->transform().TransformPoint(followOffset);
    self.SetPosition(Lerp(self.position(), wanted, moveShare));
  }
  if (GameObject* target = lookAt.Get(); target != nullptr) {
    const Vector3 towards = target->transform().position() - self.position();
    if (glm::length(towards) > 1e-4f) {
      self.SetRotation(Slerp(self.rotation(), LookRotation(towards), turnShare));
    }
  }
}

EnabledList<VirtualCamera>& VirtualCamera::Enabled() {
  static EnabledList<VirtualCamera> list;
  return list;
}

}  // namespace velkor::platform
