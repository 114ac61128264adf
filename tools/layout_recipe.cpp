/*
 * Reads layout recipes and expands their runs of copies into map records at absolute world values.
 * GenerateLayout sends items and then obstacles through one template, which asks the road for a
 * frame at each copy's distance and appends a record, so output follows recipe order.
 */
#include "layout_recipe.h"

#include <fmt/format.h>

#include "maps/road/centre_line.h"
#include "platform/scene/data_file.h"

namespace velkor {
namespace {

using platform::PlainDataContext;

constexpr platform::DataKind kRecipeFile{.name = "layout recipe"};

template <class Kind, class Info>
void Generate(const std::vector<Placement<Kind>>& placements, const char* list, const CentreLine& road,
              const PlainDataContext& context, std::vector<Info>& records) {
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement<Kind>& run = placements[i];
    // Names the placement by list and index, as in "/items/0/distance" for the first item run.
    const std::string path = fmt::format("/{}/{}", list, i);
    const float steps = static_cast<float>(run.count - 1);
    const float last = run.distance + steps * run.spacing;
    // Written as a negated condition so that a NaN distance also fails.
    if (!(run.distance >= 0.0f && last <= road.length())) {
      context.Fail(path + "/distance",
                   fmt::format("expected every copy within the road's length of {:.1f}", road.length()));
    }
    for (int copy = 0; copy < run.count; ++copy) {
      // With five copies steps is 4, so bow runs 0, 0.75, 1, 0.75, 0. A single copy has steps 0
      // and takes the other branch, which avoids dividing by zero.
      const float step = static_cast<float>(copy);
      // 0 at both ends of the run, 1 in its middle.
      const float bow = run.count > 1 ? 4.0f * step * (steps - step) / (steps * steps) : 0.0f;
      const RoadFrame frame = road.At(run.distance + step * run.spacing);
      const float offset = run.offset + step * run.offsetStep + bow * run.arcOffset;
      const float height = run.height + step * run.heightStep + bow * run.arcHeight;
      records.emplace_back(run.kind, frame.At(offset, height), platform::EulerAngles(frame.Rotation()), run.scale);
    }
  }
}

}  // namespace

LayoutRecipe LoadLayoutRecipe(const std::filesystem::path& file) {
  return platform::LoadDataFile<LayoutRecipe>(file, kRecipeFile);
}

MapData GenerateLayout(const LayoutRecipe& recipe, const CentreLine& road, const std::string& recipeFile) {
  // recipeFile is used only to label errors; the recipe itself is already loaded.
  const PlainDataContext context(recipeFile, kRecipeFile);
  MapData data;
  data.level = recipe.level;
  Generate(recipe.items, "items", road, context, data.items);
  Generate(recipe.obstacles, "obstacles", road, context, data.obstacles);
  return data;
}

}  // namespace velkor
