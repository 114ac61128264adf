#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/ref.h"
#include "replay/run_file.h"

namespace velkor {

namespace platform {
class Component;
class GameObject;
class Text;
}  // namespace platform

class PrefabCache;

// The level's best run raced as a ghost: its hull, in translucent white, flies its recorded
// flight step for step beside the player's ship. It is nothing but meshes (no
// collider, trigger, sound or hook), so the player's run is the same with it or
// without it. At each checkpoint the HUD shows the split against it for two seconds,
// and the complete screen the difference at the finish. Its timed step is the
// controller's named delayed call "HideGhostSplit".
class GhostRace {
 public:
  static constexpr float kOpacity = 0.35f;
  static constexpr float kSplitSeconds = 2.0f;

  // The HUD's split label and the complete screen's difference label.
  platform::Ref<platform::Text> txtGhostSplit;
  platform::Ref<platform::Text> txtGhostFinish;

  template <class V>
  void Fields(V& v) {
    v("txtGhostSplit", txtGhostSplit);
    v("txtGhostFinish", txtGhostFinish);
  }

  // The controller whose delayed call hides the split.
  void Attach(platform::Component& controller);

  // At the press: the ghost of the last run goes, and the level's ghost, when ghosts
  // are shown and one is kept, stands at its start.
  void Begin(int level, const PrefabCache* prefabs);
  // Every physics step of the run: the ghost takes its pose after the same step.
  void Step(std::int64_t step);
  // The player passed checkpoint `index` (from 0) in step `step` of the run.
  void PassedCheckpoint(std::size_t index, std::int64_t step);
  // The level is complete: the difference at the finish on the complete screen.
  void Completed(std::int64_t finishStep);
  // The end screen shows: the ghost goes.
  void End();
  void HideSplit();

  // The ghost's hull while it races; nullptr otherwise.
  const platform::GameObject* ship() const;

 private:
  void ShowDifference(platform::Text& label, std::int64_t steps, const std::string& prefix);

  std::vector<FlightPose> flight_;
  std::vector<std::int64_t> checkpoints_;
  std::int64_t finishStep_ = 0;
  platform::Ref<platform::GameObject> ship_;
  platform::Ref<platform::Component> controller_;
};

// A difference of time as the HUD shows it: "−1.24" ahead, "+0.80" behind, "0.00".
std::string SplitText(double seconds);

}  // namespace velkor
