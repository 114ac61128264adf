// The controller's per-frame reading of the controls on the game's own content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "app/game_engine.h"
#include "app/run_options.h"
#include "bindings/control_bindings.h"
#include "flow/controller_roles.h"
#include "input/control_reader.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/storage/temp_folder.h"

namespace velkor {
namespace {

// Fingers on four of the pad's buttons.
class FourFingers final : public platform::VirtualButtonFeed {
 public:
  bool IsHeld(std::string_view name) const override {
    return std::find(held.begin(), held.end(), name) != held.end();
  }
  std::array<std::string_view, 4> held{"MobileRightPad", "Drift", "RollInput", "SuperTurnInput"};
};

// A headless game on a fresh data folder, its first scene loaded.
struct MenuGame {
  MenuGame() {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir.Path();
    game = GameEngine::Headless(options);
    game->LoadScene({});
  }
  platform::TempFolder dataDir;
  std::unique_ptr<GameEngine> game;
};

// One frame's reading of the pad scheme by buttons while four buttons are held and a
// roll is possible.
void input_read_ns(benchmark::State& state) {
  const MenuGame menu;
  const std::unique_ptr<GameEngine>& game = menu.game;
  FourFingers fingers;
  platform::Input& input = platform::Input::Current();
  input.AddButtonFeed(fingers);
  game->engine().Step(kFixedFrameSeconds);
  ControlReader& controls = CurrentControllerRoles()->controls;
  controls.canRoll = true;
  // The steering has reached its target, as a few frames of holding leave it.
  for (int frame = 0; frame < 10; ++frame) controls.Read(State::InGame);
  for (auto _ : state) {
    controls.Read(State::InGame);
    benchmark::DoNotOptimize(controls.superTurnInput);
  }
  if (controls.controlScheme != InputScheme::MobileDpad || !controls.driftInput || !controls.rollInput ||
      controls.horizontalInput != 0.3f) {
    state.SkipWithError("the reading did not see the four buttons");
  }
  input.RemoveButtonFeed(fingers);
}
BENCHMARK(input_read_ns)->Unit(benchmark::kNanosecond);

// Applying a changed binding set to the input layer, as the Controls page does after
// every change: the player's bindings (drift's W moved to E) turned into the input
// settings and taken by the game's input.
void rebind_apply_us(benchmark::State& state) {
  const MenuGame menu;
  const std::unique_ptr<GameEngine>& game = menu.game;
  game->engine().Step(kFixedFrameSeconds);
  const platform::InputSettings& defaults = platform::CurrentInputSettings();
  ControlBindings bindings(defaults);
  bindings.Assign(*ControlBindings::ActionIndex("Drift"), 0, platform::Key::E);
  platform::Input& input = platform::Input::Current();
  for (auto _ : state) input.Rebind(bindings.Applied(defaults));
  input.SetKey(platform::Key::E, true);
  game->engine().Step(kFixedFrameSeconds);
  if (!input.GetButton("Drift")) state.SkipWithError("the input did not take the new binding");
}
BENCHMARK(rebind_apply_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
