/*
 * Checks how an icon recipe in JSON is loaded, drawn to RGBA pixels and written as SVG. The same
 * three-layer recipe feeds the drawing and the SVG test, so both outputs are held to the same
 * shapes. Broken recipes must fail with the place of the fault, and the game's real recipe is
 * drawn at two sizes.
 */
#include "icon_recipe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scene/data_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

class IconRecipeTest : public ::testing::Test {
 protected:
  IconRecipe Load(const std::string& json) {
    const std::filesystem::path file = folder_.Path() / "icon.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // recipe is read back.
    std::ofstream(file) << json;
    return LoadIconRecipe(file);
  }

  platform::TempFolder folder_;
};

struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<std::uint8_t>& image, int pixels, int x, int y) {
  // Rows run from the top, four bytes a pixel: in an image 8 wide, pixel (5, 4) starts at byte (4
  // * 8 + 5) * 4 = 148.
  const std::uint8_t* p = &image[(static_cast<std::size_t>(y) * pixels + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// On an 8-unit square drawn at 8 pixels: a red box over the left half, a blue circle
// at half opacity over the right half's middle, a box fading from white at its top to
// black at its bottom along the right edge.
constexpr const char* kThreeLayers = R"({"size": 8, "layers": [
  {"shape": "Box", "center": [2, 4], "half": [2, 4], "color": {"r": 1, "g": 0, "b": 0}},
  {"shape": "Circle", "center": [5, 4], "radius": 1.5, "color": {"r": 0, "g": 0, "b": 1, "a": 0.5}},
  {"shape": "Box", "center": [7.5, 4], "half": [0.5, 4], "color": {"r": 1, "g": 1, "b": 1},
   "colorBelow": {"r": 0, "g": 0, "b": 0}}
]})";

TEST_F(IconRecipeTest, LayersAreDrawnOverEachOtherWithTheirEdgesSmoothed) {
  const IconRecipe recipe = Load(kThreeLayers);
  const std::vector<std::uint8_t> image = DrawIcon(recipe, 8);
  // Stops the test on a wrong size, since At does not check its index.
  ASSERT_EQ(image.size(), 8u * 8u * 4u);
  struct Case {
    const char* where;
    int x, y;
    Pixel expected;
    int tolerance;
  };
  // Colours are not multiplied by opacity: on the circle's edge blue stays 255 and only alpha
  // falls, to about 0.5 * 0.5 * 255 = 64. The gradient is taken at pixel centres, so the top row
  // is 255 * (1 - 0.5 / 8) = 239 and the bottom one 16.
  const Case cases[] = {
      {"inside the red box", 1, 1, {255, 0, 0, 255}, 0},
      {"nothing drawn", 5, 0, {0, 0, 0, 0}, 0},
      {"the circle's middle, half opaque", 5, 4, {0, 0, 255, 128}, 1},
      // The circle's edge crosses the pixel: about half of it is covered.
      {"the circle's edge", 6, 4, {0, 0, 255, 64}, 20},
      {"the gradient's top", 7, 0, {239, 239, 239, 255}, 1},
      {"the gradient's bottom", 7, 7, {16, 16, 16, 255}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Pixel pixel = At(image, 8, c.x, c.y);
    EXPECT_NEAR(pixel.r, c.expected.r, c.tolerance);
    EXPECT_NEAR(pixel.g, c.expected.g, c.tolerance);
    EXPECT_NEAR(pixel.b, c.expected.b, c.tolerance);
    EXPECT_NEAR(pixel.a, c.expected.a, c.tolerance);
  }
}

TEST_F(IconRecipeTest, TheSvgHasEveryLayerInOrderWithItsGradient) {
  const std::string svg = IconSvg(Load(kThreeLayers));
  const std::string expected[] = {
      R"(viewBox="0 0 8 8")",
      R"(<linearGradient id="layer2" x1="0" y1="0" x2="0" y2="1">)",
      R"(<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>)",
      R"(<stop offset="1" stop-color="#000000" stop-opacity="1"/>)",
      R"(<rect x="0" y="0" width="4" height="8" rx="0" fill="#ff0000" fill-opacity="1"/>)",
      R"(<circle cx="5" cy="4" r="1.5" fill="#0000ff" fill-opacity="0.5"/>)",
      R"svg(<rect x="7" y="0" width="1" height="8" rx="0" fill="url(#layer2)"/>)svg",
  };
  // Each search starts after the previous match, so the parts must also appear in this order.
  // Layer ids count from 0, which makes the third layer layer2.
  std::size_t from = 0;
  for (const std::string& part : expected) {
    const std::size_t at = svg.find(part, from);
    ASSERT_NE(at, std::string::npos) << part << "\nin\n" << svg;
    from = at + part.size();
  }
}

TEST_F(IconRecipeTest, ABadLayerNamesItsPlaceInTheRecipe) {
  struct Case {
    const char* layer;
    const char* message;
  };
  const Case cases[] = {
      {R"({"shape": "Polygon", "points": [[0, 0], [1, 1]]})", "/layers/0/points: expected at least 3 points"},
      {R"({"shape": "Circle"})", "/layers/0/radius: expected a radius above 0"},
      {R"({"shape": "Box", "half": [2, 2], "radius": 3})",
       "/layers/0/radius: expected a corner radius from 0 to the smaller half extent"},
      {R"({"shape": "Star"})", "/layers/0/shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    try {
      Load(std::string(R"({"layers": [)") + c.layer + "]}");
      // Reached only if loading did not throw; it records the failure without throwing, so the
      // next case still runs.
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// The game's icon at its smallest and a large size: rounded corners left clear, the
// middle opaque.
TEST_F(IconRecipeTest, TheGamesIconHasClearCornersAndAnOpaqueMiddleAtEverySize) {
  const IconRecipe recipe = LoadIconRecipe(VELKOR_ICON_RECIPE);
  for (const int pixels : {16, 256}) {
    SCOPED_TRACE(pixels);
    const std::vector<std::uint8_t> image = DrawIcon(recipe, pixels);
    EXPECT_EQ(At(image, pixels, 0, 0).a, 0);
    EXPECT_EQ(At(image, pixels, pixels - 1, pixels - 1).a, 0);
    EXPECT_EQ(At(image, pixels, pixels / 2, pixels / 2).a, 255);
    // High on the middle column, at (8, 2) of 16 pixels or (128, 32) of 256, the icon must already
    // be opaque.
    EXPECT_EQ(At(image, pixels, pixels / 2, pixels / 8).a, 255);
  }
}

}  // namespace
}  // namespace velkor::testing
