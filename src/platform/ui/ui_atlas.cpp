/*
 * Builds the UI atlas image in memory and hands out space in it for glyphs. The constructor draws
 * the procedural shapes and then the pictures into a grid of square cells, and glyph space starts
 * at the first whole row of cells below them. AddGlyph fills that space in shelves, left to right
 * and top to bottom, until it returns false. ClearGlyphs empties it again, after which regions
 * handed out earlier no longer hold their glyphs. The image version is raised before rows are
 * stamped with it, so a row's stamp tells when it last changed.
 */
#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/procedural_sprites.h"

namespace velkor::platform {

namespace {

constexpr int kCell = 128;
// Transparent pixels around each sprite, so filtering never reaches its neighbour.
constexpr int kGutter = 2;
// 124 pixels: the cell less a gutter on both sides.
constexpr int kSprite = kCell - 2 * kGutter;
constexpr int kSamples = 4;  // per axis, for smooth edges
constexpr int kPadding = 1;

using Inside = std::function<bool(Vector2)>;

// Coverage of one pixel of a shape's square, 0 … 255.
std::uint8_t Coverage(const Inside& inside, int x, int y) {
  int covered = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const Vector2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSprite,
                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSprite);
      if (inside(p)) ++covered;
    }
  }
  // Rounds down: 8 of the 16 samples inside give 8 * 255 / 16 = 127.
  return static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
}

// The coverage of every pixel of a sprite, row by row. The shape is sampled at the
// pixel corners first; only pixels whose corners disagree (the edges) are
// supersampled.
std::vector<std::uint8_t> CoverageMap(const Inside& inside) {
  // One more corner than pixels per axis (125 by 125), so neighbouring pixels share corners and
  // the shape is tested once for each.
  std::vector<bool> corners(static_cast<std::size_t>(kSprite + 1) * (kSprite + 1));
  for (int y = 0; y <= kSprite; ++y) {
    for (int x = 0; x <= kSprite; ++x) {
      corners[static_cast<std::size_t>(y) * (kSprite + 1) + x] =
          inside(Vector2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(kSprite));
    }
  }
  const auto corner = [&corners](int x, int y) { return corners[static_cast<std::size_t>(y) * (kSprite + 1) + x]; };
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kSprite) * kSprite);
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      const bool in = corner(x, y);
      const bool uniform = corner(x + 1, y) == in && corner(x, y + 1) == in && corner(x + 1, y + 1) == in;
      coverage[static_cast<std::size_t>(y) * kSprite + x] = uniform ? (in ? 255 : 0) : Coverage(inside, x, y);
    }
  }
  return coverage;
}

// Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because a value outside 0
// … 1 would not fit the byte.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f)); }

}  // namespace

UiAtlas::UiAtlas() {
  image_.width = kSize;
  image_.height = kSize;
  image_.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  image_.rowVersions.assign(kSize, 0);
  // White everywhere with zero alpha, so filtering at glyph edges stays white.
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4) image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
  const int perRow = kSize / kCell;
  // Runs on through both loops, so the pictures take the cells after the shapes. With 16 cells per
  // row, index 17 is column 1 of row 1 and its sprite starts at pixel (130, 130), past the gutter.
  int index = 0;
  for (const SpriteShape& shape : ProceduralSprites()) {
    const int cellX = (index % perRow) * kCell + kGutter;
    const int cellY = (index / perRow) * kCell + kGutter;
    DrawSprite(shape, cellX, cellY);
    // The shape's border is a fraction of the sprite's side: 0.25 becomes 31 pixels. For two equal
    // names emplace keeps the first, though the second still uses up a cell.
    sprites_.emplace(std::string(shape.name), Sprite{Region(cellX, cellY, kSprite, kSprite), shape.border * kSprite});
    ++index;
  }
  for (const SpritePicture& picture : ProceduralPictures()) {
    const int cellX = (index % perRow) * kCell + kGutter;
    const int cellY = (index / perRow) * kCell + kGutter;
    DrawPicture(picture, cellX, cellY);
    sprites_.emplace(std::string(picture.name), Sprite{Region(cellX, cellY, kSprite, kSprite), 0.0f});
    ++index;
  }
  // at() throws for a missing name, so the shapes or pictures must include one called White.
  const Sprite& white = sprites_.at("White");
  white_ = white.region;
  // Collapsed to the sprite's centre, 62 pixels from its edges, so filtering cannot reach the
  // transparent gutter.
  white_.u0 = white_.u1 = (white.region.u0 + white.region.u1) * 0.5f;
  white_.v0 = white_.v1 = (white.region.v0 + white.region.v1) * 0.5f;
  // Rounds up to whole rows of cells: 20 sprites need (20 + 15) / 16 = 2 rows, so glyphs start at
  // pixel row 256.
  glyphTop_ = ((index + perRow - 1) / perRow) * kCell;
  ++image_.version;
  MarkRowsChanged(0, glyphTop_);
  // Needs glyphTop_ to place the first shelf. The glyph rows are still at version 0, so no pixels
  // are rewritten.
  ClearGlyphs();
}

void UiAtlas::DrawSprite(const SpriteShape& shape, int left, int top) {
  const std::vector<std::uint8_t> coverage = CoverageMap(shape.inside);
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      // Writes alpha only; the colour stays the white the constructor filled in.
      image_.rgba[(static_cast<std::size_t>(top + y) * kSize + left + x) * 4 + 3] =
          coverage[static_cast<std::size_t>(y) * kSprite + x];
    }
  }
}

// Each layer over the ones below, with straight alpha. Pixels no layer covers keep
// the colour of the bottom layer (with alpha 0), so filtering at the picture's edge
// never mixes in the atlas's white.
void UiAtlas::DrawPicture(const SpritePicture& picture, int left, int top) {
  std::vector<std::vector<std::uint8_t>> coverage;
  coverage.reserve(picture.layers.size());
  for (const PictureLayer& layer : picture.layers) coverage.push_back(CoverageMap(layer.inside));
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      const Vector2 p((static_cast<float>(x) + 0.5f) / kSprite, (static_cast<float>(y) + 0.5f) / kSprite);
      // Needs at least one layer.
      Color out = picture.layers.front().color(p);
      out.a = 0.0f;
      for (std::size_t i = 0; i < picture.layers.size(); ++i) {
        const float covered = static_cast<float>(coverage[i][static_cast<std::size_t>(y) * kSprite + x]) / 255.0f;
        if (covered <= 0.0f) continue;
        const Color paint = picture.layers[i].color(p);
        const float alpha = paint.a * covered;
        // What still shows of the layers below. A half-transparent layer over an opaque one gives
        // alpha 0.5, below 0.5 and total 1, an even mix; over nothing, below is 0 and the layer
        // keeps its own colour.
        const float below = out.a * (1.0f - alpha);
        const float total = alpha + below;
        out = {(paint.r * alpha + out.r * below) / total, (paint.g * alpha + out.g * below) / total,
               (paint.b * alpha + out.b * below) / total, total};
      }
      const std::size_t at = (static_cast<std::size_t>(top + y) * kSize + left + x) * 4;
      image_.rgba[at] = Channel(out.r);
      image_.rgba[at + 1] = Channel(out.g);
      image_.rgba[at + 2] = Channel(out.b);
      image_.rgba[at + 3] = Channel(out.a);
    }
  }
}

const Sprite* UiAtlas::FindSprite(std::string_view name) const {
  // No method changes sprites_ after the constructor, so callers may hold on to the pointer while
  // the atlas lives.
  const auto found = sprites_.find(std::string(name));
  return found != sprites_.end() ? &found->second : nullptr;
}

bool UiAtlas::AddGlyph(const std::uint8_t* coverage, int width, int height, int pitch, AtlasRegion& region) {
  // Starts a new shelf under the tallest glyph of this one. At shelfX_ 2040 a glyph 10 wide would
  // end at 2051 with its padding, past 2048.
  if (shelfX_ + width + kPadding > kSize) {
    shelfX_ = kPadding;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  // The width test catches a glyph too wide even for an empty shelf. On failure neither the pixels
  // nor `region` are touched.
  if (shelfY_ + height + kPadding > kSize || width + 2 * kPadding > kSize) return false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(shelfY_ + y) * kSize + shelfX_ + x) * 4 + 3;
      // `pitch` is the distance between source rows in bytes and may exceed the width.
      image_.rgba[at] = coverage[static_cast<std::size_t>(y) * pitch + x];
    }
  }
  region = Region(shelfX_, shelfY_, width, height);
  ++image_.version;
  // The padding rows above and below go along, so filtering at the glyph's edge reads
  // uploaded texels.
  MarkRowsChanged(shelfY_ - kPadding, shelfY_ + height + kPadding);
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void UiAtlas::ClearGlyphs() {
  ++image_.version;
  // Only rows glyphs were drawn into hold any coverage; the others are clear already.
  for (int y = glyphTop_; y < kSize; ++y) {
    std::uint64_t& changed = image_.rowVersions[static_cast<std::size_t>(y)];
    if (changed == 0) continue;
    const std::size_t rowStart = static_cast<std::size_t>(y) * kSize * 4;
    for (std::size_t at = rowStart; at < rowStart + static_cast<std::size_t>(kSize) * 4; at += 4) {
      image_.rgba[at + 3] = 0;
    }
    // Stamped with the new version so that the emptied row counts as changed, and never back to 0,
    // which marks a row as untouched.
    changed = image_.version;
  }
  shelfX_ = kPadding;
  shelfY_ = glyphTop_ + kPadding;
  shelfHeight_ = 0;
}

void UiAtlas::MarkRowsChanged(int top, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, kSize); ++y) {
    image_.rowVersions[static_cast<std::size_t>(y)] = image_.version;
  }
}

AtlasRegion UiAtlas::Region(int x, int y, int width, int height) const {
  const float size = static_cast<float>(kSize);
  return AtlasRegion{static_cast<float>(x) / size, static_cast<float>(y) / size,
                     static_cast<float>(x + width) / size, static_cast<float>(y + height) / size, width, height};
}

}  // namespace velkor::platform
