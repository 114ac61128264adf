#pragma once

namespace velkor::platform {

// An off-screen framebuffer with colour and depth buffers, sized to the window: the
// 3-D scene is drawn into it and then brought into the window's framebuffer. With one
// sample the colour is a texture a full-screen pass can read; with more it is a
// multisampled renderbuffer to blit. Needs a current GL context for its whole life.
class SceneFramebuffer {
 public:
  explicit SceneFramebuffer(int samples);
  ~SceneFramebuffer();
  SceneFramebuffer(const SceneFramebuffer&) = delete;
  SceneFramebuffer& operator=(const SceneFramebuffer&) = delete;

  // Sizes the buffers to `width` × `height` (again only when the size changed) and
  // draws into them. False when the driver cannot complete buffers of that kind.
  bool Begin(int width, int height);

  int samples() const { return samples_; }
  int width() const { return width_; }
  int height() const { return height_; }
  unsigned framebuffer() const { return framebuffer_; }
  // The colour texture; only with one sample.
  unsigned colorTexture() const { return color_; }

 private:
  void Create();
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
