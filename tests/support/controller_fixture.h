#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/run_state.h"
#include "input/control_hints.h"
#include "input/control_reader.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/text.h"
#include "scoring/best_scores.h"
#include "scoring/run_hud.h"
#include "scoring/run_score.h"
#include "ship/camera_controller.h"
#include "ship/run_events.h"
#include "ship/vehicle.h"
#include "support/game_fixture.h"
#include "ui/menu_pages.h"
#include "ui/panel_confirm.h"

namespace velkor {
class MusicManager;
class PrefabCache;
class SFXManager;
class SettingPanel;
class ShopPanel;
class UI_Effects;
class VehicleController;
}  // namespace velkor

namespace velkor::testing {

// A data folder copied to a folder of the test's own, with `change` applied.
class ChangedContent {
 public:
  ChangedContent(const std::filesystem::path& original, const std::function<void(const std::filesystem::path&)>& change) {
    std::filesystem::copy(original, folder_.Path(), std::filesystem::copy_options::recursive);
    change(folder_.Path());
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  platform::TempFolder folder_;
};

// The game's data with adverts that load at once, never fail and close (or pay their
// reward) as soon as they are shown.
inline ChangedContent InstantAdverts(const std::filesystem::path& original) {
  return ChangedContent(original, [](const std::filesystem::path& folder) {
    const std::filesystem::path project = folder / "project.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(project));
    auto& adverts = settings["services"]["adverts"];
    adverts["loadLatencySeconds"] = 0;
    adverts["failRate"] = 0;
    adverts["interstitialSeconds"] = 0;
    adverts["rewardSeconds"] = 0;
    std::ofstream(project) << settings.dump(2);
  });
}

// The game started on its Main scene, with a level picked and played the way the
// player (or the command line) does it. The controller's run and roles, and the
// objects it found at its creation, are at hand without its header; tests of the
// controller itself include it and use controller().
class ControllerTest : public GameFixture {
 protected:
  VehicleController& controller() const;
  // The controller as a component: its delayed calls and its operations by name.
  platform::Component& hub() const;
  // The controller as the ship reports to it.
  RunEvents& events() const;
  RunState& run() const;
  MenuPages& menu() const;
  RunScore& score() const;
  BestScores& bests() const;
  RunHud& hud() const;
  ControlReader& controls() const;
  ControlHints& hints() const;
  Vehicle& ship() const { return *run().playerControl; }

  PrefabCache& prefabs() const;
  CameraController& cameras() const;
  MusicManager& music() const;
  SFXManager& sfx() const;
  UI_Effects& uiEffects() const;
  ShopPanel& shopPanel() const;
  SettingPanel& settingPanel() const;
  PanelConfirm& ratePrompt() const;

  // One of the controller's parameterless operations, called by its name as a
  // delayed call or a button binding calls it.
  void Call(std::string_view method);

  // Picks the level and runs the frame at whose end its scene loads.
  void PickLevel(int level);
  // Picks the level and presses Play: the countdown has begun.
  void StartRun(int level = 0) {
    Start();
    PickLevel(level);
    Click("Play");
  }
  // The ship has been released (1 s after the countdown began) and is then held
  // where it is, so no death or finish ends the run while a test looks at it.
  void ReleaseAndHoldShip() {
    StepSeconds(1.0f);
    ship().movementDisabled = true;
  }
  // The ship's own death report, as a fall makes it.
  void Die() {
    ship().playerDead = true;
    events().OnLevelDeath();
  }

  // Frames until the condition holds, at most `frames` of them. The adverts (of
  // InstantAdverts, due at once) raise their events on the service's own thread:
  // before each frame the service has raised every event that is due, so the frame
  // that handles an event, and the game time passed, do not depend on the machine.
  bool StepUntil(const std::function<bool()>& condition, int frames = 600);

  // Scene loads from now on, as the game's own scene-loaded listeners hear them.
  std::shared_ptr<int> CountSceneLoads();

  static const std::string& TextOf(const platform::Ref<platform::Text>& label) { return label->text; }
  static bool Shown(const platform::Ref<platform::GameObject>& object) { return object->activeInHierarchy(); }

  SaveFileContents SavedFile() const { return ReadSaveFile(dataDir() / "save.dat"); }
};

}  // namespace velkor::testing
