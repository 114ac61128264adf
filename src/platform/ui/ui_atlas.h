#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/draw_list_2d.h"

namespace velkor::platform {

struct SpritePicture;
struct SpriteShape;

// A region of the atlas: texture coordinates and its size in atlas pixels.
struct AtlasRegion {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
  int width = 0;
  int height = 0;
};

// A named sprite; `border` is the corner size in pixels kept unstretched when sliced.
struct Sprite {
  AtlasRegion region;
  float border = 0.0f;
};

// The one image the user interface draws from, so a whole frame is one batch: the
// procedural sprites and pictures at the top, glyphs packed in shelves below them. When glyph
// space runs out the glyphs are dropped (ClearGlyphs) and packed again. The image keeps
// the version each row last changed at, so the renderer uploads only the rows in use
// and, later, only the rows new glyphs went into.
class UiAtlas {
 public:
  static constexpr int kSize = 2048;

  UiAtlas();

  const Image2D& image() const { return image_; }
  // nullptr for a name that is no sprite.
  const Sprite* FindSprite(std::string_view name) const;
  // A texture coordinate inside the plain white sprite, for untextured quads.
  float whiteU() const { return white_.u0; }
  float whiteV() const { return white_.v0; }

  // Copies an 8-bit coverage bitmap (white with that alpha) into free glyph space;
  // false when there is no room left.
  bool AddGlyph(const std::uint8_t* coverage, int width, int height, int pitch, AtlasRegion& region);
  void ClearGlyphs();

 private:
  void DrawSprite(const SpriteShape& shape, int left, int top);
  void DrawPicture(const SpritePicture& picture, int left, int top);
  AtlasRegion Region(int x, int y, int width, int height) const;
  // Notes rows [top, bottom) as changed at the image's current version.
  void MarkRowsChanged(int top, int bottom);

  Image2D image_;
  std::unordered_map<std::string, Sprite> sprites_;
  AtlasRegion white_;
  int glyphTop_ = 0;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace velkor::platform
