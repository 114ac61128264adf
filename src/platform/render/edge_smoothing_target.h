#pragma once

#include <memory>

#include "platform/render/scene_framebuffer.h"

namespace velkor::platform {

class ShaderProgram;

// The size the 3-D scene is drawn at for a window of `width` × `height` pixels on a
// software rasteriser: the window's own up to `budget` pixels, above that scaled down
// evenly (keeping the shape) to that many.
struct SceneSize {
  int width = 0;
  int height = 0;
};
SceneSize SceneSizeWithin(int width, int height, int budget);

// The single-sampled colour and depth buffers the 3-D scene is drawn into on software
// rasterisers, copied into the window's framebuffer by one full-screen pass that
// blends each pixel standing out on a high-contrast edge with its neighbour across
// the edge, so edges show in-between colours instead of stair steps. llvmpipe shades
// every fragment drawn into a multisampled buffer, hidden ones included (its early
// depth test skips none there), which more than doubled the frame; this pass costs a
// fraction of that. A window of more than kPixelBudget pixels has its scene drawn at
// that many and the smoothed picture stretched over the window (bilinear), since a
// software rasteriser's frame grows with every pixel it shades. Needs a current GL
// context for its whole life.
class EdgeSmoothingTarget {
 public:
  // 1280 × 720.
  static constexpr int kPixelBudget = 921600;

  EdgeSmoothingTarget();
  ~EdgeSmoothingTarget();
  EdgeSmoothingTarget(const EdgeSmoothingTarget&) = delete;
  EdgeSmoothingTarget& operator=(const EdgeSmoothingTarget&) = delete;

  // Sizes the buffers for a window of `width` × `height` (again only when the size
  // changed) and draws into them. False when the driver cannot complete them.
  bool Begin(int width, int height);
  // The size the scene is drawn at since the last Begin.
  SceneSize sceneSize() const { return {buffers_.width(), buffers_.height()}; }
  // Draws the smoothed picture into the window's framebuffer, which is drawn into next.
  void ResolveToWindow();

 private:
  std::unique_ptr<ShaderProgram> program_;
  std::unique_ptr<ShaderProgram> stretch_;  // compiled when a window first needs it
  SceneFramebuffer buffers_{1};
  // The smoothed picture at the scene's size, when it is stretched over the window.
  SceneFramebuffer smoothed_{1};
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  unsigned emptyVao_ = 0;
};

}  // namespace velkor::platform
