#include "support/soak_session.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "app/run_options.h"
#include "app/run_summary.h"
#include "core/definitions.h"
#include "flow/vehicle_controller.h"
#include "maps/item_base.h"
#include "maps/map.h"
#include "maps/pool_manager.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_lookup.h"
#include "ship/vehicle.h"
#include "shop/ship_shop.h"
#include "shop/shop_panel.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

// Wall time enough for an end screen's delay, an interstitial's or a video's time on
// screen and a load.
constexpr double kLongestWaitSeconds = 30.0;
// What a rewarded video pays.
constexpr int kVideoRewardCoins = 100;
// Chances, in percent, of the player's doings after a run.
constexpr int kWatchVideoChance = 40;
constexpr int kMenuVisitChance = 35;
constexpr int kShopChance = 60;
constexpr int kSettingsChance = 60;
constexpr int kTiltChance = 25;

int CountTree(const platform::GameObject& object) {
  int count = 1;
  for (int i = 0; i < object.childCount(); ++i) count += CountTree(object.GetChild(i));
  return count;
}

void EndByDeath(VehicleController& controller) {
  controller.run.playerControl->playerDead = true;
  controller.OnLevelDeath();
}

}  // namespace

SoakSession::SoakSession(const std::filesystem::path& dataDir, std::uint64_t seed, bool randomActions,
                         double longestRunSeconds)
    : random_(static_cast<std::mt19937::result_type>(seed)),
      randomActions_(randomActions),
      longestRunSeconds_(longestRunSeconds) {
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  options.dataDir = dataDir;
  options.seed = seed;
  options.autopilot = AutopilotMode::Full;
  game_ = GameEngine::Headless(options);
  game_->LoadScene({});
  Frame();
}

SoakSession::~SoakSession() = default;

VehicleController& SoakSession::controller() const { return *VehicleController::instance(); }

void SoakSession::Frame() { game_->engine().Step(kFixedFrameSeconds); }

// An interstitial shown before a replay closes after its time on screen in wall time,
// so the wait is bounded by the clock rather than by frames.
template <class Done>
bool SoakSession::FramesUntil(Done done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
  }
  return true;
}

void SoakSession::Click(std::string_view name) {
  if (const auto problem = platform::ClickShownWidget(game_->ui().router(), name); problem) {
    throw std::runtime_error(*problem);
  }
}

SoakRun SoakSession::PlayRun() {
  std::vector<int> unlocked;
  for (int level = 0; level < SaveData::savedLevels().Count(); ++level) {
    if (SaveData::savedLevels()[level].isUnlocked) unlocked.push_back(level);
  }
  if (unlocked.empty()) unlocked.push_back(0);
  return PlayRun(unlocked[std::uniform_int_distribution<std::size_t>(0, unlocked.size() - 1)(random_)]);
}

// The way a player starts the next run: Play on the menu's main page (after a pick when
// the level changes), or the end screen's replay.
void SoakSession::Start(int level) {
  VehicleController& game = controller();
  if (inMenu_ && level == loadedLevel_) {
    Click("Buttons/Play");
  } else if (level != loadedLevel_) {
    // Back to the level list from the end screen, as its map button does.
    if (!inMenu_) {
      if (game.menuPages.CompleteUI) game.menuPages.CompleteUI->SetActive(false);
      if (game.menuPages.levelDeathUI) game.menuPages.levelDeathUI->SetActive(false);
      if (game.menuPages.mainMenuUI) game.menuPages.mainMenuUI->SetActive(true);
    }
    game.PickLevel(level);
    Frame();  // the level's scene loads at the end of the frame of the pick
    loadedLevel_ = level;
    game.OnClickPlayLevel();
  } else if (lastResult_ == "completed") {
    game.OnClickRestartInWin();
  } else {
    game.OnLevelReturnFromGameover();
  }
  const bool flying = FramesUntil(
      [&] { return !RunEnded(game.run) && game.run.playerControl && !game.run.playerControl->movementDisabled; },
      kLongestWaitSeconds);
  if (!flying) throw std::runtime_error("the run of level " + std::to_string(level) + " did not start");
  inMenu_ = false;
}

SoakRun SoakSession::PlayRun(int level) {
  Start(level);
  VehicleController& game = controller();
  SoakRun run;
  run.level = level;
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> moment(60, 60 * 40);
  const int pauseAt = randomActions_ && percent(random_) < 30 ? moment(random_) : -1;
  const int deathAt = randomActions_ && percent(random_) < 25 ? moment(random_) : -1;
  const int longest = static_cast<int>(longestRunSeconds_ / kFixedFrameSeconds);
  for (int frame = 0; !RunEnded(game.run); ++frame) {
    if (frame == pauseAt && !game.run.playerControl->playerDead) {
      game.Pause();
      for (int still = 0; still < 90; ++still) Frame();
      game.UnPause();
      run.paused = true;
    }
    if ((frame == deathAt || frame == longest) && !game.run.playerControl->playerDead) {
      EndByDeath(game);
      run.forcedDeath = true;
    }
    if (frame > longest && !FramesUntil([&] { return RunEnded(game.run); }, kLongestWaitSeconds)) {
      throw std::runtime_error("the run of level " + std::to_string(level) + " showed no end screen");
    }
    Frame();
  }
  run.result = std::string(RunResult(game.run));
  run.score = game.runScore.currentScore;
  run.coinsCollected = CoinsTaken();
  lastResult_ = run.result;
  if (randomActions_) AfterRun(run);
  return run;
}

void SoakSession::AfterRun(SoakRun& run) {
  std::uniform_int_distribution<int> percent(0, 99);
  if (percent(random_) < kWatchVideoChance) run.rewardCoins = WatchOfferedVideo();
  if (percent(random_) >= kMenuVisitChance) return;
  GoToMenu();
  if (percent(random_) < kShopChance) VisitShop(run);
  if (percent(random_) < kSettingsChance) run.settings = ChangeSettings();
}

// The offer is shown while a video is ready and today's are under the limit; once
// watched, the reward hides it.
int SoakSession::WatchOfferedVideo() {
  VehicleController& game = controller();
  const bool completed = game.menuPages.CompleteUI && game.menuPages.CompleteUI->activeInHierarchy();
  const platform::Ref<platform::Button> offer = completed ? game.btnShowVideoWin : game.btnShowVideoGameOver;
  if (!offer || !offer->gameObject().activeInHierarchy()) return 0;
  offer->Submit();
  if (!FramesUntil([&] { return !offer->gameObject().activeSelf(); }, kLongestWaitSeconds)) {
    throw std::runtime_error("the rewarded video offered on the end screen paid no reward");
  }
  return kVideoRewardCoins;
}

void SoakSession::GoToMenu() {
  VehicleController& game = controller();
  Click("Panel/Buttons/Map");
  // An interstitial may come first.
  if (!FramesUntil([&] { return game.menuPages.mainMenuUI->activeInHierarchy(); }, kLongestWaitSeconds)) {
    throw std::runtime_error("the map button did not lead to the level list");
  }
  Click("Header/Back");
  Frame();
  inMenu_ = true;
}

// Buys the cheapest hull the coins pay for, or else selects an owned one.
void SoakSession::VisitShop(SoakRun& run) {
  Click("Buttons/Shop");
  Frame();  // the panel's first activation builds its rows
  ShopPanel& shop = *controller().shopPanel;
  ShipShop* bought = nullptr;
  std::vector<ShipShop*> owned;
  for (const platform::Ref<ShipShop>& row : shop.shopShips) {
    if (!row) continue;
    if (row->open) {
      owned.push_back(row.Get());
    } else if (row->price <= SaveData::NumCoins() && (bought == nullptr || row->price < bought->price)) {
      bought = row.Get();
    }
  }
  if (bought != nullptr) {
    run.purchaseCoins = bought->price;
    run.hullBought = bought->id;
    bought->btnBuy->Submit();
  } else if (!owned.empty()) {
    owned[std::uniform_int_distribution<std::size_t>(0, owned.size() - 1)(random_)]->btnBuy->Submit();
  }
  Frame();
  Click("Dialog/Close");
  Frame();
}

// Volumes in steps of 5 %, as a slider's drag leaves them, and a control type; the
// close button stores the volumes.
SoakSettings SoakSession::ChangeSettings() {
  Click("Buttons/Settings");
  Frame();  // the panel's first activation wires its control buttons
  SettingPanel& panel = *controller().settingPanel;
  std::uniform_int_distribution<int> step(0, 20);
  std::uniform_int_distribution<int> percent(0, 99);
  SoakSettings chosen;
  chosen.soundVolume = static_cast<float>(step(random_)) / 20.0f;
  chosen.musicVolume = static_cast<float>(step(random_)) / 20.0f;
  chosen.controlType = percent(random_) < kTiltChance ? ControlType::ByAcceloromet : ControlType::ByButton;
  panel.sliderSound->SetValue(chosen.soundVolume);
  panel.sliderMusic->SetValue(chosen.musicVolume);
  (chosen.controlType == ControlType::ByAcceloromet ? panel.btnControlAcceloromet : panel.btnControlButton)->Submit();
  Frame();
  Click("Dialog/Close");
  Frame();
  return chosen;
}

// The map places its coins anew for each run, so those switched off were taken in it.
int SoakSession::CoinsTaken() const {
  const Map* map = platform::FindObjectOfType<Map>();
  if (map == nullptr || !map->TranItem) return 0;
  int taken = 0;
  for (int i = 0; i < map->TranItem->childCount(); ++i) {
    const platform::GameObject& copy = map->TranItem->GetChild(i);
    const ItemBase* item = copy.GetComponent<ItemBase>();
    if (item != nullptr && item->type == typeItem::Coins && !copy.activeSelf()) ++taken;
  }
  return taken;
}

int SoakSession::ObjectCount() const {
  int count = PoolManager::CountAllPooled();
  for (const platform::Scene* scene : platform::SceneManager::Get().AllScenes()) {
    for (const auto& root : scene->rootObjects()) count += CountTree(*root);
  }
  return count;
}

long SoakSession::ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace velkor::testing
