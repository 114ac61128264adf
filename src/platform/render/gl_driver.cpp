/*
 * Searches the renderer name the driver reports for two known substrings; when GL returns no name
 * the answer is false.
 */
#include "platform/render/gl_driver.h"

#include <epoxy/gl.h>

#include <string_view>

namespace velkor::platform {

bool IsSoftwareRasteriser() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) return false;
  const std::string_view name(renderer);
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

}  // namespace velkor::platform
