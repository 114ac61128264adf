#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "maps/map_data.h"
#include "platform/core/math.h"
#include "platform/scene/field_reader.h"

namespace velkor {

class CentreLine;

// A run of copies of one kind placed along the road: the first at `distance` along
// the centre line, `offset` to the right of it and `height` above the surface, each
// next one `spacing` further along, `offsetStep` further right and `heightStep`
// higher. An arc bows the run: the copies in the middle lie `arcOffset` further right
// and `arcHeight` higher, those towards the ends less, along a parabola (a line with
// a step and an arc is any parabola, such as the path of a jump). Copies face along
// the road.
template <class Kind>
struct Placement {
  // The ship's own height above the road, where it meets what lies there.
  static constexpr float kFlightHeight = 9.0f;

  Kind kind{};
  float distance = -1.0f;
  float offset = 0.0f;
  float height = kFlightHeight;
  int count = 1;
  float spacing = 10.0f;
  float offsetStep = 0.0f;
  float heightStep = 0.0f;
  float arcOffset = 0.0f;
  float arcHeight = 0.0f;
  platform::Vector3 scale{1.0f};

  template <class V>
  void Fields(V& v) {
    v("kind", kind, platform::Required);
    v("distance", distance, platform::Required);
    v("offset", offset);
    v("height", height);
    v("count", count);
    v("spacing", spacing);
    v("offsetStep", offsetStep);
    v("heightStep", heightStep);
    v("arcOffset", arcOffset);
    v("arcHeight", arcHeight);
    v("scale", scale);
  }
  void Validate(const platform::FieldCheck& check) const {
    if (count < 1) check.Fail("count", "expected at least 1");
  }
};

// How a level's layout is made from its road: maps/recipes/<name>.json.
struct LayoutRecipe {
  std::string track;
  int level = 0;
  std::vector<Placement<typeItem>> items;
  std::vector<Placement<typeObstacke>> obstacles;

  template <class V>
  void Fields(V& v) {
    v("track", track, platform::Required);
    v("level", level);
    v("items", items);
    v("obstacles", obstacles);
  }
};

// Reads a recipe; throws platform::DataError naming the file and the field.
LayoutRecipe LoadLayoutRecipe(const std::filesystem::path& file);

// The layout's records at absolute world values, in recipe order. Throws
// platform::DataError naming the recipe file and the placement when a copy would lie
// beyond the road's ends.
MapData GenerateLayout(const LayoutRecipe& recipe, const CentreLine& road, const std::string& recipeFile);

}  // namespace velkor
