/*
 * Checks what the UI renderer emits for a tree of widgets, partly by reading the vertices, indices
 * and batches of its draw list, partly by painting that list on the CPU and counting dark pixels.
 * A test places widgets through the fixture, and Draw then sets the screen size, rebuilds the
 * router's tree and builds the list from it. Painted goes through Draw and rasterises the result
 * over white. A widget changed after a draw shows only in the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "software_raster.h"
#include "ui_fixture.h"

namespace velkor::testing {
namespace {

using platform::Vector2;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class UiRendererTest : public UiTest {
 protected:
  // The function-local static makes one renderer serve all the tests of the process, so whatever
  // it keeps between builds carries over from test to test.
  static platform::UiRenderer& Renderer() {
    static platform::UiRenderer renderer;
    return renderer;
  }

  // The tree must be rebuilt before Build reads it. The returned reference is to list_ itself, so
  // a later call changes what an earlier caller holds.
  const platform::DrawList2D& Draw(Vector2 screen = {1920.0f, 1080.0f}) {
    router_.SetScreenSize(screen);
    router_.Rebuild();
    Renderer().Build(router_.tree(), list_);
    return list_;
  }

  Picture Painted(Vector2 screen = {1920.0f, 1080.0f}) {
    Draw(screen);
    return Paint(list_, static_cast<int>(screen.x), static_cast<int>(screen.y), kWhite);
  }

  // Opaque black, so that the letters count as dark over the white background.
  platform::Text& Label(const std::string& text, Vector2 center, Vector2 size) {
    auto& label = Widget("Label", center, size).AddComponent<platform::Text>();
    label.text = text;
    label.color = {0.0f, 0.0f, 0.0f, 1.0f};
    return label;
  }

  // Pixels darker than mid grey in the window rectangle [x0, x1) × [y0, y1).
  static int DarkPixels(const Picture& picture, int x0, int y0, int x1, int y1) {
    // Red alone is enough, because the painted tests draw black on white. At checks no bounds, so
    // the rectangle must lie inside the picture.
    int dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) dark += picture.At(x, y)[0] < 128 ? 1 : 0;
    }
    return dark;
  }

  platform::DrawList2D list_;
};

TEST_F(UiRendererTest, AFrameOfImagesAndTextIsOneBatch) {
  Widget("Panel", {960.0f, 540.0f}, {800.0f, 600.0f}).AddComponent<platform::Image>().sprite = "RoundedPanel";
  canvasObject_->FindChild("Panel")->GetComponent<platform::Image>()->imageType = platform::ImageType::Sliced;
  Widget("Icon", {700.0f, 400.0f}, {128.0f, 128.0f}).AddComponent<platform::Image>().sprite = "Coin";
  Label("Coins", {960.0f, 400.0f}, {300.0f, 80.0f});
  const platform::DrawList2D& list = Draw();
  // Sprites and letters can share a batch only because both are taken from the one atlas image.
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].image, &Renderer().atlas());
  EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
  // 9 slices + 1 icon + 5 letters, 6 indices each.
  EXPECT_EQ(list.indices.size(), (9u + 1u + 5u) * 6u);
}

TEST_F(UiRendererTest, LabelTextShowsAsDarkPixelsInsideItsRectangleOnly) {
  Label("Velkor 123", {960.0f, 540.0f}, {600.0f, 100.0f}).alignment = platform::TextAnchor::MiddleCenter;
  const Picture picture = Painted();
  EXPECT_GT(DarkPixels(picture, 660, 490, 1260, 590), 500);
  // The label covers rows 490 to 590; the empty bands begin 10 pixels beyond it.
  EXPECT_EQ(DarkPixels(picture, 0, 0, 1920, 480), 0);
  EXPECT_EQ(DarkPixels(picture, 0, 600, 1920, 1080), 0);
}

TEST_F(UiRendererTest, GlyphsAreRenderedAtTheWindowsPixelSizeOnWholePixels) {
  Label("H", {960.0f, 540.0f}, {400.0f, 200.0f}).fontSize = 50.0f;
  std::vector<float> heights;
  // Both windows have the same shape and 2160 / 720 = 3, hence the ratio expected below.
  for (const Vector2 screen : {Vector2(1280.0f, 720.0f), Vector2(3840.0f, 2160.0f)}) {
    const platform::DrawList2D& list = Draw(screen);
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const platform::Vertex2D& vertex : list.vertices) {
      EXPECT_EQ(vertex.x, std::round(vertex.x));
      EXPECT_EQ(vertex.y, std::round(vertex.y));
    }
    // Vertex 0 lies on the quad's top edge and vertex 2 on its bottom edge.
    heights.push_back(list.vertices[2].y - list.vertices[0].y);
  }
  // The letter is three times as tall in pixels at 4K as at 720p, give or take hinting.
  EXPECT_NEAR(heights[1] / heights[0], 3.0f, 0.2f);
}

TEST_F(UiRendererTest, LongTextWrapsAtWordsInsideItsWidth) {
  Label("one two three four five six", {960.0f, 540.0f}, {200.0f, 400.0f}).fontSize = 40.0f;
  const platform::DrawList2D& list = Draw();
  std::vector<float> lineTops;
  // Four vertices make one letter, the first at its left top and the second at its right. The
  // label spans x 860 to 1060, and the right limit leaves 2 pixels to spare.
  for (std::size_t i = 0; i < list.vertices.size(); i += 4) {
    EXPECT_GE(list.vertices[i].x, 860.0f);
    EXPECT_LE(list.vertices[i + 1].x, 1062.0f);
    lineTops.push_back(list.vertices[i].y);
  }
  // Letters of one line differ in height, so tops less than 20 pixels apart count as one line.
  // Sorting comes first because unique compares only neighbours.
  std::sort(lineTops.begin(), lineTops.end());
  lineTops.erase(std::unique(lineTops.begin(), lineTops.end(),
                             [](float a, float b) { return std::abs(a - b) < 20.0f; }),
                 lineTops.end());
  EXPECT_GE(lineTops.size(), 3u);
}

TEST_F(UiRendererTest, OutlineGlyphsDrawBeneathTheGlyphs) {
  auto& label = Label("AB", {960.0f, 540.0f}, {400.0f, 100.0f});
  label.outlineWidth = 2.0f;
  label.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
  const platform::DrawList2D& list = Draw();
  // 2 letters × 2 layers × 4 vertices. Later quads cover earlier ones, so the red outline must
  // come first and vertex 12, in the last quad, must be black.
  ASSERT_EQ(list.vertices.size(), 16u);
  EXPECT_EQ(list.vertices[0].rgba, 0xFF0000FFu);
  EXPECT_EQ(list.vertices[12].rgba, 0x000000FFu);
  label.outlineWidth = 0.0f;
  EXPECT_EQ(Draw().vertices.size(), 8u);
}

// A shadow is the outlined glyphs drawn first, in its colour, moved by its offset in
// canvas units (x right, y up; the canvas is at scale 1 here): 3 right and 4 down.
TEST_F(UiRendererTest, AShadowDrawsBeneathTheOutlineMovedByItsOffset) {
  auto& label = Label("AB", {960.0f, 540.0f}, {400.0f, 100.0f});
  label.outlineWidth = 2.0f;
  label.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
  label.shadowColor = {0.0f, 0.0f, 1.0f, 0.5f};
  label.shadowOffset = {3.0f, -4.0f};
  const platform::DrawList2D& list = Draw();
  // Three layers of 8 vertices: shadow from 0, outline from 8, letters from 16. The shadow's alpha
  // of 0.5 becomes 0x80.
  ASSERT_EQ(list.vertices.size(), 24u);
  EXPECT_EQ(list.vertices[0].rgba, 0x0000FF80u);
  EXPECT_EQ(list.vertices[8].rgba, 0xFF0000FFu);
  EXPECT_EQ(list.vertices[16].rgba, 0x000000FFu);
  EXPECT_FLOAT_EQ(list.vertices[0].x, list.vertices[8].x + 3.0f);
  // Window y grows downwards, so the canvas offset of -4 appears as +4.
  EXPECT_FLOAT_EQ(list.vertices[0].y, list.vertices[8].y + 4.0f);
  label.outlineWidth = 0.0f;
  ASSERT_EQ(Draw().vertices.size(), 16u);
  // list still refers to list_, which the Draw above has refilled; vertex 8 now belongs to the
  // letters, as the outline is gone.
  EXPECT_EQ(list.vertices[0].rgba, 0x0000FF80u);
  EXPECT_FLOAT_EQ(list.vertices[0].x, list.vertices[8].x + 3.0f);
}

TEST_F(UiRendererTest, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    platform::FillMethod method;
    float amount;
    bool clockwise;
    int darkLeftTop, darkRightTop, darkLeftBottom, darkRightBottom;  // quarters: some (1) or none (0)
  };
  // The radial fill starts at the top: a clockwise quarter covers the right top, and three
  // quarters leave only the left top empty.
  const Case cases[] = {
      {platform::FillMethod::Horizontal, 0.5f, true, 1, 0, 1, 0},
      {platform::FillMethod::Radial360, 0.25f, true, 0, 1, 0, 0},
      {platform::FillMethod::Radial360, 0.25f, false, 1, 0, 0, 0},
      {platform::FillMethod::Radial360, 0.75f, true, 0, 1, 1, 1},
      {platform::FillMethod::Radial360, 0.0f, true, 0, 0, 0, 0},
  };
  auto& image = Widget("Fill", {960.0f, 540.0f}, {400.0f, 400.0f}).AddComponent<platform::Image>();
  image.color = {0.0f, 0.0f, 0.0f, 1.0f};
  image.imageType = platform::ImageType::Filled;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const Picture picture = Painted();
    // The image spans 760 to 1160 by 340 to 740. Each quarter is inset by 5 pixels, so that pixels
    // on the dividing lines count for neither side.
    const int quarters[4] = {DarkPixels(picture, 765, 345, 955, 535), DarkPixels(picture, 965, 345, 1155, 535),
                             DarkPixels(picture, 765, 545, 955, 735), DarkPixels(picture, 965, 545, 1155, 735)};
    const int expected[4] = {c.darkLeftTop, c.darkRightTop, c.darkLeftBottom, c.darkRightBottom};
    for (int q = 0; q < 4; ++q) EXPECT_EQ(quarters[q] > 0, expected[q] == 1) << c.amount << " quarter " << q;
  }
}

TEST_F(UiRendererTest, APressedButtonDrawsAtItsPressedScale) {
  auto& image = Widget("Button", {960.0f, 540.0f}, {400.0f, 200.0f}).AddComponent<platform::Image>();
  image.color = {0.0f, 0.0f, 0.0f, 1.0f};
  auto& button = image.gameObject().AddComponent<platform::Button>();
  button.pressedScale = 0.5f;
  // With equal colours, pressing changes only the size.
  button.normalColor = button.pressedColor;
  EXPECT_EQ(DarkPixels(Painted(), 0, 0, 1920, 1080), 400 * 200);
  router_.PointerDown(1, {960.0f, 540.0f});
  const Picture pressed = Painted();
  EXPECT_EQ(DarkPixels(pressed, 0, 0, 1920, 1080), 200 * 100);
  // The same count in the whole picture and in this rectangle means that it is filled completely
  // and nothing is dark outside it.
  EXPECT_EQ(DarkPixels(pressed, 860, 490, 1060, 590), 200 * 100);
}

TEST_F(UiRendererTest, InvisibleAndInactiveGraphicsDrawNothing) {
  auto& image = Widget("Clear", {960.0f, 540.0f}, {100.0f, 100.0f}).AddComponent<platform::Image>();
  image.SetOpacity(0.0f);
  Widget("Hidden", {960.0f, 540.0f}, {100.0f, 100.0f}).AddComponent<platform::Image>().gameObject().SetActive(false);
  // Empty indices mean that a fully transparent image is left out altogether, not drawn as an
  // invisible quad.
  EXPECT_TRUE(Draw().indices.empty());
}

}  // namespace
}  // namespace velkor::testing
