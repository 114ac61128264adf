/*
 * Ties one window and its renderer into the frame loop. PollInput passes events to the key handler
 * registered here, which toggles fullscreen at once but leaves the overlay flag and the screenshot
 * path for the next Render to act on. Render draws, captures if asked, then presents.
 */
#include "platform/render/window_system.h"

#include <SDL.h>
#include <fmt/format.h>

#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/frame_heap.h"
#include "platform/render/render_error.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace velkor::platform {

// The window is built first, so its OpenGL context is current when the renderer is constructed.
WindowSystem::WindowSystem(const WindowSettings& settings, std::filesystem::path screenshotFolder)
    : window_(std::make_unique<Window>(settings)),
      renderer_(std::make_unique<Renderer>()),
      screenshotFolder_(std::move(screenshotFolder)) {
  RetainFreedMemoryBetweenFrames();
  window_->AddEventListener([this](const SDL_Event& event) {
    // Auto-repeat is ignored, so holding F11 toggles once.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
      OnKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_ALT) != 0);
    }
  });
}

WindowSystem::~WindowSystem() {
  // The renderer goes while the context it was built under still exists.
  renderer_.reset();
  window_.reset();
}

void WindowSystem::OnKey(int key, bool alt) {
  if (key == SDLK_F11 || (key == SDLK_RETURN && alt)) window_->ToggleFullscreen();
  if (key == SDLK_F3) showFrameTimes_ = !showFrameTimes_;
  if (key == SDLK_F12) {
    RequestScreenshot(screenshotFolder_ /
                      fmt::format("screenshot-{}.png", SDL_GetTicks64()));
  }
}

void WindowSystem::PollInput() { window_->PollEvents(); }

void WindowSystem::Render() {
  frameTimes_.Record(Time::UnscaledDeltaTime());
  if (showFrameTimes_) frameTimes_.Fill(frameTimeList_);
  renderer_->SetDebugOverlay(showFrameTimes_ ? &frameTimeList_ : nullptr);
  int width = 0;
  int height = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  window_->Size(width, height);
  window_->DrawableSize(drawableWidth, drawableHeight);
  renderer_->Draw(drawableWidth, drawableHeight, width, height);
  if (!screenshotFile_.empty()) {
    // Clearing the request before saving means a failed save is not retried each frame.
    const std::filesystem::path file = std::exchange(screenshotFile_, {});
    try {
      // Must come between Draw and Present, since a swap leaves the back buffer undefined.
      SaveScreenshot(file, drawableWidth, drawableHeight);
      Log::Info(fmt::format("screenshot saved to {}", file.string()));
    } catch (const RenderError& error) {
      Log::Error(error.what());
      screenshotFailed_ = true;
    }
  }
  window_->Present();
  ++presentedFrames_;
}

}  // namespace velkor::platform
