#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/scene/world.h"

namespace velkor::platform {

// The frame loop over one world. A frame runs, in order: input; Start of newly
// enabled components; fixed steps (FixedUpdate, then physics contacts) while the
// scaled time holds one; Update; due delayed calls, then real-time timers and tweens;
// LateUpdate; deferred destroys, then a requested scene load; the end of the frame;
// preparing what is drawn, then rendering. Systems take each step in the order they
// were added.
class Engine {
 public:
  // At most this many fixed steps run in one frame, so a long stall cannot snowball.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  explicit Engine(const WorldSettings& settings);
  ~Engine();

  World& world() { return *world_; }
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // One frame that took `realSeconds` of real time: Simulate, then Draw.
  void Step(float realSeconds);
  // A frame without its drawing (a replay running ahead of what it shows).
  void Simulate(float realSeconds);
  // Prepares and renders what the last frame left.
  void Draw();

  // Replaces the world with a fresh one on the same settings (its objects destroyed,
  // the clock reset), keeping the systems: a replay going back starts the game again
  // without opening a new window. Component types must be registered again.
  void RenewWorld();

 private:
  void RunFixedSteps();

  // Declared before the world so they outlive its objects: components leaving a
  // system (a collider, a renderer) on their last OnDisable find it still there.
  // A system must not use the world in its destructor.
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::optional<World> world_;
};

}  // namespace velkor::platform
