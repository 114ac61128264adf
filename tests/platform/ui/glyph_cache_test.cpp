/*
 * Checks that glyphs are rendered into the atlas once and then reused, and that a font which
 * cannot be used costs one error line instead of a failure. The tests share one atlas, and its
 * image version shows whether a lookup drew anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/glyph_cache.h"
#include "platform/ui/ui_atlas.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;
using platform::GlyphCache;
using platform::LogLevel;

// Built on first use and kept until the program ends, so glyphs of earlier tests may already be in
// it; compare versions, not absolute values.
platform::UiAtlas& SharedAtlas() {
  static platform::UiAtlas atlas;
  return atlas;
}

TEST(GlyphCacheTest, GlyphsComeFromTheFontsAndAreRenderedOnce) {
  GlyphCache glyphs(SharedAtlas(), {});
  const platform::Glyph* regular = glyphs.Find(U'W', 32, false, 0);
  ASSERT_NE(regular, nullptr);
  EXPECT_GT(regular->region.width, 10);
  EXPECT_GT(regular->advance, 10);
  const platform::Glyph* bold = glyphs.Find(U'W', 32, true, 0);
  ASSERT_NE(bold, nullptr);
  EXPECT_GT(bold->advance, regular->advance);
  const platform::Glyph* outlined = glyphs.Find(U'W', 32, false, 2);
  ASSERT_NE(outlined, nullptr);
  // An outline of 2 adds two rows above and two below, 4 in all, and so moves the top up by 2.
  EXPECT_EQ(outlined->region.height, regular->region.height + 4);
  EXPECT_EQ(outlined->offsetY, regular->offsetY - 2);

  const std::uint64_t version = SharedAtlas().image().version;
  // The same pointer and an unchanged image version together show that the second lookup neither
  // made a new glyph nor touched the atlas.
  EXPECT_EQ(glyphs.Find(U'W', 32, false, 0), regular);
  EXPECT_EQ(SharedAtlas().image().version, version);
  EXPECT_GT(glyphs.Metrics(32, false).height, 32);
}

// A font that is missing or no font at all is one error line; text then has no glyphs
// and lines are as tall as the pixel size.
TEST(GlyphCacheTest, AnUnusableFontIsOneErrorAndGivesNoGlyphs) {
  const fs::path folder = fs::temp_directory_path() / "velkor-glyph-cache-test";
  fs::create_directories(folder);
  std::ofstream(folder / "empty.ttf").close();
  std::ofstream(folder / "text.ttf") << "not a font";
  const struct {
    fs::path regular;
    const char* error;
  } cases[] = {
      {folder / "missing.ttf", "UI text: no font file"},
      {folder / "empty.ttf", "UI text: cannot open font"},
      {folder / "text.ttf", "UI text: cannot open font"},
  };
  for (const auto& font : cases) {
    SCOPED_TRACE(font.regular.string());
    // Created before the cache, so an error is caught whether it is logged on construction or on
    // first use.
    platform::LogCapture log;
    GlyphCache glyphs(SharedAtlas(), {.regular = font.regular});
    EXPECT_EQ(glyphs.Find(U'A', 20, false, 0), nullptr);
    // A second character shows that the error is not repeated for each glyph.
    EXPECT_EQ(glyphs.Find(U'B', 20, false, 0), nullptr);
    EXPECT_EQ(glyphs.Metrics(20, false).height, 20);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Entries()[0].text.starts_with(font.error)) << log.Entries()[0].text;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velkor::testing
