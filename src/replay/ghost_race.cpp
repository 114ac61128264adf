/*
 * Replays a stored run beside the player's and writes the time differences to two labels. Begin
 * loads the flight, checkpoint steps and finish step and creates the ship; Step then moves it,
 * PassedCheckpoint and Completed compare step counts, and End removes it. The ship reference is
 * the switch for all this: when Begin stops early it stays null and the later calls do nothing.
 * Attach must come before the first checkpoint is passed.
 */
#include "replay/ghost_race.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "maps/prefab_cache.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/template.h"
#include "platform/ui/text.h"
#include "replay/run_files.h"

namespace velkor {
namespace {

constexpr platform::Color kAheadColor{0.25f, 0.9f, 0.4f, 1.0f};
constexpr platform::Color kBehindColor{0.93f, 0.22f, 0.2f, 1.0f};
constexpr platform::Color kEvenColor{1.0f, 1.0f, 1.0f, 1.0f};

void SetShown(const platform::Ref<platform::Text>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

void Place(platform::GameObject& ship, const FlightPose& pose) {
  ship.transform().SetPosition(pose.position);
  ship.transform().SetRotation(pose.rotation);
}

}  // namespace

std::string SplitText(double seconds) {
  // Rounded before the sign is chosen, so -0.004 gives "0.00" and not a signed zero, while -1.236
  // becomes 124 hundredths and then "−1.24".
  const double hundredths = std::round(std::abs(seconds) * 100.0);
  if (hundredths == 0.0) return "0.00";
  return fmt::format("{}{:.2f}", seconds < 0.0 ? "\u2212" : "+", hundredths / 100.0);
}

void GhostRace::Attach(platform::Component& controller) { controller_ = &controller; }

const platform::GameObject* GhostRace::ship() const { return ship_.Get(); }

void GhostRace::Begin(int level, const PrefabCache* prefabs) {
  End();
  SetShown(txtGhostFinish, false);
  flight_.clear();
  if (!SaveData::GhostsShown() || prefabs == nullptr) return;
  std::optional<RunFile> ghost = LoadGhost(level);
  if (!ghost) return;
  const platform::TemplateRef& hull = prefabs->GetSkin(ghost->start.hull);
  if (hull == nullptr) return;
  flight_ = std::move(ghost->flight);
  checkpoints_ = std::move(ghost->figures.checkpoints);
  finishStep_ = ghost->figures.finishStep;
  platform::GameObject& ship = platform::Instantiate(*hull);
  ship.SetName("Ghost");
  for (platform::MeshRenderer* mesh : ship.GetComponentsInChildren<platform::MeshRenderer>(true)) {
    mesh->material.color = {1.0f, 1.0f, 1.0f};
    mesh->material.emission = {0.0f, 0.0f, 0.0f};
    mesh->material.opacity = kOpacity;
  }
  Place(ship, flight_.front());
  ship_ = &ship;
}

void GhostRace::Step(std::int64_t step) {
  if (!ship_ || step < 1) return;
  // Steps count from 1, so step 1 shows the first pose. Past the end the ghost rests at its last
  // one: with 300 poses, step 450 uses index 299.
  Place(*ship_, flight_[static_cast<std::size_t>(std::min<std::int64_t>(step, std::ssize(flight_))) - 1]);
}

void GhostRace::ShowDifference(platform::Text& label, std::int64_t steps, const std::string& prefix) {
  const double seconds = static_cast<double>(steps) * platform::Time::FixedDeltaTime();
  label.text = prefix + SplitText(seconds);
  label.color = steps < 0 ? kAheadColor : steps > 0 ? kBehindColor : kEvenColor;
  label.gameObject().SetActive(true);
}

void GhostRace::PassedCheckpoint(std::size_t index, std::int64_t step) {
  if (!ship_ || index >= checkpoints_.size() || !txtGhostSplit) return;
  ShowDifference(*txtGhostSplit, step - checkpoints_[index], "");
  // Without the cancel, a split shown 1.5 seconds after another would be hidden after only 0.5
  // seconds by the earlier call.
  controller_->CancelInvoke("HideGhostSplit");
  controller_->Invoke("HideGhostSplit", kSplitSeconds);
}

void GhostRace::Completed(std::int64_t finishStep) {
  // A finish step of 0 on either side stands for no finish, so there is nothing to compare and the
  // label stays hidden.
  if (!ship_ || finishStep_ == 0 || finishStep == 0 || !txtGhostFinish) return;
  ShowDifference(*txtGhostFinish, finishStep - finishStep_, "GHOST ");
}

void GhostRace::End() {
  if (ship_) platform::Destroy(*ship_);
  ship_ = nullptr;
  HideSplit();
}

void GhostRace::HideSplit() { SetShown(txtGhostSplit, false); }

}  // namespace velkor
