#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult RunVelkor(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + " " + VELKOR_BINARY + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A screenshot read back as RGB with each channel 0 … 1.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  struct Mean {
    double r = 0.0, g = 0.0, b = 0.0;
  };
  // The mean colour of rows [first, last).
  Mean Rows(int first, int last) const {
    Mean mean;
    const double count = static_cast<double>(last - first) * width;
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        mean.r += p[0] / 255.0 / count;
        mean.g += p[1] / 255.0 / count;
        mean.b += p[2] / 255.0 / count;
      }
    }
    return mean;
  }
  // Whether the pixel differs from the colour by more than a few steps.
  bool Differs(int x, int y, const unsigned char* colour) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) > 6;
  }
  // The mean colour of the rectangle [x0, x1) × [y0, y1).
  Mean Area(int x0, int x1, int y0, int y1) const {
    Mean mean;
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = At(x, y);
        mean.r += p[0] / 255.0 / count;
        mean.g += p[1] / 255.0 / count;
        mean.b += p[2] / 255.0 / count;
      }
    }
    return mean;
  }
  // The mean difference of the channels, 0 … 1, from another picture of the same size
  // over the rectangle [x0, x1) × [y0, y1).
  double Difference(const Picture& other, int x0, int x1, int y0, int y1) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        for (int channel = 0; channel < 3; ++channel) sum += std::abs(At(x, y)[channel] - other.At(x, y)[channel]);
      }
    }
    return sum / 255.0 / (3.0 * (x1 - x0) * (y1 - y0));
  }
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  // The share of pixels in rows [first, last) that pass `test`.
  double Share(int first, int last, const std::function<bool(int, int, int)>& test) const {
    std::size_t hits = 0;
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        hits += test(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return static_cast<double>(hits) / (static_cast<double>(last - first) * width);
  }
};

class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the viewer on a scene for a few frames and reads its screenshot.
  Picture Shoot(const std::string& scene, const std::string& content, int frames = 3,
                const std::string& options = "") {
    const fs::path file = folder_ / (scene + ".png");
    const RunResult run = RunVelkor("--content " + content + " --view " + scene +
                                    " --frames " + std::to_string(frames) + " --screenshot " +
                                    file.string() + " --data-dir " + folder_.string() + " " + options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Read(file);
  }

  // A screenshot read back; an empty picture, and a failure, when there is none.
  static Picture Read(const fs::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) {
      ADD_FAILURE() << "no screenshot at " << file;
      return picture;
    }
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
  }

  const std::string testContent_ = VELKOR_TEST_DATA_DIR "/render";
  fs::path folder_ = fs::temp_directory_path() /
                     ("velkor-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

struct SkyCase {
  const char* scene;
  std::function<bool(const Picture::Mean&)> topRowsLookRight;
};

TEST_F(WindowRenderTest, EachThemeColoursTheTopRowsAndTheRoadFillsTheLowerHalf) {
  const SkyCase cases[] = {
      {"SkyOcean", [](const Picture::Mean& m) { return m.b > 0.6 && m.b > m.r + 0.2; }},
      {"SkySpace", [](const Picture::Mean& m) { return m.r + m.g + m.b < 0.45; }},
      {"SkyCloud", [](const Picture::Mean& m) { return m.r > m.g + 0.1 && m.r > 0.4; }},
      // Sky off: the camera's magenta background.
      {"SkyOff", [](const Picture::Mean& m) { return m.r > 0.99 && m.g < 0.01 && m.b > 0.99; }},
  };
  for (const SkyCase& c : cases) {
    SCOPED_TRACE(c.scene);
    const Picture picture = Shoot(c.scene, testContent_);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const Picture::Mean top = picture.Rows(0, 40);
    EXPECT_TRUE(c.topRowsLookRight(top)) << top.r << " " << top.g << " " << top.b;
    const double red = picture.Share(360, 720, [](int r, int g, int b) { return r > 180 && g < 80 && b < 80; });
    EXPECT_GT(red, 0.2);
  }
}

TEST_F(WindowRenderTest, EachLevelShowsItsRoadUnderItsThemedSky) {
  using PixelTest = std::function<bool(int, int, int)>;
  struct LevelCase {
    const char* scene;
    std::function<bool(const Picture::Mean&)> topRowsLookRight;
    PixelTest onTheRoad;  // the level's surface colour, lit
  };
  const PixelTest bluish = [](int r, int g, int b) { return r > 25 && r < 110 && g > 25 && g < 110 && b >= r && b < 140; };
  const LevelCase cases[] = {
      {"Level0", [](const Picture::Mean& m) { return m.b > 0.6 && m.b > m.r + 0.2; }, bluish},
      {"Level1", [](const Picture::Mean& m) { return m.r + m.g + m.b < 0.45; }, bluish},
      // The cloud level's plum surface.
      {"Level2", [](const Picture::Mean& m) { return m.r > m.g + 0.1 && m.r > 0.4; },
       [](int r, int g, int b) { return r > 40 && r < 120 && g < r && b > g && b < 130; }},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.scene);
    const Picture picture = Shoot(c.scene, VELKOR_CONTENT_DIR);
    const Picture::Mean top = picture.Rows(0, 40);
    EXPECT_TRUE(c.topRowsLookRight(top)) << top.r << " " << top.g << " " << top.b;
    // The road below the horizon.
    EXPECT_GT(picture.Share(360, 470, c.onTheRoad), 0.1);
  }
}

TEST_F(WindowRenderTest, MultisamplingBlendsTheColoursAlongAHighContrastEdge) {
  // Unlit red on magenta: the two differ most in blue, so a pixel that straddles one
  // of the road's slanted sides, and only such a pixel, gets a blue in between.
  const Picture picture = Shoot("SkyOff", testContent_);
  const double between = picture.Share(360, 720, [](int, int, int b) { return b > 40 && b < 230; });
  // Without anti-aliasing there would be none; with multisampling, or the smoothing
  // pass that replaces it on software rasterisers, about one a row on each side.
  EXPECT_GT(between * picture.width * 360, 300.0);
}

// Translucent surfaces are blended over what lies behind them, opaque or sky, and only
// their nearest faces show: a translucent box behind another is hidden where the front
// one covers it, not blended in twice.
TEST_F(WindowRenderTest, TranslucentSurfacesShowTheirNearestFacesOverWhatLiesBehind) {
  const Picture picture = Shoot("Translucent", testContent_);
  struct Sample {
    const char* what;
    int x;
    std::array<int, 3> rgb;
  };
  const Sample samples[] = {
      {"the red half over the blue wall", 540, {128, 0, 128}},
      {"the red half over the magenta background", 740, {255, 0, 128}},
      {"the green box where the red one does not cover it", 920, {128, 128, 128}},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.what);
    const unsigned char* p = picture.At(sample.x, 360);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(p[channel], sample.rgb[channel], 12) << channel;
  }
}

// A window of more pixels than a software rasteriser's scene budget (1280 × 720) has
// its scene drawn at that many and the smoothed picture stretched over the whole
// window: at 1920 × 1080 the red road fills as much of the lower half as at 1280 × 720,
// and its slanted sides still show colours in between.
TEST_F(WindowRenderTest, ALargeWindowShowsTheSceneStretchedOverItWithSmoothEdges) {
  const Picture budget = Shoot("SkyOff", testContent_);
  const Picture large = Shoot("SkyOff", testContent_, 3, "--size 1920x1080");
  ASSERT_EQ(large.width, 1920);
  ASSERT_EQ(large.height, 1080);
  const auto red = [](int r, int g, int b) { return r > 180 && g < 80 && b < 80; };
  EXPECT_NEAR(large.Share(540, 1080, red), budget.Share(360, 720, red), 0.01);
  const double between = large.Share(540, 1080, [](int, int, int b) { return b > 40 && b < 230; });
  EXPECT_GT(between * large.width * 540, 450.0);
}

TEST_F(WindowRenderTest, TheRailsRunUnbrokenToTheHorizon) {
  // A straight road under the dark space sky, seen from just above it: every row from
  // the bottom of the picture to where the road meets the horizon shows the cyan rail
  // on both sides of the middle, so far edges do not break into dashes.
  const Picture picture = Shoot("RoadHorizon", testContent_);
  ASSERT_EQ(picture.height, 720);
  int brokenRows = 0;
  for (int y = 336; y < 560; ++y) {
    bool left = false;
    bool right = false;
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[1] - p[0] > 60 && p[2] - p[0] > 60) (x < picture.width / 2 ? left : right) = true;
    }
    if (!left || !right) ++brokenRows;
  }
  EXPECT_EQ(brokenRows, 0);
}

TEST_F(WindowRenderTest, FarSurfacesFadeIntoTheSkysHorizonColour) {
  // A floor reaching far past the fog's end, seen level from 30 units up: the rows
  // just below the horizon are all fog, the rows just above it are the sky there.
  for (const char* scene : {"FogOcean", "FogSpace", "FogCloud"}) {
    SCOPED_TRACE(scene);
    const Picture picture = Shoot(scene, testContent_);
    ASSERT_EQ(picture.height, 720);
    const Picture::Mean sky = picture.Rows(350, 357);
    const Picture::Mean fog = picture.Rows(362, 366);
    EXPECT_NEAR(fog.r, sky.r, 0.05);
    EXPECT_NEAR(fog.g, sky.g, 0.05);
    EXPECT_NEAR(fog.b, sky.b, 0.05);
  }
}

TEST_F(WindowRenderTest, TheSceneryMovesWhileTheSkyAboveStaysStill) {
  struct MovingCase {
    const char* scene;
    int x0, x1, y0, y1;  // sea, cloud or asteroids beside the road, in a 640 × 360 window
  };
  const MovingCase cases[] = {{"Level0", 0, 60, 160, 350}, {"Level1", 500, 570, 170, 225}, {"Level2", 0, 150, 210, 350}};
  for (const MovingCase& c : cases) {
    SCOPED_TRACE(c.scene);
    // One second apart at 60 frames a second, the camera standing still; a small
    // window keeps the 60 frames quick.
    const Picture early = Shoot(c.scene, VELKOR_CONTENT_DIR, 2, "--size 640x360");
    const Picture late = Shoot(c.scene, VELKOR_CONTENT_DIR, 62, "--size 640x360");
    ASSERT_EQ(early.width, 640);
    ASSERT_EQ(late.width, 640);
    // Frozen scenery differs by no more than the still sky; a slowly tumbling asteroid
    // changes its edges by whole pixels where the picture is drawn at one sample.
    EXPECT_GT(early.Difference(late, c.x0, c.x1, c.y0, c.y1), 0.003);
    EXPECT_LT(early.Difference(late, 0, early.width, 0, 50), 0.001);
  }
}

TEST_F(WindowRenderTest, TheGalleryShowsTheObjectsUnderTheOceanSky) {
  const Picture picture = Shoot("Gallery", VELKOR_CONTENT_DIR, 60);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  const Picture::Mean top = picture.Rows(0, 40);
  EXPECT_GT(top.b, top.r + 0.2);
  // The coin's gold, the cube's red and the booster arrows' cyan in the middle band.
  const auto share = [&](const std::function<bool(int, int, int)>& test) {
    return picture.Share(300, 480, test);
  };
  EXPECT_GT(share([](int r, int g, int b) { return r > 200 && g > 170 && b < 80; }), 0.0005);
  EXPECT_GT(share([](int r, int g, int b) { return r > 150 && g < 50 && b < 50; }), 0.0005);
  EXPECT_GT(share([](int r, int g, int b) { return r < 120 && g > 180 && b > 200; }), 0.0005);
}

TEST_F(WindowRenderTest, TheUserInterfaceHoldsItsEdgesInWindowsOfEveryShape) {
  struct Case {
    int width, height;
    float scale;  // window pixels per canvas unit
  };
  const Case cases[] = {{1280, 720, 2.0f / 3.0f}, {960, 720, 0.5f}, {1600, 720, 2.0f / 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Picture picture =
        Shoot("UIGallery", VELKOR_CONTENT_DIR, 3, "--size " + std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    const unsigned char* background = &picture.rgb[0];
    // The confirmation panel keeps 80 units to the right edge, 200 units down.
    const int row = static_cast<int>(200.0f * c.scale);
    int right = c.width - 1;
    while (right > 0 && !picture.Differs(right, row, background)) --right;
    EXPECT_NEAR(right, c.width - 80.0f * c.scale, 3.0f);
    // The left pad button keeps 50 units to the bottom edge, its centre 130 units in.
    const int column = static_cast<int>(130.0f * c.scale);
    int bottom = c.height - 1;
    while (bottom > 0 && !picture.Differs(column, bottom, background)) --bottom;
    EXPECT_NEAR(bottom, c.height - 50.0f * c.scale, 3.0f);
  }
}

// Each start on the same data folder opens the window as the last one left it;
// --size and --fullscreen win over it.
TEST_F(WindowRenderTest, TheWindowOpensAsTheLastStartLeftIt) {
  const auto shape = [this](const std::string& options) {
    const Picture picture = Shoot("UIGallery", VELKOR_CONTENT_DIR, 3, options);
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
  };
  EXPECT_EQ(shape(""), "1280x720");
  EXPECT_EQ(shape("--size 900x600"), "900x600");
  EXPECT_EQ(shape(""), "900x600");
  const std::string screen = shape("--fullscreen");
  EXPECT_NE(screen, "900x600");
  EXPECT_EQ(shape(""), screen);
  EXPECT_EQ(shape("--size 1000x700"), "1000x700");
  EXPECT_EQ(shape(""), "1000x700");
}

TEST_F(WindowRenderTest, OnATallPhoneTheLevelListsTitleKeepsClearOfTheCoinBalance) {
  // The game's first screen, the level list, in a 720 × 1600 window: along the
  // title's middle row, sky shows between its last letter and the balance's pill.
  const fs::path file = folder_ / "phone.png";
  const RunResult run = RunVelkor("--content " VELKOR_CONTENT_DIR " --size 720x1600 --frames 30 --screenshot " +
                                  file.string() + " --data-dir " + folder_.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Picture picture = Read(file);
  ASSERT_EQ(picture.width, 720);
  constexpr int kPillLeft = 540;  // 40 + 230 canvas units from the right, at 2/3 of a pixel each
  int titleRight = 0;
  for (int y = 45; y < 75; ++y) {
    for (int x = 0; x < kPillLeft; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[0] > 230 && p[1] > 230 && p[2] > 230) titleRight = std::max(titleRight, x);
    }
  }
  ASSERT_GT(titleRight, 360);  // the title is there, right of the middle
  int sky = 0;
  int longest = 0;
  for (int x = titleRight; x < kPillLeft + 20; ++x) {
    const unsigned char* p = picture.At(x, 60);
    sky = p[2] > 180 && p[0] < 150 ? sky + 1 : 0;
    longest = std::max(longest, sky);
  }
  EXPECT_GE(longest, 24);
}

TEST(WindowFrontEndTest, WithoutADisplayItSaysSoAndExitsWith2) {
  const RunResult run = RunVelkor("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.output, "velkor: no display found; use --headless for a run without a window\n");
}

TEST(WindowFrontEndTest, AScreenshotNeedsAFrameCount) {
  const RunResult run = RunVelkor("--screenshot shot.png");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.output, "velkor: --screenshot needs --frames N\n");
}

}  // namespace
}  // namespace velkor::testing
