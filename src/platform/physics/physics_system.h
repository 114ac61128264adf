#pragma once

#include <memory>

#include "platform/engine/engine_system.h"

namespace velkor::platform {

class ComponentRegistry;
class Engine;
class PhysicsWorld;

// The collision world in the frame loop: after each fixed step it sweeps the movers
// and reports the contacts that began or ended.
class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void AfterFixedStep() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

// Registers the collider and rigidbody types with the registry.
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Gives the engine a collision world and registers the physics components.
void AddPhysics(Engine& engine);

}  // namespace velkor::platform
