// The game's own hot paths on its real content, headless: loading a level behind the
// menu and one frame of a run in flight.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_engine.h"
#include "app/run_options.h"
#include "flow/track.h"
#include "flow/vehicle_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_folder.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The game started on its first scene with a data folder of its own.
class Game {
 public:
  Game() {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir.Path();
    game = GameEngine::Headless(options);
    game->LoadScene({});
    Frame();
  }
  void Frame() { game->engine().Step(kFixedFrameSeconds); }
  VehicleController& controller() { return *VehicleController::instance; }
  // The level's scene loads at the end of the frame after the pick.
  void Pick(int level) {
    controller().PickLevel(level);
    Frame();
  }

  test::TempFolder dataDir;
  std::unique_ptr<GameEngine> game;
};

// From the pick in the menu until the level's idle ship stands over its road: the old
// level's objects destroyed, the road, its volumes and markers built, the ship made.
void level_load_ms(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    state.PauseTiming();
    game.Pick(1);
    state.ResumeTiming();
    game.Pick(0);
  }
  if (!game.controller().playerControl) state.SkipWithError("no idle ship stands on Level0");
}
BENCHMARK(level_load_ms)->Unit(benchmark::kMillisecond);

// One frame of a run in flight on Level0: the controller, the ship's flight, physics
// and its contacts, the HUD labels. Every 2 s the ship is put back at the start, so it
// flies along the road's first straight instead of leaving the road at a bend.
void run_frame_us(benchmark::State& state) {
  Game game;
  game.Pick(0);
  VehicleController& controller = game.controller();
  controller.OnClickPlayLevel();
  for (int frame = 0; frame < 90; ++frame) game.Frame();
  const platform::Transform& start = controller.currentTrackControl->GetTrackStartingPosition()->transform();
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 120 == 0) {
      state.PauseTiming();
      controller.playerControl->transform().SetPosition(start.position());
      controller.playerControl->transform().SetRotation(start.rotation());
      state.ResumeTiming();
    }
    game.Frame();
  }
  if (controller.state != State::InGame || controller.playerControl->playerDead) {
    state.SkipWithError("the run did not stay in flight");
  }
}
BENCHMARK(run_frame_us)->Unit(benchmark::kMicrosecond);

// The selected hull loaded on the level's idle ship with the first scene's pools warm:
// the hull in place goes back to its pool and comes out again under TranModel.
void load_skin_us(benchmark::State& state) {
  Game game;
  game.Pick(0);
  Vehicle& ship = *game.controller().playerControl;
  ship.LoadSkin();
  game.Frame();
  for (auto _ : state) ship.LoadSkin();
  if (ship.TranModel->childCount() != 1 || !ship.rollObject) state.SkipWithError("the ship has not one hull");
}
BENCHMARK(load_skin_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
