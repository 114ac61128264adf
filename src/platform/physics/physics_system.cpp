/*
 * Owns the collision world through an engine system that steps it after each fixed step, and
 * registers the component types that world works with.
 */
#include "platform/physics/physics_system.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component_registry.h"

namespace velkor::platform {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsWorld, which the header
// only declares.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::AfterFixedStep() { world_->Step(); }

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<MeshCollider>();
  registry.Register<Rigidbody>();
}

void AddPhysics(Engine& engine) {
  RegisterPhysicsComponents(engine.world().registry());
  engine.AddSystem(std::make_unique<PhysicsSystem>());
}

}  // namespace velkor::platform
