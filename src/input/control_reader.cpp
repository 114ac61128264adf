#include "input/control_reader.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/game_names.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace velkor {
namespace {

using platform::Input;
using platform::Key;
using platform::MoveTowards;

// Steering of each reading: the tilt scheme's gain on the sideways acceleration, the
// pad's accelerometer target and the rate at which the pad follows its targets.
constexpr float kTiltGain = 2.5f;
constexpr float kPadTiltSteering = 0.5f;
constexpr float kPadSteeringRate = 5.0f;

// The saved scheme has a numbering of its own.
constexpr int kSavedDpad = 0;
constexpr int kSavedTilt = 1;
constexpr int kSavedPC = 2;

// The control-type button's image shows the type: green for tilting, red for buttons.
constexpr platform::Color kTiltTypeColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr platform::Color kButtonTypeColor{0.93f, 0.22f, 0.2f, 1.0f};

bool IsGameButton(std::string_view name) {
  return std::find(VirtualButtons::All.begin(), VirtualButtons::All.end(), name) != VirtualButtons::All.end();
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A saved value other than 1 (a damaged or foreign save) reads as the buttons.
ControlType SavedControlType() {
  return SaveData::gameState().typeControl == static_cast<int>(ControlType::ByAcceloromet) ? ControlType::ByAcceloromet
                                                                                         : ControlType::ByButton;
}

// While the control is held the super turn heads for 1.5 × the steering, else back
// to 0, by at most `step`.
float StepSuperTurn(float superTurn, bool held, float steering, float step) {
  return MoveTowards(superTurn, held ? ControlReader::kSuperTurnFactor * steering : 0.0f, step);
}

void ReadKeyboard(ControlReader& controller, const Input& input, float frameTime) {
  controller.horizontalInput = input.GetAxis(Input::kHorizontal);
  controller.driftInput = input.GetKey(Key::W);
  controller.rollInput = controller.canRoll && input.GetKeyDown(Key::Space);
  controller.superTurnInput = StepSuperTurn(controller.superTurnInput, input.GetKey(Key::S),
                                            controller.horizontalInput, controller.superTurnSpeed * frameTime);
}

// Not smoothed, not inverted, no dead zone; the super turn is left as it is.
void ReadTilt(ControlReader& controller, const Input& input) {
  controller.horizontalInput = std::clamp(kTiltGain * input.acceleration().x, -1.0f, 1.0f);
  controller.driftInput = input.GetButton(VirtualButtons::DriftTilt);
  controller.rollInput = input.GetButtonDown(VirtualButtons::BoostTilt);
}

float PadSteeringTarget(const ControlReader& controller, const Input& input) {
  if (controller.controlType == ControlType::ByAcceloromet) {
    return platform::Normalize(input.acceleration()).x * static_cast<float>(controller.dirControl) * kPadTiltSteering;
  }
  // The left button wins when both are held.
  if (input.GetButton(VirtualButtons::MobileLeftPad)) {
    return -ControlReader::kPadButtonSteering * static_cast<float>(controller.dirControl);
  }
  if (input.GetButton(VirtualButtons::MobileRightPad)) {
    return ControlReader::kPadButtonSteering * static_cast<float>(controller.dirControl);
  }
  return 0.0f;
}

void ReadPad(ControlReader& controller, const Input& input, float frameTime) {
  const float target = PadSteeringTarget(controller, input);
  controller.horizontalInput = MoveTowards(controller.horizontalInput, target, kPadSteeringRate * frameTime);
  controller.driftInput = input.GetButton(VirtualButtons::Drift);
  // Held, not pressed: keeping the button down requests a roll whenever one is allowed.
  controller.rollInput = controller.canRoll && input.GetButton(VirtualButtons::RollInput);
  controller.superTurnInput = StepSuperTurn(controller.superTurnInput, input.GetButton(VirtualButtons::SuperTurnInput),
                                            controller.horizontalInput, controller.superTurnSpeed * frameTime);
}

}  // namespace

void ControlReader::Attach(platform::Component& controller) { controller_ = &controller; }

void ControlReader::Read(State state) {
  if (state != State::InGame) return;
  if (inputDisabled) {
    driftInput = false;
    rollInput = false;
    horizontalInput = 0.0f;
    return;
  }
  const Input& input = Input::Current();
  switch (controlScheme) {
    case InputScheme::PC:
      ReadKeyboard(*this, input, platform::Time::DeltaTime());
      break;
    case InputScheme::MobileTilt:
      ReadTilt(*this, input);
      break;
    case InputScheme::MobileDpad:
      ReadPad(*this, input, platform::Time::DeltaTime());
      break;
    case InputScheme::MobileJoyStick:
    case InputScheme::PS4:
      break;
  }
}

void ControlReader::LoadSavedControlScheme() {
  controlType = SavedControlType();
  ChangeInputScheme(InputScheme::MobileDpad);
  if (mobiledpadInputToggle) mobiledpadInputToggle->SetIsOn(true);
  ShowControlType();
}

void ControlReader::ChangeInputScheme(InputScheme inputScheme) {
  SetShown(mobileTiltInputUI, false);
  SetShown(mobileDpadInputUI, false);
  SaveData::UpdateTypeControl(static_cast<int>(controlType));
  switch (inputScheme) {
    case InputScheme::MobileDpad:
      SaveData::UpdateActiveControlScheme(kSavedDpad);
      SaveData::Save();
      SetShown(mobileDpadInputUI, controlType == ControlType::ByButton);
      controlScheme = InputScheme::MobileDpad;
      break;
    case InputScheme::MobileTilt:
      SaveData::UpdateActiveControlScheme(kSavedTilt);
      SaveData::Save();
      SetShown(mobileTiltInputUI, true);
      controlScheme = InputScheme::MobileTilt;
      break;
    case InputScheme::PC:
      SaveData::UpdateActiveControlScheme(kSavedPC);
      SaveData::Save();
      controlScheme = InputScheme::PC;
      break;
    case InputScheme::MobileJoyStick:
    case InputScheme::PS4:
      break;
  }
}

// The pad reading follows the new type from the next frame; the on-screen pad is
// shown or hidden only when the scheme is next loaded.
void ControlReader::OnButtonChangTypeControl() {
  controlType = controlType == ControlType::ByButton ? ControlType::ByAcceloromet : ControlType::ByButton;
  platform::Log::Info("<color=blue>" + std::string(ToString(controlType)) + "</color>");
  SaveData::UpdateTypeControl(static_cast<int>(controlType));
  ShowControlType();
}

void ControlReader::ShowControlType() {
  if (!btnChangeControlType) return;
  platform::GameObject& button = btnChangeControlType->gameObject();
  if (auto* image = button.GetComponent<platform::Image>(); image != nullptr) {
    image->color = controlType == ControlType::ByAcceloromet ? kTiltTypeColor : kButtonTypeColor;
  }
  if (button.childCount() == 0) return;
  if (auto* label = button.GetChild(0).GetComponent<platform::Text>(); label != nullptr) {
    label->text = "Control " + std::string(ToString(controlType));
  }
}

void ControlReader::CanRoll(bool canRoll) {
  ShowRollInput(canRoll, controlScheme);
  this->canRoll = canRoll;
}

void ControlReader::ShowRollInput(bool show, InputScheme scheme) {
  if (scheme == InputScheme::PC) SetShown(pcCanRollNotification, show);
}

void ControlReader::HideRollHint() { SetShown(pcCanRollNotification, false); }

void ControlReader::HideOnScreenControls() {
  SetShown(mobileDpadInputUI, false);
  SetShown(mobileTiltInputUI, false);
  HideRollHint();
}

// A second changer met while steering is inverted extends the inversion to the later
// of the two ends, so steering returns to normal only when the last window has ended.
void ControlReader::OnSetDirectionControl(float timeUse) {
  dirControl = -1;
  const double now = platform::Time::GameTime();
  dirControlUntil = std::max(dirControlUntil, now + static_cast<double>(timeUse));
  controller_->CancelInvoke("ChangeDirControl");
  controller_->Invoke("ChangeDirControl", static_cast<float>(dirControlUntil - now));
}

void ControlReader::ChangeDirControl() { dirControl = 1; }

void ControlReader::CheckPadButtons(const std::string& sceneFile) const {
  for (const platform::Ref<platform::GameObject>* pad : {&mobileDpadInputUI, &mobileTiltInputUI}) {
    if (!*pad) continue;
    for (const platform::PadButton* button : (*pad)->GetComponentsInChildren<platform::PadButton>(true)) {
      if (IsGameButton(button->buttonName)) continue;
      throw platform::DataError(fmt::format("{}: {}: the pad button holds \"{}\", which is no button the game reads",
                                            sceneFile, button->gameObject().PathFromRoot(), button->buttonName));
    }
  }
}

void ControlReader::CheckShortcuts(const platform::GameObject& root, const std::string& sceneFile) {
  for (const platform::Button* button : root.GetComponentsInChildren<platform::Button>(true)) {
    if (button->shortcut.empty() || IsGameButton(button->shortcut)) continue;
    throw platform::DataError(fmt::format("{}: {}: the button's shortcut is \"{}\", which is no button the game reads",
                                          sceneFile, button->gameObject().PathFromRoot(), button->shortcut));
  }
}

}  // namespace velkor
