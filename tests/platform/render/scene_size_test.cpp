#include <gtest/gtest.h>

#include <string>

#include "platform/render/edge_smoothing_target.h"

namespace velkor::testing {
namespace {

// A software rasteriser draws the scene at the window's size up to 1280 × 720's pixels
// and above that at that many, keeping the window's shape (whole pixels, rounded down).
TEST(SceneSizeTest, AWindowAboveTheBudgetIsScaledDownEvenlyToIt) {
  constexpr int kBudget = platform::EdgeSmoothingTarget::kPixelBudget;
  const struct {
    int width, height;
    int sceneWidth, sceneHeight;
  } cases[] = {{640, 360, 640, 360},      {1280, 720, 1280, 720},   {960, 720, 960, 720},
               {1920, 1080, 1280, 720},   {3840, 2160, 1280, 720},  {1600, 720, 1431, 643},
               {720, 1600, 643, 1431},    {1281, 720, 1280, 719}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const platform::SceneSize scene = platform::SceneSizeWithin(c.width, c.height, kBudget);
    EXPECT_EQ(scene.width, c.sceneWidth);
    EXPECT_EQ(scene.height, c.sceneHeight);
    EXPECT_LE(scene.width * scene.height, kBudget);
  }
}

}  // namespace
}  // namespace velkor::testing
