/*
 * Turns an icon recipe, a square canvas with a list of shapes, into either SVG text or a buffer of
 * RGBA pixels. Both outputs walk the layers in list order, so a later layer lies over the earlier
 * ones, and both use the recipe's own units with y growing downwards. The pixel path finds each
 * layer's bounds once, then tests sample points against the shapes, blends the fills and averages
 * the samples. The Validate methods state what the drawing code relies on, such as a polygon
 * having points and the canvas a size above 0.
 */
#include "icon_recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/data_file.h"
#include "platform/ui/sprite_geometry.h"

namespace velkor {
namespace {

using platform::Color;
using platform::Vector2;
namespace geometry = platform::sprite_geometry;

// An axis-aligned box in recipe units; min is the top left corner, as y grows downwards. It serves
// both to skip samples and to place the gradient.
struct Bounds {
  Vector2 min;
  Vector2 max;
};

// A circle at (50, 50) with radius 20 gives (30, 30) to (70, 70). A polygon leaves the switch for
// the loop below and needs at least one point, since front() on an empty list is undefined.
Bounds BoundsOf(const IconLayer& layer) {
  switch (layer.shape) {
    case IconShape::Box:
      return {layer.center - layer.half, layer.center + layer.half};
    case IconShape::Circle:
      return {layer.center - Vector2(layer.radius), layer.center + Vector2(layer.radius)};
    case IconShape::Polygon:
      break;
  }
  Bounds bounds{layer.points.front(), layer.points.front()};
  for (const Vector2 point : layer.points) {
    bounds.min = glm::min(bounds.min, point);
    bounds.max = glm::max(bounds.max, point);
  }
  return bounds;
}

// For a box, radius is the corner radius, so a point inside the bounds can still be uncovered at a
// rounded corner.
bool Covers(const IconLayer& layer, Vector2 p) {
  switch (layer.shape) {
    case IconShape::Box:
      return geometry::InBox(p, layer.center, layer.half, layer.radius);
    case IconShape::Circle:
      return geometry::InCircle(p, layer.center, layer.radius);
    case IconShape::Polygon:
      return geometry::InPolygon(p, layer.points);
  }
  return false;
}

// The layer's colour at height y: its gradient runs from the top of its bounds to
// the bottom, as an SVG gradient over the shape's bounding box does.
Color FillAt(const IconLayer& layer, const Bounds& bounds, float y) {
  if (!layer.colorBelow) return layer.color;
  // With bounds from y 20 to 100, a point at y 40 gives t = 0.25, a quarter of the way from color
  // to colorBelow.
  const float t = std::clamp((y - bounds.min.y) / (bounds.max.y - bounds.min.y), 0.0f, 1.0f);
  const Color& below = *layer.colorBelow;
  return {layer.color.r + (below.r - layer.color.r) * t, layer.color.g + (below.g - layer.color.g) * t,
          layer.color.b + (below.b - layer.color.b) * t, layer.color.a + (below.a - layer.color.a) * t};
}

// Straight-alpha `top` over `below`.
Color Over(const Color& top, const Color& below) {
  // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. A red of 1 over a red of 0 then
  // mixes to 0.5 / 0.75, about 0.67.
  const float alpha = top.a + below.a * (1.0f - top.a);
  // Two fully transparent colours would make mix divide by zero.
  if (alpha <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  const auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / alpha; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), alpha};
}

// Clamping comes first, so a channel outside 0 to 1 cannot wrap around in the cast. A channel of
// 0.5 is 127.5 and rounds to 128.
std::uint8_t Byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Leaves alpha out; callers write it as a separate opacity attribute.
std::string Hex(const Color& color) {
  return fmt::format("#{:02x}{:02x}{:02x}", Byte(color.r), Byte(color.g), Byte(color.b));
}

}  // namespace

// Checks just the fields that the layer's shape uses, so a circle's half or points are not looked
// at.
void IconLayer::Validate(const platform::FieldCheck& check) const {
  switch (shape) {
    case IconShape::Box:
      // Written as a negated comparison so that NaN fails as well.
      if (!(half.x > 0.0f && half.y > 0.0f)) check.Fail("half", "expected a half extent above 0 each way");
      // Half extents of (30, 10) allow a radius up to 10, at which the short sides become full
      // half circles.
      if (radius < 0.0f || radius > std::min(half.x, half.y)) {
        check.Fail("radius", "expected a corner radius from 0 to the smaller half extent");
      }
      break;
    case IconShape::Circle:
      if (!(radius > 0.0f)) check.Fail("radius", "expected a radius above 0");
      break;
    case IconShape::Polygon:
      if (points.size() < 3) check.Fail("points", "expected at least 3 points");
      break;
  }
}

void IconRecipe::Validate(const platform::FieldCheck& check) const {
  if (!(size > 0.0f)) check.Fail("size", "expected a size above 0");
  if (layers.empty()) check.Fail("layers", "expected at least one layer");
}

IconRecipe LoadIconRecipe(const std::filesystem::path& file) {
  return platform::LoadDataFile<IconRecipe>(file, {.name = "icon recipe"});
}

// Gradients must be defined apart from the shapes that refer to them, so one pass over the layers
// fills two strings that are joined at the end.
std::string IconSvg(const IconRecipe& recipe) {
  std::string defs;
  std::string shapes;
  for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
    const IconLayer& layer = recipe.layers[index];
    std::string fill;
    if (layer.colorBelow) {
      // The layer's index keeps the ids unique within the document.
      const std::string id = fmt::format("layer{}", index);
      defs += fmt::format(
          "    <linearGradient id=\"{}\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
          "      <stop offset=\"0\" stop-color=\"{}\" stop-opacity=\"{:g}\"/>\n"
          "      <stop offset=\"1\" stop-color=\"{}\" stop-opacity=\"{:g}\"/>\n"
          "    </linearGradient>\n",
          id, Hex(layer.color), layer.color.a, Hex(*layer.colorBelow), layer.colorBelow->a);
      fill = fmt::format("fill=\"url(#{})\"", id);
    } else {
      fill = fmt::format("fill=\"{}\" fill-opacity=\"{:g}\"", Hex(layer.color), layer.color.a);
    }
    switch (layer.shape) {
      case IconShape::Box: {
        // SVG places a rectangle by its top left corner and full size: centre (50, 50) with half
        // (20, 10) becomes x 30, y 40, width 40, height 20.
        const Vector2 corner = layer.center - layer.half;
        shapes += fmt::format("  <rect x=\"{:g}\" y=\"{:g}\" width=\"{:g}\" height=\"{:g}\" rx=\"{:g}\" {}/>\n",
                              corner.x, corner.y, 2.0f * layer.half.x, 2.0f * layer.half.y, layer.radius, fill);
        break;
      }
      case IconShape::Circle:
        shapes += fmt::format("  <circle cx=\"{:g}\" cy=\"{:g}\" r=\"{:g}\" {}/>\n", layer.center.x, layer.center.y,
                              layer.radius, fill);
        break;
      case IconShape::Polygon: {
        std::string points;
        for (const Vector2 point : layer.points) points += fmt::format("{}{:g},{:g}", points.empty() ? "" : " ", point.x, point.y);
        // With the even-odd rule, areas that a self-crossing outline encloses twice stay empty.
        shapes += fmt::format("  <polygon points=\"{}\" fill-rule=\"evenodd\" {}/>\n", points, fill);
        break;
      }
    }
  }
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:g}\" height=\"{0:g}\" viewBox=\"0 0 {0:g} {0:g}\">\n"
      "  <defs>\n{1}  </defs>\n{2}</svg>\n",
      recipe.size, defs, shapes);
}

// Returns rows from the top, four bytes a pixel, with straight alpha. The pixel count must be
// above 0, as it divides the recipe's size.
std::vector<std::uint8_t> DrawIcon(const IconRecipe& recipe, int pixels) {
  // Small icons take more samples a pixel: their edges cross a larger share of pixels.
  const int samples = pixels <= 64 ? 8 : 4;
  // A recipe of size 128 drawn at 64 pixels has 2 units per pixel.
  const float unitsPerPixel = recipe.size / static_cast<float>(pixels);
  std::vector<Bounds> bounds;
  for (const IconLayer& layer : recipe.layers) bounds.push_back(BoundsOf(layer));
  // The buffer starts zeroed, which the transparent pixels below rely on.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(pixels) * pixels * 4);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      float red = 0.0f;
      float green = 0.0f;
      float blue = 0.0f;
      float alpha = 0.0f;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // Samples sit at the centres of their cells: with 4 a side, at 0.125, 0.375, 0.625 and
          // 0.875 of the pixel.
          const Vector2 p = Vector2(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples) *
                            unitsPerPixel;
          Color colour{0.0f, 0.0f, 0.0f, 0.0f};
          for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
            const Bounds& box = bounds[index];
            // A cheap rejection before the exact shape test; points on the border still go on to
            // it.
            if (p.x < box.min.x || p.y < box.min.y || p.x > box.max.x || p.y > box.max.y) continue;
            if (Covers(recipe.layers[index], p)) colour = Over(FillAt(recipe.layers[index], box, p.y), colour);
          }
          // Colours are summed weighted by alpha, so that transparent samples do not darken an
          // edge.
          red += colour.r * colour.a;
          green += colour.g * colour.a;
          blue += colour.b * colour.a;
          alpha += colour.a;
        }
      }
      std::uint8_t* pixel = &image[(static_cast<std::size_t>(y) * pixels + x) * 4];
      const float count = static_cast<float>(samples * samples);
      // Colour is divided by the summed alpha, but alpha by the sample count. If 8 of 16 samples
      // are opaque red, red is 8 / 8, or 255, and alpha is 8 / 16, or 128.
      if (alpha > 0.0f) {
        pixel[0] = Byte(red / alpha);
        pixel[1] = Byte(green / alpha);
        pixel[2] = Byte(blue / alpha);
      }
      pixel[3] = Byte(alpha / count);
    }
  }
  return image;
}

}  // namespace velkor
