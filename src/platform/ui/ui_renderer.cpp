/*
 * Turns the elements of a UiTree into triangles and quads in window pixels. Build has DrawAll walk
 * the elements in tree order, convert each rectangle from canvas units and hand it to DrawImage or
 * to the text layout. Both draw from the one atlas, sprites from its fixed part and glyphs through
 * the glyph cache. If the atlas fills up during the walk, glyphs are dropped and the whole list is
 * built once more.
 */
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/quad_batcher.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"

namespace velkor::platform {

namespace {

constexpr int kRadialSegments = 64;

// Fills a rectangle from the top by `fraction` of a full turn, as a fan of
// triangles from its centre; texture coordinates follow the position.
void DrawRadial(Vector2 topLeft, Vector2 size, const AtlasRegion& region, float fraction, bool clockwise,
                std::uint32_t rgba, QuadBatcher& batcher) {
  const Vector2 center = topLeft + size * 0.5f;
  const auto vertexAt = [&](Vector2 position) {
    const Vector2 t = (position - topLeft) / size;
    return Vertex2D{position.x, position.y, region.u0 + (region.u1 - region.u0) * t.x,
                    region.v0 + (region.v1 - region.v0) * t.y, rgba};
  };
  const auto edgePoint = [&](float angle) {
    // Angle 0 points up, as y grows downwards in the window. A clockwise quarter turn gives (1,
    // 0), the right-hand side.
    const Vector2 direction(clockwise ? std::sin(angle) : -std::sin(angle), -std::cos(angle));
    // The distance from the centre to the rectangle's edge along this direction: the nearer of the
    // vertical and horizontal sides. In a 100 by 40 rectangle, straight up gives min(1e9, 20) =
    // 20. The large value stands in for a side the ray runs parallel to, avoiding a division by
    // zero.
    const float reach = std::min(std::abs(direction.x) > 1e-6f ? size.x * 0.5f / std::abs(direction.x) : 1e9f,
                                 std::abs(direction.y) > 1e-6f ? size.y * 0.5f / std::abs(direction.y) : 1e9f);
    return center + direction * reach;
  };
  // Keeps the step angle about equal for every fill: a quarter turn takes 16 segments. The minimum
  // of 1 keeps the divisions below valid at fraction 0, which gives a triangle without area.
  const int segments = std::max(1, static_cast<int>(std::ceil(fraction * kRadialSegments)));
  const float sweep = fraction * 2.0f * std::numbers::pi_v<float>;
  const Vertex2D middle = vertexAt(center);
  for (int i = 0; i < segments; ++i) {
    const float from = sweep * static_cast<float>(i) / static_cast<float>(segments);
    const float to = sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vertex2D a = vertexAt(edgePoint(from));
    const Vertex2D b = vertexAt(edgePoint(to));
    // Swapped for counter-clockwise fills, so the triangles wind the same way in both directions.
    batcher.Triangle(middle, clockwise ? a : b, clockwise ? b : a);
  }
}

}  // namespace

// glyphs_ is built with atlas_, so atlas_ must stay declared before it.
UiRenderer::UiRenderer(FontSettings fonts) : glyphs_(atlas_, std::move(fonts)) {}

void UiRenderer::Build(const UiTree& tree, DrawList2D& list) {
  DrawAll(tree, list);
  if (!glyphs_.atlasFull()) return;
  // Atlas and cache are cleared together, or the cache would keep regions whose pixels are gone.
  // The list must be redrawn too, as its quads hold the old coordinates. There is no third pass:
  // if this frame's glyphs still do not fit, the second result stands.
  atlas_.ClearGlyphs();
  glyphs_.Clear();
  DrawAll(tree, list);
}

void UiRenderer::DrawAll(const UiTree& tree, DrawList2D& list) {
  list.Clear();
  QuadBatcher batcher(list, atlas_.image());
  for (const UiElement& element : tree.elements()) {
    const Graphic* graphic = element.graphic;
    if (graphic == nullptr || graphic->DrawColor().a <= 0.0f) continue;
    const float canvasScale = element.canvas->scale();
    const UiRect& shown = element.shownRect;
    // Flips y, from up in the canvas to down in the window. With a canvas 1080 pixels high and
    // scale 2, a top edge at 500 units lies 1080 - 1000 = 80 pixels from the top.
    const Vector2 topLeft(shown.min.x * canvasScale, element.canvas->screenPixels().y - shown.max().y * canvasScale);
    const Vector2 size = shown.size * canvasScale;
    const float scale = canvasScale * element.shownScale;
    if (size.x <= 0.0f || size.y <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic); image != nullptr) {
      DrawImage(*image, topLeft, size, scale, batcher);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic); text != nullptr) {
      textLayout_.Draw(*text, topLeft, size, scale, glyphs_, batcher);
    }
  }
}

void UiRenderer::DrawImage(const Image& image, Vector2 topLeft, Vector2 size, float scale,
                           QuadBatcher& batcher) const {
  const std::uint32_t rgba = PackRgba(image.DrawColor());
  const Sprite* sprite = image.sprite.empty() ? nullptr : atlas_.FindSprite(image.sprite);
  // An empty or unknown sprite name draws a plain rectangle in the image's colour. Sliced looks
  // like Simple here, as there are no corners to keep.
  if (sprite == nullptr) {
    const Vector2 white(atlas_.whiteU(), atlas_.whiteV());
    const bool filled = image.imageType == ImageType::Filled;
    if (filled && image.fillMethod == FillMethod::Radial360) {
      DrawRadial(topLeft, size, AtlasRegion{white.x, white.y, white.x, white.y}, image.fillAmount(),
                 image.fillClockwise, rgba, batcher);
      return;
    }
    const float width = filled ? size.x * image.fillAmount() : size.x;
    if (width > 0.0f) batcher.Quad(topLeft, topLeft + Vector2(width, size.y), white, white, rgba);
    return;
  }
  const AtlasRegion& region = sprite->region;
  switch (image.imageType) {
    case ImageType::Simple:
      batcher.Quad(topLeft, topLeft + size, {region.u0, region.v0}, {region.u1, region.v1}, rgba);
      return;
    case ImageType::Sliced: {
      // Limited to half the rectangle so opposite corners never overlap: a border of 31 at scale 2
      // is 62 pixels, but only 50 in a rectangle 100 wide.
      const float corner = std::min({sprite->border * scale, size.x * 0.5f, size.y * 0.5f});
      // Does not follow that limit, so a reduced corner shows the whole border squeezed instead of
      // cut off.
      const float cornerU = sprite->border / static_cast<float>(UiAtlas::kSize);
      const float xs[4] = {topLeft.x, topLeft.x + corner, topLeft.x + size.x - corner, topLeft.x + size.x};
      const float ys[4] = {topLeft.y, topLeft.y + corner, topLeft.y + size.y - corner, topLeft.y + size.y};
      const float us[4] = {region.u0, region.u0 + cornerU, region.u1 - cornerU, region.u1};
      const float vs[4] = {region.v0, region.v0 + cornerU, region.v1 - cornerU, region.v1};
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          // Skips empty strips: the middle ones when the corners meet, the outer ones when the
          // border is 0.
          if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
          batcher.Quad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                       {us[column + 1], vs[row + 1]}, rgba);
        }
      }
      return;
    }
    case ImageType::Filled: {
      const float fill = image.fillAmount();
      if (fill <= 0.0f) return;
      if (image.fillMethod == FillMethod::Radial360) {
        DrawRadial(topLeft, size, region, fill, image.fillClockwise, rgba, batcher);
        return;
      }
      // Cuts the texture at the same fraction as the rectangle, so filling uncovers the sprite
      // from the left without stretching it.
      batcher.Quad(topLeft, topLeft + Vector2(size.x * fill, size.y), {region.u0, region.v0},
                   {region.u0 + (region.u1 - region.u0) * fill, region.v1}, rgba);
      return;
    }
  }
}

}  // namespace velkor::platform
