#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/draw_list_2d.h"
#include "platform/render/render_error.h"
#include "platform/render/texture_cache.h"
#include "platform/render/window.h"

namespace velkor::testing {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 16;

class OverlayTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<platform::Window>(platform::WindowSettings{.width = 640, .height = 360});
    } catch (const platform::NoDisplayError&) {
      GTEST_SKIP() << "no display";
    }
    textures_ = std::make_unique<platform::TextureCache>();
    image_.width = kWidth;
    image_.height = kHeight;
    image_.rgba.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
  }
  void TearDown() override {
    textures_.reset();
    window_.reset();
  }

  // Paints row `y` with `value` in every channel.
  void Paint(int y, std::uint8_t value) {
    for (int x = 0; x < kWidth * 4; ++x) image_.rgba[static_cast<std::size_t>(y) * kWidth * 4 + x] = value;
  }

  // The first channel of every row of the image's texture, which is as many rows tall
  // as the image's height over the v scale.
  std::vector<int> Uploaded() {
    const platform::OverlayTexture texture = textures_->Overlay(&image_);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(static_cast<float>(height) * texture.vScale, static_cast<float>(kHeight));
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) rows.push_back(texels[static_cast<std::size_t>(y) * width * 4]);
    return rows;
  }

  // Marks row `y`, painted with `value`, as changed at the image's version.
  void Change(int y, std::uint8_t value) {
    Paint(y, value);
    image_.rowVersions[y] = image_.version;
  }

  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::TextureCache> textures_;
  platform::Image2D image_;
};

// An image that keeps row versions: the rows in use go up first, then only the rows
// changed since the last upload; a row painted without a new version stays as it was.
TEST_F(OverlayTextureTest, OnlyTheRowsChangedSinceTheLastUploadGoUp) {
  image_.rowVersions.assign(kHeight, 0);
  image_.version = 1;
  for (int y = 0; y < 4; ++y) Change(y, static_cast<std::uint8_t>(10 + y));
  Change(9, 99);
  std::vector<int> rows = Uploaded();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHeight));
  for (int y : {0, 1, 2, 3}) EXPECT_EQ(rows[y], 10 + y) << y;
  EXPECT_EQ(rows[9], 99);

  image_.version = 2;
  Paint(2, 200);  // painted at an older version: not to go up
  for (int y : {6, 7, 15}) Change(y, static_cast<std::uint8_t>(50 + y));
  rows = Uploaded();
  EXPECT_EQ(rows[2], 12);
  for (int y : {0, 1, 3}) EXPECT_EQ(rows[y], 10 + y) << y;
  EXPECT_EQ(rows[9], 99);
  for (int y : {6, 7, 15}) EXPECT_EQ(rows[y], 50 + y) << y;

  Paint(6, 1);  // the same version again: nothing goes up
  EXPECT_EQ(Uploaded()[6], 56);
}

// The texture holds the rows in use rounded up to a power of two, and grows (with
// every row in use going up again) when a row below them comes into use.
TEST_F(OverlayTextureTest, TheTextureIsAsTallAsTheRowsInUseAndGrowsWithThem) {
  image_.rowVersions.assign(kHeight, 0);
  image_.version = 1;
  for (int y = 0; y < 3; ++y) Change(y, static_cast<std::uint8_t>(20 + y));
  std::vector<int> rows = Uploaded();
  ASSERT_EQ(rows.size(), 4u);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(rows[y], 20 + y) << y;

  image_.version = 2;
  Change(5, 77);
  rows = Uploaded();
  ASSERT_EQ(rows.size(), 8u);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(rows[y], 20 + y) << y;
  EXPECT_EQ(rows[5], 77);

  image_.version = 3;
  Change(1, 33);  // a change above the rows in use keeps the texture's size
  rows = Uploaded();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1], 33);
  EXPECT_EQ(rows[5], 77);
}

TEST_F(OverlayTextureTest, AnImageWithoutRowVersionsGoesUpWhole) {
  image_.version = 1;
  for (int y = 0; y < kHeight; ++y) Paint(y, static_cast<std::uint8_t>(y * 3));
  std::vector<int> rows = Uploaded();
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(rows[y], y * 3) << y;
  image_.version = 2;
  Paint(kHeight - 1, 7);
  EXPECT_EQ(Uploaded()[kHeight - 1], 7);
}

}  // namespace
}  // namespace velkor::testing
