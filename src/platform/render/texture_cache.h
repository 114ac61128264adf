#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace velkor::platform {

struct Image2D;

// The GL textures of the CPU images the renderer draws. Needs a current GL context
// for its whole life.
class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // An overlay image (glyph atlas, sprites): drawn pixel for pixel, so one level,
  // linear, clamped at the edges; uploaded again when its version changes (only its
  // changed rows when it keeps row versions). A 1 × 1 white texture for nullptr or an
  // empty image.
  unsigned Overlay(const Image2D* image);
  // A repeating, mipmapped surface texture; `anisotropic` for one seen at grazing
  // angles whose lines must stay sharp into the distance (the road), where the driver
  // offers it and is not a software rasteriser, which pays dearly for it. The sky's
  // soft noise does without. Dropped once the last owner lets the image go;
  // an image keeps the filtering it was first drawn with.
  unsigned Surface(const std::shared_ptr<const Image2D>& image, bool anisotropic);
  // Drops the surface textures whose images are gone.
  void DropUnused();

  // The anisotropy surface textures are filtered with; 1 without the extension and on
  // software rasterisers.
  float anisotropy() const { return anisotropy_; }

 private:
  struct OverlayTexture {
    unsigned texture = 0;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  struct SurfaceTexture {
    std::weak_ptr<const Image2D> source;
    unsigned texture = 0;
  };

  std::unordered_map<const Image2D*, OverlayTexture> overlays_;
  std::unordered_map<const Image2D*, SurfaceTexture> surfaces_;
  unsigned white_ = 0;
  float anisotropy_ = 1.0f;
};

}  // namespace velkor::platform
