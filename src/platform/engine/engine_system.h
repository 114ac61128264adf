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
  // At the end of every frame, drawn or not, before anything is drawn.
  virtual void EndFrame() {}
  // Near the end of the frame, before any system renders: build what is drawn this
  // frame (the user interface's draw list).
  virtual void PrepareRender() {}
  // Last in the frame.
  virtual void Render() {}
  // Whether this system shows the world's frames (a window). When none does, work
  // that only changes how a frame looks can be skipped.
  virtual bool DrawsFrames() const { return false; }
};

}  // namespace velkor::platform
