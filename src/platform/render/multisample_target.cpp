/*
 * Resolves the scene's colour samples with one blit between rectangles of equal size, which a
 * multisampled source requires, and leaves the depth buffer behind.
 */
#include "platform/render/multisample_target.h"

#include <epoxy/gl.h>

namespace velkor::platform {

void MultisampleTarget::ResolveToWindow() {
  const int width = buffers_.width();
  const int height = buffers_.height();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers_.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace velkor::platform
