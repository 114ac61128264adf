#pragma once

#include <string>

#include "flow/vehicle_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"
#include "support/game_fixture.h"
#include "ui/panel_confirm.h"

namespace velkor::testing {

// The game started on its Main scene, with a level picked and played the way the
// player (or the command line) does it.
class ControllerTest : public GameFixture {
 protected:
  VehicleController& controller() const { return *VehicleController::instance; }
  Vehicle& ship() const { return *controller().playerControl; }

  // Picks the level and runs the frame at whose end its scene loads.
  void PickLevel(int level) {
    controller().PickLevel(level);
    StepFrames(1);
  }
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
    controller().OnLevelDeath();
  }

  static const std::string& TextOf(const platform::Ref<platform::Text>& label) { return label->text; }
  static bool Shown(const platform::Ref<platform::GameObject>& object) { return object->activeInHierarchy(); }

  SaveFileContents SavedFile() const { return ReadSaveFile(dataDir() / "save.dat"); }
};

}  // namespace velkor::testing
