#pragma once

#include <string>

#include "core/definitions.h"
#include "platform/scene/ref.h"
#include "ship/run_events.h"

namespace velkor {

namespace platform {
class Button;
class Component;
class GameObject;
class Toggle;
}  // namespace platform

// The player's controls: the scheme in use (keyboard, tilt or the on-screen pad), the
// pad's control type (buttons or tilting), the reading of every frame of a run, and
// the pad's temporary steering inversion. Its timed step is the controller's named
// delayed call "ChangeDirControl", scheduled on the controller it is attached to.
class ControlReader {
 public:
  // The on-screen pad's steering, and the super turn's share on top of it.
  static constexpr float kPadButtonSteering = 0.3f;
  static constexpr float kSuperTurnFactor = 1.5f;

  InputScheme controlScheme = InputScheme::MobileDpad;
  ControlType controlType = ControlType::ByButton;
  // The reading forces drift and roll off and steering to 0 while set.
  bool inputDisabled = false;
  // What the ship reads: steering (positive right), drift held, a roll requested in
  // this frame, extra steering of the super turn.
  float horizontalInput = 0.0f;
  bool driftInput = false;
  bool rollInput = false;
  float superTurnInput = 0.0f;
  // How fast superTurnInput moves, units per second.
  float superTurnSpeed = 5.0f;
  // Pad steering direction: +1 normal, −1 inverted.
  int dirControl = 1;
  // Game time at which the last direction changer's inversion ends.
  double dirControlUntil = 0.0;
  // A roll may be requested; the ship sets it every physics step.
  bool canRoll = false;
  platform::Ref<platform::GameObject> mobileTiltInputUI;
  platform::Ref<platform::GameObject> mobileDpadInputUI;
  platform::Ref<platform::Toggle> mobiledpadInputToggle;
  // Keyboard roll hint, shown while a roll is possible.
  platform::Ref<platform::GameObject> pcCanRollNotification;
  platform::Ref<platform::Button> btnChangeControlType;

  template <class V>
  void Fields(V& v) {
    v("controlScheme", controlScheme);
    v("inputDisabled", inputDisabled);
    v("superTurnSpeed", superTurnSpeed);
    v("mobileTiltInputUI", mobileTiltInputUI);
    v("mobileDpadInputUI", mobileDpadInputUI);
    v("mobiledpadInputToggle", mobiledpadInputToggle);
    v("pcCanRollNotification", pcCanRollNotification);
    v("btnChangeControlType", btnChangeControlType);
  }

  // The controller whose delayed call ends an inversion.
  void Attach(platform::Component& controller);

  // Every frame of a level in play (`state` InGame): the scheme's reading.
  void Read(State state);
  ShipControls Controls() const { return {horizontalInput, driftInput, rollInput, superTurnInput}; }

  // Every start and level start: the saved control type, in the on-screen pad scheme.
  void LoadSavedControlScheme();
  void ChangeInputScheme(InputScheme inputScheme);
  void OnButtonChangTypeControl();
  // The control-type button's colour and label for the current type.
  void ShowControlType();
  void CanRoll(bool canRoll);
  void ShowRollInput(bool show, InputScheme scheme);
  void HideRollHint();
  // An end screen shows: the on-screen pads go until the next level start loads the
  // scheme again.
  void HideOnScreenControls();
  void OnSetDirectionControl(float timeUse);
  void ChangeDirControl();
  // The on-screen pads hold only buttons the game reads. Throws DataError naming
  // `sceneFile` and the pad button that holds another.
  void CheckPadButtons(const std::string& sceneFile) const;
  // Every button under `root` with a shortcut names a button the game reads. Throws
  // DataError naming `sceneFile` and the button that names another.
  static void CheckShortcuts(const platform::GameObject& root, const std::string& sceneFile);

 private:
  platform::Ref<platform::Component> controller_;
};

}  // namespace velkor
