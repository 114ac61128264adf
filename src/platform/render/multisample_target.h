#pragma once

#include "platform/render/scene_framebuffer.h"

namespace velkor::platform {

// The multisampled colour and depth buffers the 3-D scene is drawn into, resolved
// into the window's framebuffer before the 2-D overlays, which need no
// multisampling. Owning the buffers (rather than asking the window system for a
// multisampled window) gives every driver the same path, phones included, whose
// window surfaces often have none. Needs a current GL context for its whole life.
class MultisampleTarget {
 public:
  explicit MultisampleTarget(int samples) : buffers_(samples) {}

  // Sizes the buffers to `width` × `height` (again only when the size changed) and
  // draws into them. False when the driver cannot complete buffers of that kind.
  bool Begin(int width, int height) { return buffers_.Begin(width, height); }
  // Resolves the samples into the window's framebuffer, which is drawn into next.
  void ResolveToWindow();
  int samples() const { return buffers_.samples(); }

 private:
  SceneFramebuffer buffers_;
};

}  // namespace velkor::platform
