// Draws the game's icon from its recipe, in the layout of an icon theme: FOLDER/
// scalable/apps/NAME.svg and, for each size, FOLDER/SIZExSIZE/apps/NAME.png.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "icon_recipe.h"
#include "platform/scene/data_error.h"

// Loads the recipe once, then writes the SVG and after it one PNG per requested size, all from
// that same recipe. The first error caught ends the run and leaves files already written in place.
// The exit status is 2 for a DataError, and 1 for a filesystem error or a PNG that cannot be
// written.
int main(int argc, char** argv) {
  CLI::App app{"Draws the icon from its recipe as SVG and as PNG at each size"};
  std::filesystem::path recipeFile;
  std::filesystem::path folder;
  std::string name;
  std::vector<int> sizes;
  app.add_option("recipe", recipeFile, "the icon's recipe")->required()->check(CLI::ExistingFile);
  app.add_option("folder", folder, "the icon theme's folder to write into")->required();
  app.add_option("name", name, "the icon's name")->required();
  // Takes all the remaining arguments, so it stays the last positional. The range holds for each
  // value and caps a picture at 1024 × 1024 × 4 bytes, 4 MiB.
  app.add_option("sizes", sizes, "sizes of the PNG pictures in pixels")->required()->check(CLI::Range(1, 1024));
  CLI11_PARSE(app, argc, argv);
  try {
    const velkor::IconRecipe recipe = velkor::LoadIconRecipe(recipeFile);
    const std::filesystem::path scalable = folder / "scalable" / "apps";
    // Opening a stream creates no folders, so they must exist first; ones already there are no
    // error.
    std::filesystem::create_directories(scalable);
    std::ofstream(scalable / (name + ".svg")) << velkor::IconSvg(recipe);
    for (const int size : sizes) {
      const std::filesystem::path apps = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::filesystem::create_directories(apps);
      const std::vector<std::uint8_t> pixels = velkor::DrawIcon(recipe, size);
      const std::string file = (apps / (name + ".png")).string();
      // The last argument is the bytes from one row to the next: at size 48, 192.
      if (stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "velkor_icon_tool: cannot write %s\n", file.c_str());
        return 1;
      }
    }
  } catch (const velkor::platform::DataError& error) {
    std::fprintf(stderr, "velkor_icon_tool: %s\n", error.what());
    return 2;
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "velkor_icon_tool: %s\n", error.what());
    return 1;
  }
  return 0;
}
