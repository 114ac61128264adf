/*
 * Gives tests the controller's parts as plain references, and a few ways to drive the controller
 * directly. Each accessor starts from the controller's current instance and keeps nothing, so the
 * game must have been started before one is used. Parts held by reference go through one check
 * that throws when they are absent, while the controller's own members are returned as they are.
 */
#include "support/controller_fixture.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "flow/vehicle_controller.h"
#include "maps/prefab_cache.h"
#include "platform/scene/scene_manager.h"
#include "scoring/ui_effects.h"
#include "shop/shop_panel.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

// Throws instead of following an empty reference, so one test fails with the name of what is
// absent rather than the whole test program crashing.
template <class T>
T& Required(const platform::Ref<T>& reference, std::string_view what) {
  if (!reference) throw std::runtime_error("the controller has no " + std::string(what));
  return *reference;
}

}  // namespace

VehicleController& ControllerTest::controller() const { return Required(VehicleController::instance(), "instance"); }
platform::Component& ControllerTest::hub() const { return controller(); }
RunEvents& ControllerTest::events() const { return controller(); }
RunState& ControllerTest::run() const { return controller().run; }
MenuPages& ControllerTest::menu() const { return controller().menuPages; }
RunScore& ControllerTest::score() const { return controller().runScore; }
BestScores& ControllerTest::bests() const { return controller().bestScores; }
RunHud& ControllerTest::hud() const { return controller().runHud; }
ControlReader& ControllerTest::controls() const { return controller().controls; }
ControlHints& ControllerTest::hints() const { return controller().controlHints; }

PrefabCache& ControllerTest::prefabs() const { return Required(controller().prefabCache, "prefabCache"); }
CameraController& ControllerTest::cameras() const { return Required(controller().cameraController, "camera rig"); }
MusicManager& ControllerTest::music() const { return Required(controller().musicManager, "music manager"); }
SFXManager& ControllerTest::sfx() const { return Required(controller().sfx, "sound-effect manager"); }
UI_Effects& ControllerTest::uiEffects() const { return Required(controller().uiEffects, "UI_Effects"); }
ShopPanel& ControllerTest::shopPanel() const { return Required(controller().shopPanel, "shop panel"); }
SettingPanel& ControllerTest::settingPanel() const { return Required(controller().settingPanel, "settings panel"); }
PanelConfirm& ControllerTest::ratePrompt() const { return Required(controller().panelRate, "rate prompt"); }

// The name is resolved through the controller's method table, and the empty braces are the
// argument list.
void ControllerTest::Call(std::string_view method) {
  controller().methodTable().RequireParameterless(method).call(controller(), {});
}

void ControllerTest::PickLevel(int level) {
  controller().PickLevel(level);
  StepFrames(1);
}

// The condition is tested before the first step and again after the last: with frames = 2 it is
// tested up to three times around two steps, and with 0 once without a step. The count must not be
// negative, because the counter starts at 0 and would not meet it.
bool ControllerTest::StepUntil(const std::function<bool()>& condition, int frames) {
  for (int frame = 0;; ++frame) {
    if (AdvertManager* adverts = AdvertManager::Instance()) {
      EXPECT_TRUE(adverts->WaitForDueEvents(std::chrono::seconds(30))) << "the advert service hangs";
    }
    if (condition()) return true;
    if (frame == frames) return false;
    StepFrames(1);
  }
}

std::shared_ptr<int> ControllerTest::CountSceneLoads() {
  // Shared between the caller and the listener, so a load heard after the caller has dropped its
  // pointer still has a live counter to raise.
  auto loads = std::make_shared<int>(0);
  platform::SceneManager::Get().AddSceneLoadedListener(controller(), [loads](const std::string&) { ++*loads; });
  return loads;
}

}  // namespace velkor::testing
