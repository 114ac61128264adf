/*
 * Draws the scene into an offscreen buffer of limited size and carries it to the window with
 * full-screen triangles. Begin fixes both the window's and the scene's size, and ResolveToWindow
 * compares them, so it has to follow a Begin of the same frame size. Equal sizes take one pass;
 * otherwise a second pass stretches the smoothed picture.
 */
#include "platform/render/edge_smoothing_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/shader_program.h"
#include "platform/render/shaders.h"

namespace velkor::platform {

SceneSize SceneSizeWithin(int width, int height, int budget) {
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  if (pixels <= budget) return {width, height};
  // The budget limits the area, so each side shrinks by the square root: 2560 × 1440 is four times
  // 921600 pixels, the scale is 0.5 and the scene 1280 × 720. Rounding down stays within the
  // budget, and a very thin window still keeps a side of 1.
  const double scale = std::sqrt(budget / pixels);
  const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::floor(side * scale))); };
  return {scaled(width), scaled(height)};
}

EdgeSmoothingTarget::EdgeSmoothingTarget()
    : program_(std::make_unique<ShaderProgram>("edge smoothing", shaders::kFullScreenVertex,
                                               shaders::kEdgeSmoothingFragment)) {
  // Holds no attributes, but a core profile context draws nothing without a bound vertex array.
  glGenVertexArrays(1, &emptyVao_);
}

EdgeSmoothingTarget::~EdgeSmoothingTarget() { glDeleteVertexArrays(1, &emptyVao_); }

bool EdgeSmoothingTarget::Begin(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  const SceneSize scene = SceneSizeWithin(width, height, kPixelBudget);
  return buffers_.Begin(scene.width, scene.height);
}

void EdgeSmoothingTarget::ResolveToWindow() {
  const int width = buffers_.width();
  const int height = buffers_.height();
  const bool stretched = width != windowWidth_ || height != windowHeight_;
  // Smoothed straight into the window, or into a picture of the scene's size first.
  if (!stretched || !smoothed_.Begin(width, height)) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program_->Use();
  glUniform1i(program_->Uniform("uScene"), 0);
  glUniform2i(program_->Uniform("uLast"), width - 1, height - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, buffers_.colorTexture());
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glViewport(0, 0, windowWidth_, windowHeight_);
  if (!stretched) return;
  // A pass of our own rather than a filtered blit, which llvmpipe makes through a
  // slower general path (about twice the pass's cost at 1920 × 1080).
  if (stretch_ == nullptr) {
    stretch_ = std::make_unique<ShaderProgram>("stretch", shaders::kFullScreenVertex, shaders::kStretchFragment);
  }
  // Leaves the smoothed picture's framebuffer before its texture is read, as GL leaves sampling
  // the current draw target undefined.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stretch_->Use();
  glUniform1i(stretch_->Uniform("uPicture"), 0);
  glUniform2f(stretch_->Uniform("uWindow"), static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
  // Texture unit 0, the empty vertex array and the disabled depth test and blending carry over
  // from the first pass.
  glBindTexture(GL_TEXTURE_2D, smoothed_.colorTexture());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace velkor::platform
