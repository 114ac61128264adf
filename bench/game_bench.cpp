// The game's own hot paths on its real content, headless: a frame of the menu, building
// the level list, loading a level behind the menu, one frame of a run in flight, a hull
// load, building the shop and a purchase, the HUD's physics step, one score award, and
// whole runs of the levels flown by the robot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ads/advert_manager.h"
#include "allocation_counter.h"
#include "app/game_engine.h"
#include "app/level_start.h"
#include "app/run_options.h"
#include "app/run_summary.h"
#include "maps/track.h"
#include "flow/vehicle_controller.h"
#include "maps/object_pool_extensions.h"
#include "persistence/save_data.h"
#include "platform/core/draw_list_2d.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/method_table.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_lookup.h"
#include "scoring/ui_effects.h"
#include "ship/vehicle.h"
#include "shop/ship_shop.h"
#include "shop/shop_panel.h"

namespace velkor {
namespace {

// The game started on its first scene with a data folder of its own.
class Game {
 public:
  // Each game is a new program: a new world, with a fresh game session.
  explicit Game(std::optional<AutopilotMode> autopilot = std::nullopt) {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir.Path();
    options.autopilot = autopilot;
    game = GameEngine::Headless(options);
    game->LoadScene({});
    Frame();
  }
  void Frame() { game->engine().Step(kFixedFrameSeconds); }
  VehicleController& controller() { return *VehicleController::instance(); }
  // The level's scene loads at the end of the frame after the pick.
  void Pick(int level) {
    controller().PickLevel(level);
    Frame();
  }

  platform::TempFolder dataDir;
  std::unique_ptr<GameEngine> game;
};

// One frame of the main menu on the level-selection page, as a first start shows it:
// a press and release on the locked Space card (hit testing, nothing happens), the
// frame, and the layout and draw list a window would build of the interface
// (headless runs build neither).
void menu_frame_us(benchmark::State& state) {
  Game game;
  platform::UiRouter& router = game.game->ui().router();
  platform::UiRenderer renderer;
  platform::DrawList2D drawList;
  const platform::WidgetPick card = platform::PickShownWidget(router, "Space");
  if (card.widget == nullptr) {
    state.SkipWithError(card.problem.c_str());
    return;
  }
  const platform::Vector2 at = card.ScreenCenter();
  for (auto _ : state) {
    router.PointerDown(platform::UiRouter::kMousePointer, at);
    router.PointerUp(platform::UiRouter::kMousePointer, at);
    game.Frame();
    router.Rebuild();
    renderer.Build(router.tree(), drawList);
  }
  benchmark::DoNotOptimize(drawList.indices.data());
}
BENCHMARK(menu_frame_us)->Unit(benchmark::kMicrosecond);

// Building the level list of three levels anew: the old entries handed to the pool,
// three entries made from their template and filled. The frame that destroys the old
// ones is not counted.
void level_list_build_us(benchmark::State& state) {
  Game game;
  const platform::UiEventBinding build{&game.controller().gameObject(), "CreateLevelSelectionMenu2", -1};
  for (auto _ : state) {
    platform::CallBinding(build);
    state.PauseTiming();
    game.Frame();
    state.ResumeTiming();
  }
  if (game.controller().menuPages.levelUIList.size() != 3) state.SkipWithError("the list does not hold three levels");
}
BENCHMARK(level_list_build_us)->Unit(benchmark::kMicrosecond);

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
  if (!game.controller().run.playerControl) state.SkipWithError("no idle ship stands on Level0");
}
BENCHMARK(level_load_ms)->Unit(benchmark::kMillisecond);

// A run in flight on Level0, played from the menu 1.5 s before, so the ship is released
// (the countdown panel hides itself after 4 s of real time). Every 2 s
// the ship is put back at the start, so it flies along the road's first straight
// instead of leaving the road at a bend.
class RunInFlight {
 public:
  explicit RunInFlight(Game& game) : game_(game), controller_(game.controller()) {
    game_.Pick(0);
    controller_.OnClickPlayLevel();
    for (int frame = 0; frame < 90; ++frame) game_.Frame();
  }
  bool PutBackDue() { return ++frames_ % 120 == 0; }
  void PutBack() {
    const platform::Transform& start = controller_.run.currentTrackControl->GetTrackStartingPosition()->transform();
    controller_.run.playerControl->transform().SetPosition(start.position());
    controller_.run.playerControl->transform().SetRotation(start.rotation());
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      if (PutBackDue()) PutBack();
      game_.Frame();
    }
  }
  // The adverts load on the service's thread after a latency of wall time; this waits
  // for them and runs the frames that handle their events.
  void WaitForAdverts() {
    AdvertManager& adverts = *AdvertManager::Instance();
    for (int wait = 0; wait < 1000 && !(adverts.checkHasInterstitial() && adverts.checkHasVideo()); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Frames(2);
  }
  bool InFlight() const { return controller_.run.state == State::InGame && !controller_.run.playerControl->playerDead; }

 private:
  Game& game_;
  VehicleController& controller_;
  int frames_ = 0;
};

// One frame of a run in flight on Level0: the controller, the ship's flight, physics
// and its contacts, the HUD labels. The counter is the heap allocations of 600 steady
// frames (10 s) flown before the timed ones: the run's first 20 s grow every buffer
// once (the glyphs of new digits, contact and particle lists, the coins' sound voice).
void run_frame_us(benchmark::State& state) {
  Game game;
  RunInFlight run(game);
  run.Frames(1200);
  run.WaitForAdverts();
  const long before = bench::AllocationCount();
  run.Frames(600);
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
  for (auto _ : state) {
    if (run.PutBackDue()) {
      state.PauseTiming();
      run.PutBack();
      state.ResumeTiming();
    }
    game.Frame();
  }
  if (!run.InFlight()) state.SkipWithError("the run did not stay in flight");
}
BENCHMARK(run_frame_us)->Unit(benchmark::kMicrosecond);

// The selected hull loaded on the level's idle ship with the first scene's pools warm:
// the hull in place goes back to its pool and comes out again under TranModel.
void load_skin_us(benchmark::State& state) {
  Game game;
  game.Pick(0);
  Vehicle& ship = *game.controller().run.playerControl;
  ship.LoadSkin();
  game.Frame();
  for (auto _ : state) ship.LoadSkin();
  if (ship.TranModel->childCount() != 1 || !ship.rollObject) state.SkipWithError("the ship has not one hull");
}
BENCHMARK(load_skin_us)->Unit(benchmark::kMicrosecond);

// The shop opened from the main page, as the player opens it.
ShopPanel& OpenShop(Game& game) {
  game.Pick(0);
  game.controller().OnButtonShop();
  game.Frame();
  return *game.controller().shopPanel;
}

// The shop's three rows built anew with the first scene's pool warm: the rows go back
// to the pool and come out again, filled from the shop file and the saved purchases.
void shop_build_us(benchmark::State& state) {
  Game game;
  ShopPanel& shop = OpenShop(game);
  for (auto _ : state) shop.IntShop();
  if (shop.shopShips.size() != 3 || ObjectPoolExtensions::CountPooled(shop.shopShip) != 0) {
    state.SkipWithError("the shop has not three rows from its pool");
  }
}
BENCHMARK(shop_build_us)->Unit(benchmark::kMicrosecond);

// One purchase of skin1, committed to the preferences store on disk (the coins and the
// hull in one transaction), with the panel's refresh. Between purchases, untimed, the
// hull is taken back and the coins given back.
void shop_purchase_us(benchmark::State& state) {
  Game game;
  ShopPanel& shop = OpenShop(game);
  ShipShop& row = *shop.shopShips.at(1);
  for (auto _ : state) {
    state.PauseTiming();
    shop.ReSetShop();
    SaveData::NumCoins(row.price);
    state.ResumeTiming();
    row.OnButtonBuy();
  }
  if (!SaveData::CheckOpenShip(ShipId::skin1) || SaveData::NumCoins() != 0) state.SkipWithError("skin1 was not bought");
}
BENCHMARK(shop_purchase_us)->Unit(benchmark::kMicrosecond);

// The three levels flown in order by the robot driver from a fresh save, from each
// press of Play to its level-complete screen: the whole game (controller, ship,
// physics and contacts, map, HUD, silent audio) and the robot deciding every frame.
// Reported as wall time per minute of game time flown.
void sim_minute_ms(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    Game game(AutopilotMode::Full);
    Clock::duration flying{};
    double gameSeconds = 0.0;
    for (int level = 0; level < 3; ++level) {
      LevelStart start(level, true);
      while (game.controller().run.state != State::InGame) {
        game.Frame();
        if (start.AfterFrame() == LevelStart::Status::Failed) state.SkipWithError("the level did not start");
      }
      const double startedAt = platform::Time::GameTime();
      const Clock::time_point from = Clock::now();
      while (!RunEnded(game.controller().run)) game.Frame();
      flying += Clock::now() - from;
      gameSeconds += platform::Time::GameTime() - startedAt;
      if (RunResult(game.controller().run) != "completed") state.SkipWithError("the robot did not complete a level");
    }
    state.SetIterationTime(std::chrono::duration<double>(flying).count() / (gameSeconds / 60.0));
  }
}
BENCHMARK(sim_minute_ms)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The controller's per-step HUD (loading and cover checks, the state check, boost
// pitch, death text, speed meter and number) and the award label's flight, in flight
// on Level0 with the label flying: it restarts every 10 steps, before it arrives.
void hud_step_us(benchmark::State& state) {
  Game game;
  RunInFlight run(game);
  VehicleController& controller = game.controller();
  UI_Effects& effects = *controller.uiEffects;
  int steps = 0;
  for (auto _ : state) {
    if (steps++ % 10 == 0) effects.showNewScoreUI = true;
    controller.FixedUpdate();
    effects.FixedUpdate();
  }
  if (controller.run.state != State::InGame || !effects.newScoreUI->gameObject().activeSelf()) {
    state.SkipWithError("the HUD step did not run in flight");
  }
}
BENCHMARK(hud_step_us)->Unit(benchmark::kMicrosecond);

// One award in flight: Score with its labels, background, sound and the scheduling of
// its dimming, then the dimming itself as its delayed call runs it. The pending
// dimmings are dropped untimed every 64 awards, as frames would run them.
void score_award_us(benchmark::State& state) {
  Game game;
  RunInFlight run(game);
  VehicleController& controller = game.controller();
  const platform::Method& dim = controller.methodTable().RequireParameterless("ReturnScoreBackgroundToNormal");
  const int before = controller.runScore.currentScore;
  int awards = 0;
  for (auto _ : state) {
    controller.Score(1);
    dim.call(controller, {});
    if (++awards % 64 == 0) {
      state.PauseTiming();
      controller.CancelInvoke("ReturnScoreBackgroundToNormal");
      state.ResumeTiming();
    }
  }
  if (controller.runScore.currentScore != before + awards) state.SkipWithError("the awards were not counted");
}
BENCHMARK(score_award_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
