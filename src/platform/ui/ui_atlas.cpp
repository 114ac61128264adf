#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <vector>

#include "platform/ui/procedural_sprites.h"

namespace velkor::platform {

namespace {

constexpr int kCell = 128;
// Transparent pixels around each sprite, so filtering never reaches its neighbour.
constexpr int kGutter = 2;
constexpr int kSprite = kCell - 2 * kGutter;
constexpr int kSamples = 4;  // per axis, for smooth edges
constexpr int kPadding = 1;

// Coverage of one pixel of a shape's square, 0 … 255.
std::uint8_t Coverage(const SpriteShape& shape, int x, int y) {
  int covered = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const Vector2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSprite,
                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSprite);
      if (shape.inside(p)) ++covered;
    }
  }
  return static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
}

}  // namespace

UiAtlas::UiAtlas() {
  image_.width = kSize;
  image_.height = kSize;
  image_.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  // White everywhere with zero alpha, so filtering at glyph edges stays white.
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4) image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
  const int perRow = kSize / kCell;
  int index = 0;
  for (const SpriteShape& shape : ProceduralSprites()) {
    const int cellX = (index % perRow) * kCell + kGutter;
    const int cellY = (index / perRow) * kCell + kGutter;
    DrawSprite(shape, cellX, cellY);
    sprites_.emplace(std::string(shape.name), Sprite{Region(cellX, cellY, kSprite, kSprite), shape.border * kSprite});
    ++index;
  }
  const Sprite& white = sprites_.at("White");
  white_ = white.region;
  white_.u0 = white_.u1 = (white.region.u0 + white.region.u1) * 0.5f;
  white_.v0 = white_.v1 = (white.region.v0 + white.region.v1) * 0.5f;
  glyphTop_ = ((index + perRow - 1) / perRow) * kCell;
  ClearGlyphs();
}

// Samples the shape at the pixel corners first; only pixels whose corners disagree
// (the edges) are supersampled.
void UiAtlas::DrawSprite(const SpriteShape& shape, int left, int top) {
  std::vector<bool> corners(static_cast<std::size_t>(kSprite + 1) * (kSprite + 1));
  for (int y = 0; y <= kSprite; ++y) {
    for (int x = 0; x <= kSprite; ++x) {
      corners[static_cast<std::size_t>(y) * (kSprite + 1) + x] =
          shape.inside(Vector2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(kSprite));
    }
  }
  const auto corner = [&corners](int x, int y) { return corners[static_cast<std::size_t>(y) * (kSprite + 1) + x]; };
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      const bool inside = corner(x, y);
      const bool uniform = corner(x + 1, y) == inside && corner(x, y + 1) == inside && corner(x + 1, y + 1) == inside;
      const std::size_t at = (static_cast<std::size_t>(top + y) * kSize + left + x) * 4 + 3;
      image_.rgba[at] = uniform ? (inside ? 255 : 0) : Coverage(shape, x, y);
    }
  }
}

const Sprite* UiAtlas::FindSprite(std::string_view name) const {
  const auto found = sprites_.find(std::string(name));
  return found != sprites_.end() ? &found->second : nullptr;
}

bool UiAtlas::AddGlyph(const std::uint8_t* coverage, int width, int height, int pitch, AtlasRegion& region) {
  if (shelfX_ + width + kPadding > kSize) {
    shelfX_ = kPadding;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > kSize || width + 2 * kPadding > kSize) return false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(shelfY_ + y) * kSize + shelfX_ + x) * 4 + 3;
      image_.rgba[at] = coverage[static_cast<std::size_t>(y) * pitch + x];
    }
  }
  region = Region(shelfX_, shelfY_, width, height);
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  ++image_.version;
  return true;
}

void UiAtlas::ClearGlyphs() {
  for (std::size_t at = static_cast<std::size_t>(glyphTop_) * kSize * 4; at < image_.rgba.size(); at += 4) {
    image_.rgba[at + 3] = 0;
  }
  shelfX_ = kPadding;
  shelfY_ = glyphTop_ + kPadding;
  shelfHeight_ = 0;
  ++image_.version;
}

AtlasRegion UiAtlas::Region(int x, int y, int width, int height) const {
  const float size = static_cast<float>(kSize);
  return AtlasRegion{static_cast<float>(x) / size, static_cast<float>(y) / size,
                     static_cast<float>(x + width) / size, static_cast<float>(y + height) / size, width, height};
}

}  // namespace velkor::platform
