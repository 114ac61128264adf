/*
 * Copies the framebuffer's pixels into a tightly packed RGB buffer and encodes that as a PNG,
 * turning a failed write into an exception.
 */
#include "platform/render/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/render_error.h"

namespace velkor::platform {

void SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  const auto stride = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
  // By default GL starts rows on 4-byte boundaries: at width 5 the 15-byte rows would lie 16 apart
  // and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(),
                     static_cast<int>(stride)) == 0) {
    throw RenderError(fmt::format("cannot write the screenshot {}", file.string()));
  }
}

}  // namespace velkor::platform
