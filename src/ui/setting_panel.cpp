/*
 * Carries the saved settings onto the panel's widgets and the player's changes back out to the
 * save and the running game. Start finds the icons, wires the control buttons and the ghosts'
 * toggle, and tints the stored control type; each Show reads the volumes and the ghosts' choice
 * from SaveData again. A control choice goes through OnButtonControl to the hub, the save and the
 * tint in turn.
 */
#include "ui/setting_panel.h"

#include "audio/sfx_manager.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/interface_ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/menu_hub.h"

namespace velkor {
namespace {

platform::Image* IconOf(const platform::Ref<platform::Button>& button) {
  const platform::GameObject& object = button->gameObject();
  // A button without children gives nullptr; setButtonControl then leaves that icon out.
  return object.childCount() > 0 ? object.GetChild(0).GetComponent<platform::Image>() : nullptr;
}

}  // namespace

void SettingPanel::Start() {
  FrameBase::Start();
  iconButtonAcceloromet = IconOf(btnControlAcceloromet);
  iconControlButton = IconOf(btnControlButton);
  setButtonControl(static_cast<ControlType>(SaveData::gameState().typeControl));
  // The listeners test this Ref at each click instead of relying on a captured `this`.
  const platform::Ref<SettingPanel> panel(this);
  btnControlButton->onClick.RemoveAllListeners();
  btnControlButton->onClick.AddListener([panel] {
    if (panel) panel->OnButtonControl(ControlType::ByButton);
  });
  btnControlAcceloromet->onClick.RemoveAllListeners();
  btnControlAcceloromet->onClick.AddListener([panel] {
    if (panel) panel->OnButtonControl(ControlType::ByAcceloromet);
  });
  ShowStoredVolumes();
  if (toggleGhosts) toggleGhosts->onValueChanged.AddListener([](bool shown) { SaveData::GhostsShown(shown); });
}

void SettingPanel::Show(Action actionHide) {
  FrameBase::Show(std::move(actionHide));
  ShowStoredVolumes();
  // No event here: Start's listener would only store the value just read.
  if (toggleGhosts) toggleGhosts->SetIsOnWithoutNotify(SaveData::GhostsShown());
}

void SettingPanel::OnButtonClose() {
  // Until here a moved volume is not in the save, so a panel hidden another way shows the stored
  // one again at its next Show.
  SaveData::VolumSound(sliderSound->value());
  SaveData::VolumMusic(sliderMusic->value());
  FrameBase::OnButtonClose();
}

void SettingPanel::OnButtonControl(ControlType type) {
  // With no hub above the panel the choice is still stored and tinted.
  if (const platform::InterfaceRef<MenuHub> hub = platform::InterfaceInParent<MenuHub>(gameObject())) {
    hub->SetControlType(type);
  }
  SaveData::UpdateTypeControl(static_cast<int>(type));
  setButtonControl(type);
}

void SettingPanel::ChangVolumMusic() {
  if (SFXManager* effects = SFXManager::Instance(); effects != nullptr) effects->SetVolumMusic(sliderMusic->value());
}

void SettingPanel::ChangVolumSound() {
  if (SFXManager* effects = SFXManager::Instance(); effects != nullptr) effects->SetVolumAllAudio(sliderSound->value());
}

void SettingPanel::setButtonControl(ControlType type) {
  if (iconControlButton) iconControlButton->color = type == ControlType::ByButton ? colorButton : colorButtonNormal;
  if (iconButtonAcceloromet) {
    iconButtonAcceloromet->color = type == ControlType::ByAcceloromet ? colorButton : colorButtonNormal;
  }
}

// Setting a slider raises its change event, so the volumes in use follow.
void SettingPanel::ShowStoredVolumes() {
  sliderMusic->SetValue(SaveData::VolumMusic());
  sliderSound->SetValue(SaveData::VolumSound());
}

}  // namespace velkor
