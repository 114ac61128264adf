#pragma once

#include <memory>

#include "platform/render/scene_framebuffer.h"

namespace velkor::platform {

class ShaderProgram;

// The single-sampled colour and depth buffers the 3-D scene is drawn into on software
// rasterisers, copied into the window's framebuffer by one full-screen pass that
// blends each pixel standing out on a high-contrast edge with its neighbour across
// the edge, so edges show in-between colours instead of stair steps. llvmpipe shades
// every fragment drawn into a multisampled buffer, hidden ones included (its early
// depth test skips none there), which more than doubled the frame; this pass costs a
// fraction of that. Needs a current GL context for its whole life.
class EdgeSmoothingTarget {
 public:
  EdgeSmoothingTarget();
  ~EdgeSmoothingTarget();
  EdgeSmoothingTarget(const EdgeSmoothingTarget&) = delete;
  EdgeSmoothingTarget& operator=(const EdgeSmoothingTarget&) = delete;

  // Sizes the buffers to `width` × `height` (again only when the size changed) and
  // draws into them. False when the driver cannot complete them.
  bool Begin(int width, int height) { return buffers_.Begin(width, height); }
  // Draws the smoothed picture into the window's framebuffer, which is drawn into next.
  void ResolveToWindow();

 private:
  std::unique_ptr<ShaderProgram> program_;
  SceneFramebuffer buffers_{1};
  unsigned emptyVao_ = 0;
};

}  // namespace velkor::platform
