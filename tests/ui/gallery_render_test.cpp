/*
 * Draws the UIGallery scene in a real window, saves a frame as an image and counts bright pixels
 * to prove that text reaches the screen. The fixture builds an engine with a user interface system
 * and a window system, and joins them: window events go to the interface's router, and its draw
 * list becomes the renderer's overlay. Take steps frames and reads the saved picture back, while
 * WindowRect turns a label's canvas rectangle into the pixel rectangle in which BrightPixels
 * counts.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/game_components.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sdl_ui_input.h"
#include "platform/ui/ui_system.h"

namespace velkor {
namespace {

// The picture is stored as three bytes a pixel, row after row from the top. Without a loaded
// picture the sizes stay 0 and the count is 0.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // Pixels brighter than light grey in a window rectangle.
  int BrightPixels(int x0, int y0, int x1, int y1) const {
    // The rectangle is clipped to the picture, and its right and bottom edges are excluded. A
    // pixel counts only when red, green and blue all exceed 200, so a strong orange such as (250,
    // 158, 31) does not.
    int bright = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        const unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        bright += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200 ? 1 : 0;
      }
    }
    return bright;
  }
};

// The UIGallery scene drawn in a real window (under Xvfb in the test script) with
// the user interface as the renderer's overlay, like the game's window front end.
class GalleryRenderTest : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes running at the same time from
  // overwriting each other's picture. The engine takes ownership of both systems, so their plain
  // pointers are taken before the moves.
  GalleryRenderTest()
      : folder_(std::filesystem::temp_directory_path() / ("velkor_ui_render_" + std::to_string(::getpid()))),
        engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    std::filesystem::create_directories(folder_);
    RegisterGameComponents(engine_.world().registry());
    auto ui = std::make_unique<platform::UiSystem>();
    ui_ = ui.get();
    engine_.AddSystem(std::move(ui));
    auto window = std::make_unique<platform::WindowSystem>(platform::WindowSettings{.vsync = false}, folder_);
    window_ = window.get();
    engine_.AddSystem(std::move(window));
    window_->window().AddEventListener(
        [this](const SDL_Event& event) { platform::RouteSdlEvent(ui_->router(), event); });
    int width = 0;
    int height = 0;
    window_->window().Size(width, height);
    // WindowRect later reads this size back to find its scale.
    ui_->router().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    window_->renderer().SetOverlay(&ui_->drawList());
  }

  ~GalleryRenderTest() override { std::filesystem::remove_all(folder_); }

  Screenshot Take(int frames) {
    const std::filesystem::path file = folder_ / "gallery.png";
    for (int frame = 1; frame <= frames; ++frame) {
      // The request goes in just before the last step, so the earlier frames let the scene settle
      // and the picture is of the final one. The file is read straight after the loop and must be
      // written by then.
      if (frame == frames) window_->RequestScreenshot(file);
      engine_.Step(1.0f / 60.0f);
    }
    Screenshot shot;
    int channels = 0;
    // The final 3 makes the loader convert to RGB whatever the file holds, which the three-byte
    // stride in BrightPixels relies on. If the file cannot be opened, the width stays 0 and the
    // test's first assertion stops it.
    unsigned char* data = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 3);
    if (data != nullptr) {
      shot.rgb.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 3);
      stbi_image_free(data);
    }
    return shot;
  }

  // A label's rectangle in window pixels: left, top, right, bottom.
  std::array<int, 4> WindowRect(const std::string& path) {
    GameObject* canvas = engine_.world().scenes().ActiveScene().rootObjects().front().get();
    const platform::UiRect rect = canvas->FindChild(path)->GetComponent<platform::RectTransform>()->Rect();
    // The canvas is taken as 1080 units high with y up, while pixels run downwards, so the top
    // edge comes from max().y. In a window 720 high, a label from y 900 to 1020 covers pixel rows
    // 40 to 120.
    const float scale = ui_->router().screenSize().y / 1080.0f;
    return {static_cast<int>(rect.min.x * scale), static_cast<int>((1080.0f - rect.max().y) * scale),
            static_cast<int>(rect.max().x * scale), static_cast<int>((1080.0f - rect.min.y) * scale)};
  }

  using GameObject = platform::GameObject;

  std::filesystem::path folder_;
  platform::Engine engine_;
  platform::UiSystem* ui_ = nullptr;
  platform::WindowSystem* window_ = nullptr;
};

TEST_F(GalleryRenderTest, ScreenshotShowsTheLabelsGlyphsInsideTheirRectangles) {
  engine_.world().scenes().LoadSceneNow("UIGallery");
  const Screenshot shot = Take(3);
  ASSERT_GT(shot.width, 0);
  for (const char* label : {"Title", "Notice/Title", "Menu/Play/Label"}) {
    const auto [left, top, right, bottom] = WindowRect(label);
    const int area = (right - left) * (bottom - top);
    const int glyphPixels = shot.BrightPixels(left, top, right, bottom);
    // Glyphs cover part of their box: too few bright pixels mean missing text, too many a filled
    // block. A label of 200 × 50 pixels needs more than 200 and fewer than 5000.
    EXPECT_GT(glyphPixels, area / 50) << label;
    EXPECT_LT(glyphPixels, area / 2) << label;
  }
  // Plain background between the menu and the pad buttons: no glyph there.
  const auto [left, top, right, bottom] = WindowRect("Menu");
  EXPECT_EQ(shot.BrightPixels(left, bottom + 10, right, bottom + 60), 0);
}

}  // namespace
}  // namespace velkor
