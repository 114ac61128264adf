#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"

namespace velkor::platform {

// The colliders below become movers or static ones again.
void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) world->RefreshBodies(gameObject());
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr) world->RefreshBodies(gameObject());
}

}  // namespace velkor::platform
