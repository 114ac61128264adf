#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/definitions.h"

namespace velkor {

class GameEngine;
class VehicleController;

namespace testing {

// The settings a soak chose in the settings panel.
struct SoakSettings {
  float soundVolume = 0.0f;
  float musicVolume = 0.0f;
  ControlType controlType = ControlType::ByButton;
};

// How one run of a soak ended, and what the player did after it.
struct SoakRun {
  int level = 0;
  std::string result;      // "completed", "crashed" or "fell"
  int score = 0;
  int coinsCollected = 0;  // the run's coins switched off on the road
  bool paused = false;
  bool forcedDeath = false;
  int rewardCoins = 0;     // paid by the rewarded video watched on its end screen
  int purchaseCoins = 0;   // spent in the shop afterwards
  std::optional<ShipId> hullBought;
  std::optional<SoakSettings> settings;  // chosen in the settings panel afterwards
};

// One game session, headless with the robot driver, that plays run after run the way
// a player who never quits does: a level picked from those unlocked (the level list,
// so switching levels loads its scene), the robot flying it to its end screen, and
// then a replay from that screen or another pick. With `randomActions` a seeded
// random pauses some runs for a while and ends some by a death at a random moment,
// and after a run watches the end screen's rewarded video when it is offered, or goes
// to the menu through the map button to buy in the shop and change the settings.
// A run still going after `longestRunSeconds` of game time ends in a death.
class SoakSession {
 public:
  SoakSession(const std::filesystem::path& dataDir, std::uint64_t seed, bool randomActions,
              double longestRunSeconds = 150.0);
  ~SoakSession();

  // Plays one run of an unlocked level chosen at random.
  SoakRun PlayRun();
  // Plays one run of `level`, which must be unlocked.
  SoakRun PlayRun(int level);

  // Every object of every scene, active or not, and every copy waiting in a pool.
  int ObjectCount() const;
  // The process's resident memory in kB.
  static long ResidentKb();

 private:
  void Frame();
  // Frames until `done` holds; false after `seconds` of wall time without it.
  template <class Done>
  bool FramesUntil(Done done, double seconds);
  void Start(int level);
  int CoinsTaken() const;
  VehicleController& controller() const;
  // Presses the one shown widget `name` picks, as a mouse does.
  void Click(std::string_view name);
  // The player's doings between a run's end screen and the next run.
  void AfterRun(SoakRun& run);
  // The coins the end screen's video paid; 0 when none is offered.
  int WatchOfferedVideo();
  // From the end screen to the menu's main page.
  void GoToMenu();
  void VisitShop(SoakRun& run);
  SoakSettings ChangeSettings();

  std::unique_ptr<GameEngine> game_;
  std::mt19937 random_;
  bool randomActions_;
  double longestRunSeconds_;
  int loadedLevel_ = -1;
  std::string lastResult_;
  bool inMenu_ = false;
};

}  // namespace testing
}  // namespace velkor
