#include "platform/render/edge_smoothing_target.h"

#include <epoxy/gl.h>

#include "platform/render/shader_program.h"
#include "platform/render/shaders.h"

namespace velkor::platform {

EdgeSmoothingTarget::EdgeSmoothingTarget()
    : program_(std::make_unique<ShaderProgram>("edge smoothing", shaders::kFullScreenVertex,
                                               shaders::kEdgeSmoothingFragment)) {
  glGenVertexArrays(1, &emptyVao_);
}

EdgeSmoothingTarget::~EdgeSmoothingTarget() {
  Release();
  glDeleteVertexArrays(1, &emptyVao_);
}

void EdgeSmoothingTarget::Release() {
  glDeleteTextures(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
  color_ = depth_ = framebuffer_ = 0;
}

bool EdgeSmoothingTarget::Begin(int width, int height) {
  if (framebuffer_ == 0 || width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
  return complete_;
}

void EdgeSmoothingTarget::ResolveToWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program_->Use();
  glUniform1i(program_->Uniform("uScene"), 0);
  glUniform2i(program_->Uniform("uLast"), width_ - 1, height_ - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace velkor::platform
