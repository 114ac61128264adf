#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/ui_atlas.h"

namespace velkor::testing {
namespace {

using platform::UiAtlas;

constexpr int kGlyphSide = 10;

// The atlas's row of a texture coordinate.
int RowOf(float v) { return static_cast<int>(v * static_cast<float>(UiAtlas::kSize) + 0.5f); }

// The first row no sprite uses.
int FirstUnusedRow(const platform::Image2D& image) {
  int row = 0;
  while (row < image.height && image.rowVersions[row] > 0) ++row;
  return row;
}

// A fresh atlas uses only its sprite rows; a glyph then marks its own rows and the
// padding rows around it as changed at the new version, so an upload since the
// previous version carries exactly those rows.
TEST(UiAtlasTest, SpritesUseTheTopRowsAndAGlyphChangesItsRowsAndThePaddingAroundIt) {
  UiAtlas atlas;
  const platform::Image2D& image = atlas.image();
  ASSERT_EQ(image.rowVersions.size(), static_cast<std::size_t>(UiAtlas::kSize));
  const int glyphTop = FirstUnusedRow(image);
  ASSERT_GT(glyphTop, 0);
  const platform::Sprite* white = atlas.FindSprite("White");
  ASSERT_NE(white, nullptr);
  EXPECT_LE(RowOf(white->region.v1), glyphTop);
  for (int y = glyphTop; y < UiAtlas::kSize; ++y) ASSERT_EQ(image.rowVersions[y], 0u) << "row " << y;

  const std::vector<std::uint8_t> coverage(kGlyphSide * kGlyphSide, 200);
  platform::AtlasRegion first;
  ASSERT_TRUE(atlas.AddGlyph(coverage.data(), kGlyphSide, kGlyphSide, kGlyphSide, first));
  EXPECT_EQ(RowOf(first.v0), glyphTop + 1);
  const std::uint64_t before = image.version;
  platform::AtlasRegion second;
  ASSERT_TRUE(atlas.AddGlyph(coverage.data(), kGlyphSide, kGlyphSide - 4, kGlyphSide, second));
  EXPECT_GT(image.version, before);
  const int top = RowOf(second.v0);
  const int bottom = RowOf(second.v1);
  for (int y = 0; y < UiAtlas::kSize; ++y) {
    ASSERT_EQ(image.rowVersions[y] > before, y >= top - 1 && y < bottom + 1) << "row " << y;
    ASSERT_LE(image.rowVersions[y], image.version);
  }
  const int column = RowOf(second.u0);
  EXPECT_EQ(image.rgba[(static_cast<std::size_t>(top) * UiAtlas::kSize + column) * 4 + 3], 200);
}

// Dropping the glyphs clears every row they used and marks it for upload; the sprite
// rows keep their version and rows no glyph reached stay unused.
TEST(UiAtlasTest, ClearingTheGlyphsClearsAndMarksOnlyTheRowsTheyUsed) {
  UiAtlas atlas;
  const platform::Image2D& image = atlas.image();
  const int glyphTop = FirstUnusedRow(image);
  const std::vector<std::uint8_t> coverage(kGlyphSide * kGlyphSide, 255);
  platform::AtlasRegion region;
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(atlas.AddGlyph(coverage.data(), kGlyphSide, kGlyphSide, kGlyphSide, region));
  }
  const int lastUsed = RowOf(region.v1);  // the padding row below the last shelf
  ASSERT_GT(lastUsed, glyphTop + 2 * kGlyphSide);
  const std::vector<std::uint64_t> rowsBefore = image.rowVersions;
  const std::uint64_t before = image.version;
  atlas.ClearGlyphs();
  for (int y = 0; y < UiAtlas::kSize; ++y) {
    if (y < glyphTop) {
      ASSERT_EQ(image.rowVersions[y], rowsBefore[y]) << "sprite row " << y;
    } else if (y <= lastUsed) {
      ASSERT_GT(image.rowVersions[y], before) << "row " << y;
    } else {
      ASSERT_EQ(image.rowVersions[y], 0u) << "row " << y;
    }
  }
  for (int y = glyphTop; y <= lastUsed; ++y) {
    for (int x = 0; x < UiAtlas::kSize; ++x) {
      ASSERT_EQ(image.rgba[(static_cast<std::size_t>(y) * UiAtlas::kSize + x) * 4 + 3], 0) << x << "," << y;
    }
  }
  ASSERT_TRUE(atlas.AddGlyph(coverage.data(), kGlyphSide, kGlyphSide, kGlyphSide, region));
  EXPECT_EQ(RowOf(region.v0), glyphTop + 1);
}

}  // namespace
}  // namespace velkor::testing
