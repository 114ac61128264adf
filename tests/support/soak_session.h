#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace velkor {

class GameEngine;
class VehicleController;

namespace testing {

// How one run of a soak ended.
struct SoakRun {
  int level = 0;
  std::string result;      // "completed", "crashed" or "fell"
  int score = 0;
  int coinsCollected = 0;  // the run's coins switched off on the road
  bool paused = false;
  bool forcedDeath = false;
};

// One game session, headless with the robot driver, that plays run after run the way
// a player who never quits does: a level picked from those unlocked (the level list,
// so switching levels loads its scene), the robot flying it to its end screen, and
// then a replay from that screen or another pick. With `randomActions` a seeded
// random pauses some runs for a while and ends some by a death at a random moment.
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

  std::unique_ptr<GameEngine> game_;
  std::mt19937 random_;
  bool randomActions_;
  double longestRunSeconds_;
  int loadedLevel_ = -1;
  std::string lastResult_;
};

}  // namespace testing
}  // namespace velkor
