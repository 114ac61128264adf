/*
 * Forwards queries to the current PhysicsWorld; without one a raycast finds nothing and a sync
 * does nothing, so callers need no check of their own.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace velkor::platform {

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) return std::nullopt;
  return world->Raycast(origin, direction, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) world->SyncTransforms();
}

}  // namespace velkor::platform
