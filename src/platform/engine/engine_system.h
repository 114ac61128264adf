#pragma once

namespace velkor::platform {

// A part of the engine that joins the frame loop at fixed points: input devices,
// the physics world, the renderer, audio.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // First in the frame.
  virtual void PollInput() {}
  // After each fixed step's FixedUpdate calls.
  virtual void AfterFixedStep() {}
  // Last in the frame.
  virtual void Render() {}
};

}  // namespace velkor::platform
