#include "platform/render/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/render_error.h"

namespace velkor::platform {

void SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  const auto stride = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  stbi_flip_vertically_on_write(1);
  // Encoded in memory and written here, since stb's own file writer does not check
  // its writes (a full disk would leave a cut file and report success).
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 3, pixels.data(), static_cast<int>(stride)) == 0) {
    throw RenderError(fmt::format("cannot encode the screenshot {}", file.string()));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (out.fail()) {
    throw RenderError(fmt::format("cannot write the screenshot {} ({})", file.string(), std::strerror(errno)));
  }
}

}  // namespace velkor::platform
