#pragma once

#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"
#include "platform/scene/component.h"

namespace velkor::platform {

// A shape of its object in the collision world, solid or a trigger, on its object's
// layer. It takes part while it is enabled on an active object. A collider without a
// Rigidbody above it is static: its pose is read when it is enabled (and by
// Physics::SyncTransforms); colliders of a Rigidbody are swept every fixed step.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Mesh };

  bool isTrigger = false;
  // Offset of the shape from the object's origin, in the object's space.
  Vector3 center{0.0f};

  template <class V>
  void Fields(V& v) {
    v("isTrigger", isTrigger);
    v("center", center);
  }

  Shape shape() const { return shape_; }
  // Whether the collider is in the collision world now.
  bool takingPart() const { return slot_ >= 0; }

  // Reads the shape and layer again after code changed them while taking part.
  void RefreshShape();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}
  Collider(const Collider& other)
      : Component(other), isTrigger(other.isTrigger), center(other.center), shape_(other.shape_) {}

 private:
  friend class PhysicsWorld;
  Shape shape_;
  int slot_ = -1;
};

class BoxCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::BoxCollider";

  // Full edge lengths in the object's space.
  Vector3 size{1.0f};

  BoxCollider() : Collider(Shape::Box) {}
  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("size", size);
  }
};

class SphereCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::SphereCollider";

  float radius = 0.5f;

  SphereCollider() : Collider(Shape::Sphere) {}
  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("radius", radius);
  }
};

// A triangle mesh given by code (the road); shared, never copied.
class MeshCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::MeshCollider";

  MeshCollider() : Collider(Shape::Mesh) {}

  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const MeshData> mesh);

 private:
  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace velkor::platform
