#pragma once

namespace velkor {

namespace platform {
class Image;
}  // namespace platform

class PrefabCache;

// The controls of the run as read this frame: steering (positive right), drift held,
// a roll requested, and the super turn's extra steering.
struct ShipControls {
  float horizontalInput = 0.0f;
  bool driftInput = false;
  bool rollInput = false;
  float superTurnInput = 0.0f;
};

// The run as the ship sees it: what it reads (the controls, the top speed, the
// template list, the boost flash) and the events it raises (points, speed steps,
// coins, direction changes, whether it may roll, checkpoints and the finish passed,
// each physics step it has flown, death and completion). The game's
// controller implements it; a ship without a run (the Flight scene, the gallery,
// tests) raises nothing and reads nothing.
class RunEvents {
 public:
  virtual ShipControls Controls() const = 0;
  virtual float ShipMaxSpeed() const = 0;
  virtual const PrefabCache* Prefabs() const = 0;
  virtual platform::Image* GetBoostFlashImage() const = 0;

  virtual void Score(int score) = 0;
  virtual void SpeedIncreased() = 0;
  virtual void SpeedDecreased() = 0;
  // Every physics step: whether the ship boosts.
  virtual void PlayBoostCameraEffect(bool play) = 0;
  virtual void UpdateCoins(int num) = 0;
  virtual void OnSetDirectionControl(float timeUse) = 0;
  // Every physics step: whether the ship is airborne, so a roll is possible.
  virtual void CanRoll(bool canRoll) = 0;
  virtual void OnLevelDeath() = 0;
  virtual void OnCompleteLevel() = 0;
  // The ship entered a checkpoint's volume; the finish's.
  virtual void PassedCheckpoint() = 0;
  virtual void CrossedFinish() = 0;
  // Every physics step, once the ship has moved in it.
  virtual void ShipStepped() = 0;

 protected:
  ~RunEvents() = default;
};

}  // namespace velkor
