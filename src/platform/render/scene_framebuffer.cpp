/*
 * Keeps an off-screen colour and depth framebuffer at the size last asked of Begin, which builds
 * it on first use, rebuilds it when the size changes and binds it for drawing.
 */
#include "platform/render/scene_framebuffer.h"

#include <epoxy/gl.h>

namespace velkor::platform {

SceneFramebuffer::SceneFramebuffer(int samples) : samples_(samples) {}

SceneFramebuffer::~SceneFramebuffer() { Release(); }

// Also runs before the first Create, as GL ignores the name 0 in deletes.
void SceneFramebuffer::Release() {
  if (samples_ == 1) {
    glDeleteTextures(1, &color_);
  } else {
    glDeleteRenderbuffers(1, &color_);
  }
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
  // Zero tells Begin to build anew, and keeps a second Release from deleting names GL has since
  // reused.
  color_ = depth_ = framebuffer_ = 0;
}

void SceneFramebuffer::Create() {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (samples_ == 1) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, so the default mipmapped filter would leave the texture incomplete for
    // sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples_ == 1) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  } else {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneFramebuffer::Begin(int width, int height) {
  // After 800×600, another 800×600 reuses the buffers and 1024×600 rebuilds them. An incomplete
  // framebuffer keeps its nonzero name, so a failure is not retried until the size changes.
  if (framebuffer_ == 0 || width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    Create();
  }
  // Create leaves its framebuffer bound, so a failure must bind 0, the window, again.
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
  return complete_;
}

}  // namespace velkor::platform
