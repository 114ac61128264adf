#include "platform/render/texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/draw_list_2d.h"
#include "platform/render/gl_driver.h"

namespace velkor::platform {
namespace {

// Sharp enough for road lines at the horizon, and nearly free on graphics hardware.
constexpr float kWantedAnisotropy = 8.0f;

void Upload(const Image2D& image) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
}

// Uploads each run of rows that changed after version `since` into the bound texture,
// which has the image's size.
void UploadRowsChangedSince(const Image2D& image, std::uint64_t since) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto changed = [&image, since](int y) { return image.rowVersions[static_cast<std::size_t>(y)] > since; };
  for (int top = 0; top < image.height; ++top) {
    if (!changed(top)) continue;
    int bottom = top + 1;
    while (bottom < image.height && changed(bottom)) ++bottom;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data() + static_cast<std::size_t>(top) * image.width * 4);
    top = bottom;
  }
}

}  // namespace

TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const bool offered = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  // Mesa's software rasterisers filter anisotropically at a cost that dwarfs the rest
  // of the frame (llvmpipe: three times the whole frame's time at 1280 x 720), so
  // there surface textures stay trilinear.
  if (offered && !IsSoftwareRasteriser()) {
    GLfloat largest = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    anisotropy_ = std::clamp(largest, 1.0f, kWantedAnisotropy);
  }
}

TextureCache::~TextureCache() {
  for (const auto& [image, gpu] : overlays_) glDeleteTextures(1, &gpu.texture);
  for (const auto& [image, gpu] : surfaces_) glDeleteTextures(1, &gpu.texture);
  glDeleteTextures(1, &white_);
}

unsigned TextureCache::Overlay(const Image2D* image) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return white_;
  OverlayTexture& gpu = overlays_[image];
  if (gpu.texture != 0 && gpu.version == image->version && gpu.width == image->width &&
      gpu.height == image->height) {
    return gpu.texture;
  }
  if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  const bool resized = gpu.width != image->width || gpu.height != image->height;
  if (image->rowVersions.size() != static_cast<std::size_t>(image->height)) {
    Upload(*image);
  } else {
    // The storage first, then only the rows in use: the whole image would be a copy of
    // mostly unused texels on every glyph added.
    if (resized) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    UploadRowsChangedSince(*image, resized ? 0 : gpu.version);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = image->version;
  gpu.width = image->width;
  gpu.height = image->height;
  return gpu.texture;
}

unsigned TextureCache::Surface(const std::shared_ptr<const Image2D>& image, bool anisotropic) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return white_;
  SurfaceTexture& gpu = surfaces_[image.get()];
  if (gpu.texture != 0 && !gpu.source.expired()) return gpu.texture;
  if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
  gpu.source = image;
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  Upload(*image);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (anisotropic && anisotropy_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
  return gpu.texture;
}

void TextureCache::DropUnused() {
  std::erase_if(surfaces_, [](const auto& entry) {
    if (!entry.second.source.expired()) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
}

}  // namespace velkor::platform
