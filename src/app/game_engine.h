#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/run_options.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace velkor {

namespace platform {
class InputSystem;
class UiSystem;
class WindowSystem;
struct WindowPlacement;
struct WindowSettings;
}  // namespace platform

// The engine of one game run with all its systems, in frame order: the frame's
// preference writes held for one commit (FrameWrites), the window (its events first,
// its drawing last), input, physics, audio and the user interface.
// Headless runs have no window and scripted (or idle) input; their audio is silent, or
// mixed through a loopback output for recording.
class GameEngine {
 public:
  // Throws DataError (bad data) or StorageError (unusable data folder).
  static std::unique_ptr<GameEngine> Headless(
      const RunOptions& options, platform::AudioSystem::Output audio = platform::AudioSystem::Output::Silent);
  // Who the window's devices serve: the game, or a replay's viewer (the game then
  // reads recorded frames, the devices feed the input system's live input with the
  // project's "replayInput" bindings, and the interface takes only the pointers).
  enum class WindowInput { Game, Viewer };
  // Also throws RenderError (no display, old driver, bad shader). With `opening`, the
  // window opens hidden and is shown where `opening` places it, asked once the data
  // folder (whose preferences it may read) is open.
  static std::unique_ptr<GameEngine> Windowed(const RunOptions& options, const platform::WindowSettings& window,
                                              const std::function<platform::WindowPlacement()>& opening = {},
                                              WindowInput input = WindowInput::Game);

  platform::Engine& engine() { return engine_; }
  // nullptr in a headless run.
  platform::WindowSystem* window() { return window_; }
  // The user interface: its router takes the pointers and keys.
  platform::UiSystem& ui() { return *ui_; }
  // The input: what the game reads, and in a replay the viewer's own live input.
  platform::InputSystem& input() { return *input_; }

  // Loads the scene, or the project's first scene for an empty name. Throws DataError.
  void LoadScene(std::string_view name);
  // A fresh world for the same systems (a replay going back to its start): the
  // component types registered and the random source seeded as at the start.
  void RenewWorld();

 private:
  explicit GameEngine(const RunOptions& options);

  std::uint64_t seed_;
  platform::Engine engine_;
  platform::WindowSystem* window_ = nullptr;
  platform::UiSystem* ui_ = nullptr;
  platform::InputSystem* input_ = nullptr;
};

}  // namespace velkor
