#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/draw_list_2d.h"
#include "platform/engine/engine_system.h"
#include "platform/render/frame_time_graph.h"

namespace velkor::platform {

class Renderer;
class Window;
struct WindowSettings;

// The window in the frame loop: polls its events first in the frame (F11 and
// Alt+Enter toggle fullscreen, F12 saves a screenshot into the screenshot folder, F3
// shows the frame times) and draws and presents the frame last.
class WindowSystem final : public EngineSystem {
 public:
  // Throws NoDisplayError or RenderError.
  WindowSystem(const WindowSettings& settings, std::filesystem::path screenshotFolder);
  ~WindowSystem() override;

  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }

  void PollInput() override;
  void Render() override;
  bool DrawsFrames() const override { return true; }

  // The next Render saves its frame to `file` before presenting it; a file that
  // cannot be written is one error line.
  void RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }
  // Whether a screenshot asked for could not be written (its error line is logged).
  bool screenshotFailed() const { return screenshotFailed_; }
  int presentedFrames() const { return presentedFrames_; }

 private:
  void OnKey(int key, bool alt);

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::filesystem::path screenshotFolder_;
  std::filesystem::path screenshotFile_;
  FrameTimeGraph frameTimes_;
  DrawList2D frameTimeList_;
  bool showFrameTimes_ = false;
  bool screenshotFailed_ = false;
  int presentedFrames_ = 0;
};

}  // namespace velkor::platform
