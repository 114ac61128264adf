/*
 * Copies the scene's colour texture into the window's framebuffer by drawing three vertices
 * through the smoothing shader. The vertex array has no attributes, but a core profile context
 * draws nothing without one bound.
 */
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

EdgeSmoothingTarget::~EdgeSmoothingTarget() { glDeleteVertexArrays(1, &emptyVao_); }

void EdgeSmoothingTarget::ResolveToWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Both stay off afterwards, so a later pass that needs them must enable them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program_->Use();
  glUniform1i(program_->Uniform("uScene"), 0);
  // The last texel's indices: a width of 800 gives 799.
  glUniform2i(program_->Uniform("uLast"), buffers_.width() - 1, buffers_.height() - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, buffers_.colorTexture());
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace velkor::platform
