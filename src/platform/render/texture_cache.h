#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace velkor::platform {

struct Image2D;

// An overlay image's texture and the factor its v coordinates are scaled by: an image
// that keeps row versions gets a texture only as tall as its rows in use, rounded up
// to a power of two, so the scaled coordinates land on the very same texels.
struct OverlayTexture {
  unsigned texture = 0;
  float vScale = 1.0f;
};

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
  OverlayTexture Overlay(const Image2D* image);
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
  struct OverlayUpload {
    unsigned texture = 0;
    std::uint64_t version = 0;
    int width = 0;
    int imageHeight = 0;
    int height = 0;  // the texture's rows
  };

  static void Refresh(const Image2D& image, OverlayUpload& gpu);
  struct SurfaceTexture {
    std::weak_ptr<const Image2D> source;
    unsigned texture = 0;
  };

  std::unordered_map<const Image2D*, OverlayUpload> overlays_;
  std::unordered_map<const Image2D*, SurfaceTexture> surfaces_;
  unsigned white_ = 0;
  float anisotropy_ = 1.0f;
};

}  // namespace velkor::platform
