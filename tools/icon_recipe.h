#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/scene/field_reader.h"
#include "platform/ui/color.h"

namespace velkor {

enum class IconShape { Box, Circle, Polygon };

}  // namespace velkor

namespace velkor::platform {

template <>
struct EnumMembers<IconShape> {
  static constexpr std::string_view expected = "a shape: Box, Circle or Polygon";
  static constexpr std::array<std::pair<IconShape, std::string_view>, 3> values{{
      {IconShape::Box, "Box"},
      {IconShape::Circle, "Circle"},
      {IconShape::Polygon, "Polygon"},
  }};
};

}  // namespace velkor::platform

namespace velkor {

// One layer of the icon, in the recipe's square of `size` units (x right, y down): a
// box of half extent `half` about `center` with corners rounded by `radius`, a circle
// of `radius` about `center`, or a polygon through `points` (even-odd rule). It is
// filled with `color`, or, given `colorBelow`, with a gradient from `color` at the
// shape's top to `colorBelow` at its bottom.
struct IconLayer {
  IconShape shape = IconShape::Box;
  platform::Vector2 center{0.0f};
  platform::Vector2 half{0.0f};
  float radius = 0.0f;
  std::vector<platform::Vector2> points;
  platform::Color color;
  std::optional<platform::Color> colorBelow;

  template <class V>
  void Fields(V& v) {
    v("shape", shape, platform::Required);
    v("center", center);
    v("half", half);
    v("radius", radius);
    v("points", points);
    v("color", color);
    v("colorBelow", colorBelow);
  }
  void Validate(const platform::FieldCheck& check) const;
};

// The icon's recipe (dist/icon.json): its layers, bottom first, over transparency.
struct IconRecipe {
  float size = 256.0f;
  std::vector<IconLayer> layers;

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("layers", layers, platform::Required);
  }
  void Validate(const platform::FieldCheck& check) const;
};

// Throws DataError naming the file and the JSON path.
IconRecipe LoadIconRecipe(const std::filesystem::path& file);

// The icon as an SVG document whose view box is the recipe's square.
std::string IconSvg(const IconRecipe& recipe);

// The icon drawn at `pixels` × `pixels`: straight-alpha RGBA rows from the top, each
// pixel the mean of a grid of samples, so edges are smooth at every size.
std::vector<std::uint8_t> DrawIcon(const IconRecipe& recipe, int pixels);

}  // namespace velkor
