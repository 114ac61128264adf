// The controller's navigation: home, map, shop, settings and video rewards.
#include "flow/vehicle_controller.h"

#include "ads/advert_manager.h"
#include "flow/interstitial_gate.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "shop/shop_panel.h"
#include "ui/setting_panel.h"

namespace velkor {
namespace {

constexpr int kVideoRewardCoins = 100;

}  // namespace

void VehicleController::OnButtonHome() { EnterUIMenu(menuPages.mainMenuUI.Get()); }

void VehicleController::OnButtonMap(bool showInterstitial) {
  AfterInterstitial(showInterstitial && showInternal, [controller = platform::Ref(this)] {
    if (controller) controller->GoHomeInGame();
  });
}

// The run is left as it stands: the game track plays on, the ship stays where the run
// left it and the interstitial permission stays set.
void VehicleController::GoHomeInGame() {
  platform::Log::Info("==== gohome");
  menuPages.HideNewLevelBadge();
  EnterUIMenu(menuPages.mainMenuUI.Get());
  menuPages.ShowLevelSelectPage();
}

void VehicleController::OnButtonShop() {
  if (!shopPanel) return;
  EnterUIMenu(nullptr);
  shopPanel->Show([controller = platform::Ref(this)] {
    if (controller) controller->EnterUIMenu(controller->menuPages.mainMenuUI.Get());
  });
}

void VehicleController::OnButtonSetting() {
  if (!settingPanel) return;
  EnterUIMenu(nullptr);
  settingPanel->Show([controller = platform::Ref(this)] {
    if (controller) controller->EnterUIMenu(controller->menuPages.mainMenuUI.Get());
  });
}

// The game freezes while the panel is open (the audio plays on). Closing it applies a
// control type chosen in it and gives back the time scale it found, so opened from
// the pause screen the game stays paused.
void VehicleController::OnButtonSettingInGame() {
  if (!settingPanel) return;
  const float timeScaleFound = platform::Time::TimeScale();
  settingPanel->Show([controller = platform::Ref(this), timeScaleFound] {
    if (controller) controller->LoadSavedControlScheme();
    platform::Time::SetTimeScale(timeScaleFound);
  });
  platform::Time::SetTimeScale(0.0f);
}

void VehicleController::OnButtonShowVideoReward(platform::GameObject* btnShowVideo) {
  AdvertManager* adverts = AdvertManager::Instance();
  if (adverts == nullptr) return;
  adverts->ShowVideoAds([controller = platform::Ref(this), offer = platform::Ref(btnShowVideo)] {
    if (offer) offer->SetActive(false);
    if (!controller) return;
    controller->UpdateCoins(kVideoRewardCoins);
    SaveData::NumInDay(SaveData::NumInDay() + 1);
    controller->showInternal = false;
  });
}

// A test reward: stored only, without the coin label, the daily count or the
// interstitial permission.
void VehicleController::OnButtonTest() {
  AdvertManager* adverts = AdvertManager::Instance();
  if (adverts == nullptr) return;
  adverts->ShowVideoAds([] { SaveData::AddCoins(kVideoRewardCoins); });
}

}  // namespace velkor
