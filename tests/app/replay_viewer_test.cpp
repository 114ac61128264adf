#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/program_test.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

using ReplayViewerTest = ProgramTest;

// The share of the timeline's width its orange fill covers in a 1280 × 720 screenshot
// of the viewer: the bar lies 160 canvas units below the top, the timeline 82 below
// the bar's top, 36 in from each of its sides (a canvas unit is 2/3 of a pixel).
double TimelineFilled(const fs::path& screenshot) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* rgb = stbi_load(screenshot.string().c_str(), &width, &height, &channels, 3);
  if (rgb == nullptr || width != 1280 || height != 720) {
    ADD_FAILURE() << "no 1280 x 720 screenshot at " << screenshot;
    if (rgb != nullptr) stbi_image_free(rgb);
    return 0.0;
  }
  const int row = (160 + 122 + 15) * 2 / 3;
  const int left = (60 + 36) * 2 / 3;
  const int right = width - left;
  int orange = 0;
  for (int x = left; x < right; ++x) {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + x) * 3];
    if (p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 80) ++orange;
  }
  stbi_image_free(rgb);
  return static_cast<double>(orange) / (right - left);
}

// The viewer opened at a point of the run stands there: its timeline is filled as far
// as that point is into the run.
TEST_F(ReplayViewerTest, TheViewerOpensWhereItIsAskedWithItsTimelineThatFar) {
  const fs::path record = scratch.Path() / "run.run";
  ASSERT_EQ(Velkor("--headless --level 0 --play --autopilot --seconds 40 --record " + record.string() +
                   " --data-dir " + FreshDataDir())
                .exitCode,
            0);
  struct Case {
    double at;
    double filled;  // of the 40 s run
  };
  for (const Case& c : {Case{10.0, 0.25}, Case{30.0, 0.75}}) {
    SCOPED_TRACE(c.at);
    const fs::path shot = scratch.Path() / "viewer.png";
    const Outcome view = Velkor("replay " + record.string() + " --at " + std::to_string(c.at) +
                                " --frames 3 --screenshot " + shot.string());
    EXPECT_EQ(view.exitCode, 0) << view.err;
    EXPECT_NEAR(TimelineFilled(shot), c.filled, 0.02);
  }
}

}  // namespace
}  // namespace velkor::testing
