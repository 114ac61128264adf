#pragma once

#include <memory>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/scene/world.h"

namespace velkor::platform {

// The frame loop over one world. A frame runs, in order: input; Start of newly
// enabled components; fixed steps (FixedUpdate, then physics contacts) while the
// scaled time holds one; Update; due delayed calls, then real-time timers and tweens;
// LateUpdate; deferred destroys, then a requested scene load; preparing what is
// drawn, then rendering. Systems take each step in the order they were added.
class Engine {
 public:
  // At most this many fixed steps run in one frame, so a long stall cannot snowball.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  explicit Engine(const WorldSettings& settings);
  ~Engine();

  World& world() { return world_; }
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // One frame that took `realSeconds` of real time.
  void Step(float realSeconds);

 private:
  void RunFixedSteps();

  // Declared before the world so they outlive its objects: components leaving a
  // system (a collider, a renderer) on their last OnDisable find it still there.
  // A system must not use the world in its destructor.
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  World world_;
};

}  // namespace velkor::platform
