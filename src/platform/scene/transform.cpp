/*
 * Keeps an object's local placement and derives its world placement from the chain of parents.
 * Local setters mark the kept world placement stale for the object and its descendants, and
 * World() works it out again on the next read. World setters convert their value into the parent's
 * space and then go through the local setters, so the local values are what is really stored.
 */
#include "platform/scene/transform.h"

#include <cstring>

#include "platform/scene/game_object.h"

namespace velkor::platform {

namespace {

// Bit for bit, so a write of −0 over 0 still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Also treats a NaN with the same bits as unchanged, which == would not.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Writing the value already held keeps the world placements below it.
void Transform::SetLocalPosition(Vector3 position) {
  if (SameBits(position, localPosition_)) return;
  localPosition_ = position;
  MarkWorldChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // Normalised before the comparison because the held value is a unit quaternion: writing (2, 0,
  // 0, 0) over (1, 0, 0, 0) changes nothing.
  const Quaternion unit = glm::normalize(rotation);
  if (SameBits(unit, localRotation_)) return;
  localRotation_ = unit;
  MarkWorldChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkWorldChanged();
}

// Worked out as a chain of parent steps, the same arithmetic in the same order
// whether the ancestors' placements are kept or not.
const Transform::WorldPlacement& Transform::World() const {
  if (!worldStale_) return world_;
  if (const Transform* up = parent(); up != nullptr) {
    // Refreshes the ancestors first, which keeps the rule MarkWorldChanged relies on: nothing
    // below a stale object is fresh. Scales are multiplied axis by axis, without regard to
    // rotations in between.
    const WorldPlacement& above = up->World();
    world_ = {up->TransformPoint(localPosition_), above.rotation * localRotation_,
              above.scale * localScale_};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldStale_ = false;
  return world_;
}

void Transform::MarkWorldChanged() {
  if (worldStale_) return;
  worldStale_ = true;
  for (int i = 0; i < owner_->childCount(); ++i) owner_->GetChild(i).transform().MarkWorldChanged();
}

Transform* Transform::parent() const {
  GameObject* parentObject = owner_->parent();
  return parentObject != nullptr ? &parentObject->transform() : nullptr;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* up = parent();
  SetLocalPosition(up != nullptr ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* up = parent();
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  SetLocalRotation(up != nullptr ? glm::inverse(up->rotation()) * rotation : rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  // Scale, then rotation, then offset. With scale 2, no rotation and position (10, 0, 0), the
  // point (1, 0, 0) becomes (12, 0, 0) in the parent.
  const Vector3 inParent = localPosition_ + platform::Rotate(localRotation_, localScale_ * point);
  const Transform* up = parent();
  return up != nullptr ? up->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  const Transform* up = parent();
  // Undoes the steps of TransformPoint in reverse, outermost parent first. The scale must be
  // non-zero on each axis at every level.
  const Vector3 inParent = up != nullptr ? up->InverseTransformPoint(point) : point;
  const Vector3 unrotated = platform::Rotate(glm::inverse(localRotation_), inParent - localPosition_);
  return unrotated / localScale_;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
  return platform::Rotate(glm::inverse(rotation()), direction);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  // The offset is turned but not scaled, so under a parent of scale 2 a step of 1 still moves 1
  // world unit.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion delta = Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  } else {
    SetRotation(AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr,
                    worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform& Transform::GetChild(int index) const { return owner_->GetChild(index).transform(); }

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = owner_->FindChild(path);
  return found != nullptr ? &found->transform() : nullptr;
}

}  // namespace velkor::platform
