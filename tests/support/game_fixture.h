#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/scene/objects.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/ui_router.h"

namespace velkor::testing {

// How a test starts the game.
struct GameStart {
  std::string scene;  // empty: the project's first scene, as the game starts
  std::uint64_t seed = 0;
  std::filesystem::path inputFile;  // a scripted input timeline, as --input gives
  int frames = 1;                   // frames run after loading; 0 shows the scene as loaded
  std::filesystem::path content;    // the game's data folder; empty: data/ of the source tree
  std::optional<AutopilotMode> autopilot;  // the robot driver flies every run, as --autopilot has it
};

// The game's own content (data/) run headless as `velkor --headless` runs it: the
// same engine builder, a fresh data folder for each test, frames of 1/60 s, and every
// log line since the fixture was made. Widgets are driven through the real pointer
// path, so a click lands on whatever is drawn on top.
//
// A widget is a shown object that takes pointer input (a button, toggle, slider, pad
// button or pointer-event object). NAME picks it by its object name, a path of names
// ending in it ("Confirm/Yes"), or else by the text of a label on it or inside it
// ("Level 3"). A name no shown widget has, or several have, fails the test with the
// candidates.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Builds the game and loads its scene, then runs the first frame (or start.frames),
  // so what the player first sees is on screen and every Start has run. Starting again is a new run on
  // the same data folder, as when the player starts the game again.
  void Start(const GameStart& start = {});
  void Start(std::string scene);
  // The game ends as the program quits: its world is gone, so another may be made.
  void Stop();

  void StepFrames(int count = 1);
  // Frames for `seconds` of the player's clock, rounded up to whole frames; game time
  // moves by that times the time scale (not at all while paused).
  void StepSeconds(float seconds);

  // Press and release at the centre of the widget with the mouse.
  void Click(std::string_view name);
  // One pointer (the mouse, or a finger by its id) held on the widget, and let go.
  void Press(std::string_view name, int pointer = platform::UiRouter::kMousePointer);
  void Release(std::string_view name, int pointer = platform::UiRouter::kMousePointer);
  // A key or gamepad button held for one frame and let go for the next, as a player
  // taps it.
  void Tap(platform::DeviceButton button);
  // The widget's centre in window pixels.
  platform::Vector2 CenterOf(std::string_view name);
  platform::GameObject& Widget(std::string_view name);

  // An object by its path from a root of the loaded or surviving scenes
  // ("Canvas/Confirm"), active or not; fails the test when there is none.
  platform::GameObject& Object(std::string_view path) const;
  template <class T>
  T* Find() const {
    return platform::FindObjectOfType<T>();
  }

  const std::vector<platform::LogEntry>& Log() const { return log_ ? log_->Entries() : linesBeforeStop_; }
  // Whether this exact line was written, at any level or at the one given.
  bool LogContains(std::string_view line) const;
  bool LogContains(platform::LogLevel level, std::string_view line) const;
  // From now on nothing is captured (the lines so far stay readable), so that a count
  // of allocations counts the game's own.
  void StopLogCapture();

  GameEngine& game() { return *game_; }
  platform::World& world() { return game_->engine().world(); }
  platform::UiRouter& router();
  const std::filesystem::path& dataDir() const { return dataDir_.Path(); }
  // The game's own data folder, the one a start without `content` uses.
  static std::filesystem::path GameContent();

 private:
  std::optional<platform::LogCapture> log_{std::in_place};
  std::vector<platform::LogEntry> linesBeforeStop_;
  platform::TempFolder dataDir_;
  std::unique_ptr<GameEngine> game_;
};

}  // namespace velkor::testing
