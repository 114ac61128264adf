#include "platform/render/sprite_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace velkor::testing {
namespace {

struct Texel {
  int grey;
  int alpha;
};

Texel At(const platform::Image2D& image, int x, int y) {
  const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                           static_cast<std::size_t>(x)) * 4];
  return {pixel[0], pixel[3]};
}

// Both masks are clear along the whole border, so a quad's filtering never shows its
// square edge, and grey (red = green = blue) everywhere, so the particle's colour tints
// them.
TEST(SpriteImagesTest, TheMasksAreGreyAndClearAlongTheirBorder) {
  for (const platform::Image2D& image : {platform::MakeDiscImage(64), platform::MakePuffImage(64, 11)}) {
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    for (int i = 0; i < 64; ++i) {
      for (const auto [x, y] : {std::pair{i, 0}, std::pair{i, 63}, std::pair{0, i}, std::pair{63, i}}) {
        EXPECT_LE(At(image, x, y).alpha, 8) << x << ", " << y;
      }
    }
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
      ASSERT_EQ(image.rgba[at], image.rgba[at + 1]);
      ASSERT_EQ(image.rgba[at], image.rgba[at + 2]);
    }
  }
}

// The disc is opaque white to half its radius and clear beyond it.
TEST(SpriteImagesTest, TheDiscIsOpaqueToHalfItsRadiusAndSoftToItsEdge) {
  const platform::Image2D disc = platform::MakeDiscImage(64);
  EXPECT_EQ(At(disc, 32, 32).alpha, 255);
  EXPECT_EQ(At(disc, 32, 32).grey, 255);
  EXPECT_EQ(At(disc, 32 + 15, 32).alpha, 255);  // inside half the radius
  const int between = At(disc, 32 + 24, 32).alpha;
  EXPECT_GT(between, 20);
  EXPECT_LT(between, 235);
  EXPECT_EQ(At(disc, 4, 4).alpha, 0);  // a corner, beyond the radius
}

// A puff is densest in its middle and fades out without a hard rim, its billows break
// up the falloff (no two texels on one ring alike), it is lighter at the top (the
// last rows) than at the bottom, and a seed gives the same puff every time.
TEST(SpriteImagesTest, APuffIsASoftBillowLighterAtTheTop) {
  const platform::Image2D puff = platform::MakePuffImage(64, 11);
  EXPECT_GT(At(puff, 32, 32).alpha, 160);
  int previous = 255;
  int steps = 0;
  for (int x = 32; x < 64; x += 4) {
    const int alpha = At(puff, x, 32).alpha;
    steps = std::max(steps, previous - alpha);
    previous = alpha;
  }
  EXPECT_LT(steps, 110);  // no rim: no sudden drop between texels 4 apart
  EXPECT_NE(At(puff, 32 + 20, 32).alpha, At(puff, 32, 32 + 20).alpha);
  EXPECT_GT(At(puff, 32, 50).grey, At(puff, 32, 14).grey + 20);
  EXPECT_EQ(platform::MakePuffImage(64, 11).rgba, puff.rgba);
  EXPECT_NE(platform::MakePuffImage(64, 12).rgba, puff.rgba);
}

}  // namespace
}  // namespace velkor::testing
