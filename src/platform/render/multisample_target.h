#pragma once

namespace velkor::platform {

// The multisampled colour and depth buffers the 3-D scene is drawn into, resolved
// into the window's framebuffer before the 2-D overlays, which need no
// multisampling. Owning the buffers (rather than asking the window system for a
// multisampled window) gives every driver the same path, phones included, whose
// window surfaces often have none. Needs a current GL context for its whole life.
class MultisampleTarget {
 public:
  explicit MultisampleTarget(int samples);
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Sizes the buffers to `width` × `height` (again only when the size changed) and
  // draws into them. False when the driver cannot complete buffers of that kind.
  bool Begin(int width, int height);
  // Resolves the samples into the window's framebuffer, which is drawn into next.
  void ResolveToWindow();
  int samples() const { return samples_; }

 private:
  void Release();

  int samples_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool complete_ = false;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
};

}  // namespace velkor::platform
