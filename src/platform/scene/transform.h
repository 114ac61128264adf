#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace velkor::platform {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. The
// hierarchy itself is kept by the GameObjects; Transform reads it from there.
// The world placement is worked out on the first read after the object or an
// ancestor changed and kept until the next change, so repeated reads are cheap.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 position);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
  Vector3 lossyScale() const { return World().scale; }

  Vector3 forward() const { return platform::Rotate(rotation(), Vectors::Forward); }
  Vector3 up() const { return platform::Rotate(rotation(), Vectors::Up); }
  Vector3 right() const { return platform::Rotate(rotation(), Vectors::Right); }

  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return platform::Rotate(rotation(), direction); }
  Vector3 InverseTransformDirection(Vector3 direction) const;

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);

  Transform* parent() const;
  // Re-parents the object (nullptr: make it a root of its scene). With
  // worldPositionStays the world placement is kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  // Child by path of names separated by '/', nullptr when there is none.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;

  struct WorldPlacement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };

  const WorldPlacement& World() const;
  // Drops the kept world placement of this object and of every descendant; called
  // when the local values or the parent change. A stale object's descendants are
  // always stale too (a refresh refreshes the ancestors first), so it stops there.
  void MarkWorldChanged();

  GameObject* owner_;
  Vector3 localPosition_{0.0f, 0.0f, 0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  mutable WorldPlacement world_;
  mutable bool worldStale_ = true;
};

}  // namespace velkor::platform
