/*
 * Enters a collider into the current PhysicsWorld and takes it out again as it is enabled and
 * disabled.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace velkor::platform {

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) world->Remove(*this);
}

void Collider::RefreshShape() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return;
  // Shape and layer are read by Add, so the collider has to leave and enter again.
  world->Remove(*this);
  if (isActiveAndEnabled()) world->Add(*this);
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  mesh_ = std::move(mesh);
  RefreshShape();
}

}  // namespace velkor::platform
