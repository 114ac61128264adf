// Makes each level's layout (data/maps/<name>.json) from its recipe
// (data/maps/recipes/<name>.json) and the road of the track the recipe names, so
// items and obstacles are placed by distance along the road and offset across it
// while the layout keeps the absolute world values the game places. With --check it
// writes nothing and fails when a committed layout differs from what its recipe makes.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layout_recipe.h"
#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/scene/data_error.h"

namespace velkor {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the layout on disk is (with --check) or now is what the recipe makes.
bool Make(const std::filesystem::path& content, const std::string& name, bool check) {
  const std::filesystem::path recipeFile = content / "maps" / "recipes" / (name + ".json");
  const LayoutRecipe recipe = LoadLayoutRecipe(recipeFile);
  const TrackData track = LoadTrackData(content / "tracks" / (recipe.track + ".json"));
  const MapData layout = GenerateLayout(recipe, CentreLine(track.points), recipeFile.string());
  const std::string text = WriteMapData(layout);
  const std::filesystem::path layoutFile = content / "maps" / (name + ".json");
  if (check) {
    if (ReadText(layoutFile) == text) return true;
    std::fprintf(stderr, "velkor_layout_tool: %s is not what %s makes; run velkor_layout_tool %s\n",
                 layoutFile.c_str(), recipeFile.c_str(), name.c_str());
    return false;
  }
  std::ofstream(layoutFile) << text;
  fmt::print("{}: {} items, {} obstacles\n", layoutFile.string(), layout.items.size(), layout.obstacles.size());
  return true;
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
  CLI::App app{"Makes level layouts from their recipes and roads"};
  std::filesystem::path content = VELKOR_CONTENT_DIR;
  std::vector<std::string> names;
  bool check = false;
  app.add_option("--content", content, "the data folder")->check(CLI::ExistingDirectory);
  app.add_flag("--check", check, "fail when a layout differs from what its recipe makes");
  app.add_option("names", names, "layout names (Level0 …)")->required();
  CLI11_PARSE(app, argc, argv);
  bool same = true;
  for (const std::string& name : names) {
    try {
      same = velkor::Make(content, name, check) && same;
    } catch (const velkor::platform::DataError& error) {
      std::fprintf(stderr, "velkor_layout_tool: %s\n", error.what());
      return 2;
    }
  }
  return same ? 0 : 1;
}
