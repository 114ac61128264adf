/*
 * Parses the window options, then runs the game in a window until it is closed, the frame count is
 * reached or a picked level fails. RunWindow refuses a bad option combination or level before a
 * window exists, then builds and steps the game inside RunReportingErrors, so platform errors
 * become exit code 2. The screenshot is judged after the game is gone, by a flag copied out of the
 * run and by whether the file exists.
 */
#include "app/window_run.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/game_engine.h"
#include "app/level_start.h"
#include "app/run_errors.h"
#include "app/window_memory.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/free_camera.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/storage/storage.h"

namespace velkor {
namespace {

// The free camera stays on top only while the scene's cameras keep a depth below this.
constexpr int kFreeCameraDepth = 100;

// Reads "WIDTHxHEIGHT" within the limits into the options; false for anything else.
bool ReadWindowSize(std::string_view text, WindowOptions& options) {
  // Splits at the first cross: "1280x720" gives 1280 and 720, while in "1280x720x2" the second
  // part is "720x2", which readSide rejects.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return false;
  const auto readSide = [](std::string_view digits, int& side) {
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, side);
    // The whole text has to be digits that fit an int: "720p" stops at the p and is rejected, and
    // an overflowing number sets the error. A negative number passes here and is caught by the
    // minimum sizes below.
    return !digits.empty() && error == std::errc() && at == end && side <= kMaxWindowSide;
  };
  int width = 0;
  int height = 0;
  if (!readSide(text.substr(0, cross), width) || !readSide(text.substr(cross + 1), height) ||
      width < kMinWindowWidth || height < kMinWindowHeight) {
    return false;
  }
  options.size = WindowOptions::Size{width, height};
  return true;
}

// A free camera above every scene camera, starting where and as the scene's camera is.
void AddFreeCamera() {
  // Looked up before the viewer gets its own camera, so the new camera cannot be taken for the
  // scene's.
  const platform::Camera* sceneCamera = platform::Camera::Main();
  platform::GameObject& viewer = platform::GameObject::Create("FreeCamera");
  platform::Camera& lens = viewer.AddComponent<platform::Camera>();
  if (sceneCamera != nullptr) {
    viewer.transform().SetPosition(sceneCamera->transform().position());
    viewer.transform().SetRotation(sceneCamera->transform().rotation());
    lens.fieldOfView = sceneCamera->fieldOfView;
    lens.nearClip = sceneCamera->nearClip;
    lens.farClip = sceneCamera->farClip;
    lens.backgroundColor = sceneCamera->backgroundColor;
  } else {
    viewer.transform().SetPosition({0.0f, 6.0f, -20.0f});
  }
  lens.depth = kFreeCameraDepth;
  viewer.AddComponent<platform::FreeCamera>();
}

// The moment the first frame was presented (the frame's last step is the swap), on
// the monotonic clock, so a launcher that notes the clock when it starts the program
// can tell how long start-up took.
void LogFirstFrame() {
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  platform::Log::Info(fmt::format("First frame presented at {:.1f} ms of the monotonic clock",
                                  std::chrono::duration<double, std::milli>(sinceBoot).count()));
}

}  // namespace

void AddWindowOptions(CLI::App& app, WindowOptions& options) {
  app.add_option("--view", options.viewScene, "Look at a scene with a free camera");
  app.add_option("--screenshot", options.screenshot, "Save the last frame as PNG (with --frames)");
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  app.add_option_function<std::string>(
         "--size",
         [&options](const std::string& text) {
           if (ReadWindowSize(text, options)) return;
           throw CLI::ValidationError("--size", fmt::format("expected WIDTHxHEIGHT from {}x{} to {}x{}, not \"{}\"",
                                                            kMinWindowWidth, kMinWindowHeight, kMaxWindowSide,
                                                            kMaxWindowSide, text));
         },
         "Window size in pixels (default: as the window was last left, else 1280x720)")
      ->type_name("WIDTHxHEIGHT");
}

int RunWindow(const WindowOptions& options, const RunOptions& common, std::ostream& err) {
  // Without a frame count the loop has no last frame known in advance, so there would be nothing
  // to save.
  if (!options.screenshot.empty() && common.frames <= 0) {
    err << "velkor: --screenshot needs --frames N\n";
    return 2;
  }
  if (common.level) {
    if (const auto refusal = RefusalToPick(*common.level, platform::ResolveDataFolder(common.dataDir)); refusal) {
      err << "velkor: " << *refusal << '\n';
      return 2;
    }
  }
  bool screenshotFailed = false;
  const int code = RunReportingErrors(err, [&options, &common, &screenshotFailed] {
    // The placement is a callback, so the preferences are read when the game asks for it and not
    // before the game is being built.
    const std::unique_ptr<GameEngine> game = GameEngine::Windowed(common, platform::WindowSettings{}, [&options] {
      return OpeningPlacement(options, RememberedWindow(platform::Storage::Prefs()));
    });
    platform::WindowSystem& window = *game->window();
    game->LoadScene(options.viewScene);
    // A scene with a camera director of its own (the Flight scene) keeps its cameras.
    if (!options.viewScene.empty() && platform::FindObjectOfType<platform::CameraBrain>() == nullptr) {
      AddFreeCamera();
    }
    std::optional<LevelStart> start;
    if (common.level) start.emplace(*common.level, common.play);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Frames count from 1: with --frames 3 the loop steps frames 1, 2 and 3 and leaves after the
    // third. A count of 0 never matches, so only a quit or a failed level ends the loop.
    for (int frame = 1; !window.window().quitRequested(); ++frame) {
      const bool lastFrame = common.frames > 0 && frame == common.frames;
      // Asked for before the step, because the step itself draws and presents the frame.
      if (lastFrame && !options.screenshot.empty()) window.RequestScreenshot(options.screenshot);
      float seconds = kFixedFrameSeconds;
      // A counted run keeps 1/60 s per frame however long drawing takes, so 120 frames are 2
      // seconds of play. Otherwise the frame lasts as long as the clock measured since the
      // previous turn.
      if (common.frames <= 0) {
        const auto now = Clock::now();
        seconds = std::chrono::duration<float>(now - last).count();
        last = now;
      }
      game->engine().Step(seconds);
      if (frame == 1) LogFirstFrame();
      // Leaves before the window is remembered, so a level that fails keeps the stored placement
      // as it was.
      if (start && start->AfterFrame() == LevelStart::Status::Failed) return 2;
      if (lastFrame) break;
    }
    // The window goes away with the game when this lambda returns, so the flag and the placement
    // have to be taken here.
    screenshotFailed = window.screenshotFailed();
    RememberWindow(platform::Storage::Prefs(), window.window().Placement());
    return 0;
  });
  if (code != 0) return code;
  // A screenshot that could not be written has already said so in the log.
  if (screenshotFailed) return 1;
  // Catches a run that never asked for its screenshot, such as one closed at frame 50 of 100.
  if (!options.screenshot.empty() && !std::filesystem::exists(options.screenshot)) {
    err << "velkor: the screenshot " << options.screenshot.string() << " was not written\n";
    return 1;
  }
  return 0;
}

}  // namespace velkor
