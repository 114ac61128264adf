#include "platform/render/texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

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

// The texture rows an image with row versions needs: down to its last row in use,
// rounded up to a power of two, so that v scaled by the image's height over them is
// exact; the whole image when its height is no power of two.
int RowsInUse(const Image2D& image) {
  if (!std::has_single_bit(static_cast<unsigned>(image.height))) return image.height;
  int extent = image.height;
  while (extent > 1 && image.rowVersions[static_cast<std::size_t>(extent) - 1] == 0) --extent;
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(extent)));
}

// Uploads each run of the top `rows` rows that changed after version `since` into the
// bound texture, which is the image's width and `rows` tall.
void UploadRowsChangedSince(const Image2D& image, int rows, std::uint64_t since) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto changed = [&image, since](int y) { return image.rowVersions[static_cast<std::size_t>(y)] > since; };
  for (int top = 0; top < rows; ++top) {
    if (!changed(top)) continue;
    int bottom = top + 1;
    while (bottom < rows && changed(bottom)) ++bottom;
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

OverlayTexture TextureCache::Overlay(const Image2D* image) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return {white_, 1.0f};
  OverlayUpload& gpu = overlays_[image];
  if (gpu.texture == 0 || gpu.version != image->version || gpu.width != image->width ||
      gpu.imageHeight != image->height) {
    Refresh(*image, gpu);
  }
  return {gpu.texture, static_cast<float>(image->height) / static_cast<float>(gpu.height)};
}

void TextureCache::Refresh(const Image2D& image, OverlayUpload& gpu) {
  if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  const bool sameImage = gpu.width == image.width && gpu.imageHeight == image.height;
  if (image.rowVersions.size() != static_cast<std::size_t>(image.height)) {
    Upload(image);
    gpu.height = image.height;
  } else {
    // Storage for the rows in use (it never shrinks), then only the rows that changed:
    // the whole image would be a copy of mostly unused texels, and the driver clears
    // all of a texture's storage when it makes it.
    const int rows = std::max(RowsInUse(image), sameImage ? gpu.height : 0);
    const bool fresh = !sameImage || rows != gpu.height;
    if (fresh) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UploadRowsChangedSince(image, rows, fresh ? 0 : gpu.version);
    gpu.height = rows;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = image.version;
  gpu.width = image.width;
  gpu.imageHeight = image.height;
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
