#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/controller_fixture.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace velkor::testing {
namespace {

using platform::GamepadButton;
using platform::GamepadButtons;
using platform::Input;
using platform::Key;
using platform::Vector3;

constexpr float kFrameStep = 5.0f / 60.0f;  // 5 units per second over one frame

// Virtual buttons held by name, as fingers on the on-screen pad hold them.
class HeldButtons final : public platform::VirtualButtonFeed {
 public:
  std::vector<std::string> held;
  bool IsHeld(std::string_view name) const override {
    return std::find(held.begin(), held.end(), name) != held.end();
  }
};

// The game in its menu with the controller reading as it does during a run, and the
// devices set by the test between frames.
class InputTest : public ControllerTest {
 protected:
  ~InputTest() override {
    if (feeding_) input().RemoveButtonFeed(buttons_);
  }

  void StartReading() {
    Start();
    input().AddButtonFeed(buttons_);
    feeding_ = true;
    run().state = State::InGame;
  }
  static Input& input() { return Input::Current(); }
  void Hold(std::vector<std::string> names) { buttons_.held = std::move(names); }
  // Nothing held, the device at rest, the controller's input values at 0.
  void Reset(InputScheme scheme) {
    Hold({});
    for (int key = 0; key < platform::kKeyCount; ++key) input().SetKey(static_cast<Key>(key), false);
    input().SetGamepadButtons({});
    input().SetAxisOverride(std::nullopt);
    input().SetAcceleration(Input::RestAcceleration());
    controls().controlScheme = scheme;
    controls().controlType = ControlType::ByButton;
    controls().dirControl = 1;
    controls().canRoll = false;
    controls().horizontalInput = 0.0f;
    controls().superTurnInput = 0.0f;
    controls().driftInput = false;
    controls().rollInput = false;
  }

 private:
  HeldButtons buttons_;
  bool feeding_ = false;
};

// The pad's steering target: the left button wins, −0.3 × dirControl; tilting gives
// the unit acceleration's x × dirControl × 0.5, with no dead zone; steering follows
// at 5 per second.
TEST_F(InputTest, PadSteeringHeadsForItsTargetAtFivePerSecond) {
  StartReading();
  const struct {
    const char* name;
    ControlType type;
    int dirControl;
    std::vector<std::string> buttons;
    Vector3 acceleration;
    int frames;
    float expected;
  } cases[] = {
      {"both pads", ControlType::ByButton, 1, {"MobileLeftPad", "MobileRightPad"}, {0, 0, -1}, 12, -0.3f},
      {"both pads inverted", ControlType::ByButton, -1, {"MobileLeftPad", "MobileRightPad"}, {0, 0, -1}, 12, 0.3f},
      {"left inverted", ControlType::ByButton, -1, {"MobileLeftPad"}, {0, 0, -1}, 12, 0.3f},
      {"right", ControlType::ByButton, 1, {"MobileRightPad"}, {0, 0, -1}, 12, 0.3f},
      {"right inverted", ControlType::ByButton, -1, {"MobileRightPad"}, {0, 0, -1}, 12, -0.3f},
      {"right, one frame", ControlType::ByButton, 1, {"MobileRightPad"}, {0, 0, -1}, 1, kFrameStep},
      {"nothing held", ControlType::ByButton, 1, {}, {0, 0, -1}, 12, 0.0f},
      {"buttons by buttons only", ControlType::ByButton, 1, {}, {0.6f, 0, -0.8f}, 12, 0.0f},
      {"tilt right", ControlType::ByAcceloromet, 1, {"MobileLeftPad"}, {0.6f, 0, -0.8f}, 12, 0.3f},
      {"tilt right inverted", ControlType::ByAcceloromet, -1, {}, {0.6f, 0, -0.8f}, 12, -0.3f},
      {"tilt far right", ControlType::ByAcceloromet, 1, {}, {3, 0, 0}, 12, 0.5f},
      {"tilt far left", ControlType::ByAcceloromet, 1, {}, {-3, 0, 0}, 12, -0.5f},
      {"tilt far, one frame", ControlType::ByAcceloromet, 1, {}, {3, 0, 0}, 1, kFrameStep},
      {"tilt far, five frames", ControlType::ByAcceloromet, 1, {}, {3, 0, 0}, 5, 5 * kFrameStep},
      {"tilt far, six frames", ControlType::ByAcceloromet, 1, {}, {3, 0, 0}, 6, 0.5f},
      {"slightest tilt", ControlType::ByAcceloromet, 1, {}, {0.001f, 0, -1}, 12, 0.0005f},
      {"at rest", ControlType::ByAcceloromet, 1, {}, {0, 0, -1}, 12, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(InputScheme::MobileDpad);
    controls().controlType = c.type;
    controls().dirControl = c.dirControl;
    Hold(c.buttons);
    input().SetAcceleration(c.acceleration);
    StepFrames(c.frames);
    EXPECT_NEAR(controls().horizontalInput, c.expected, 1e-6f);
    EXPECT_LE(std::abs(controls().horizontalInput), 0.5f);
  }
}

// Tilting steers with 2.5 × the sideways acceleration in g, clamped, at once and never
// inverted; the keyboard steers with the axis. Each reads its own drift control and
// leaves the pad's buttons alone.
TEST_F(InputTest, TiltAndKeyboardSteerAtOnceAndReadTheirOwnDrift) {
  StartReading();
  const struct {
    const char* name;
    InputScheme scheme;
    float sideways;  // g, or the axis for the keyboard
    int dirControl;
    std::vector<std::string> buttons;
    bool keyW;
    float expected;
    bool drift;
  } cases[] = {
      {"tilt 0.4 g", InputScheme::MobileTilt, 0.4f, 1, {}, false, 1.0f, false},
      {"tilt -0.4 g", InputScheme::MobileTilt, -0.4f, 1, {}, false, -1.0f, false},
      {"tilt 0.9 g", InputScheme::MobileTilt, 0.9f, 1, {}, false, 1.0f, false},
      {"tilt 0.2 g", InputScheme::MobileTilt, 0.2f, 1, {}, false, 0.5f, false},
      {"tilt inverted changer", InputScheme::MobileTilt, 0.2f, -1, {}, false, 0.5f, false},
      {"slightest tilt", InputScheme::MobileTilt, 0.001f, 1, {}, false, 0.0025f, false},
      {"tilt drift", InputScheme::MobileTilt, -0.1f, 1, {"DriftTilt"}, false, -0.25f, true},
      {"tilt ignores the pad", InputScheme::MobileTilt, 0.0f, 1, {"Drift", "MobileRightPad"}, false, 0.0f, false},
      {"keys", InputScheme::PC, 0.6f, 1, {}, false, 0.6f, false},
      {"keys inverted changer", InputScheme::PC, -0.6f, -1, {}, false, -0.6f, false},
      {"keys drift", InputScheme::PC, 0.0f, 1, {}, true, 0.0f, true},
      {"keys ignore the pad", InputScheme::PC, 0.0f, 1, {"Drift", "MobileRightPad"}, false, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.scheme);
    controls().dirControl = c.dirControl;
    Hold(c.buttons);
    input().SetKey(Key::W, c.keyW);
    if (c.scheme == InputScheme::PC) {
      input().SetAxisOverride(c.sideways);
    } else {
      input().SetAcceleration({c.sideways, 0.0f, -1.0f});
    }
    StepFrames(1);
    EXPECT_NEAR(controls().horizontalInput, c.expected, 1e-6f);
    EXPECT_EQ(controls().driftInput, c.drift);
  }
}

// Space rolls once per press and only while a roll is possible; "RollInput" held asks
// in every frame a roll is possible; "BoostTilt" rolls once per press, possible or not.
TEST_F(InputTest, RollRequestsFollowEachSchemesControl) {
  StartReading();
  const struct {
    const char* name;
    InputScheme scheme;
    bool canRoll;
    std::vector<bool> rollPerFrame;  // the control held from the first frame on
  } cases[] = {
      {"Space", InputScheme::PC, true, {true, false, false}},
      {"Space on the ground", InputScheme::PC, false, {false, false, false}},
      {"RollInput", InputScheme::MobileDpad, true, {true, true, true}},
      {"RollInput on the ground", InputScheme::MobileDpad, false, {false, false, false}},
      {"BoostTilt on the ground", InputScheme::MobileTilt, false, {true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.scheme);
    controls().canRoll = c.canRoll;
    if (c.scheme == InputScheme::PC) input().SetKey(Key::Space, true);
    if (c.scheme == InputScheme::MobileDpad) Hold({"RollInput"});
    if (c.scheme == InputScheme::MobileTilt) Hold({"BoostTilt"});
    std::vector<bool> rolls;
    for (std::size_t frame = 0; frame < c.rollPerFrame.size(); ++frame) {
      StepFrames(1);
      rolls.push_back(controls().rollInput);
    }
    EXPECT_EQ(rolls, c.rollPerFrame);
  }
}

// The super turn heads for 1.5 × the steering at superTurnSpeed (5) per second while
// its control is held, and back to 0 when it is let go or the pad is not steering;
// the tilt reading leaves it as it is.
TEST_F(InputTest, SuperTurnFollowsTheSteeringWhileHeldAndReturnsAtItsSpeed) {
  StartReading();
  const struct {
    const char* name;
    InputScheme scheme;
    float start;
    std::vector<std::string> buttons;
    bool keyS;
    float axis;
    int frames;
    float expected;
  } cases[] = {
      {"pad held", InputScheme::MobileDpad, 0.0f, {"MobileRightPad", "SuperTurnInput"}, false, 0, 30, 0.45f},
      {"pad let go", InputScheme::MobileDpad, 0.45f, {"MobileRightPad"}, false, 0, 1, 0.45f - kFrameStep},
      {"pad let go, six frames", InputScheme::MobileDpad, 0.45f, {"MobileRightPad"}, false, 0, 6, 0.0f},
      {"pad held, no steering", InputScheme::MobileDpad, 0.45f, {"SuperTurnInput"}, false, 0, 1, 0.45f - kFrameStep},
      {"S held", InputScheme::PC, 0.0f, {}, true, 0.6f, 12, 0.9f},
      {"S held, one frame", InputScheme::PC, 0.0f, {}, true, 0.6f, 1, kFrameStep},
      {"S let go", InputScheme::PC, 0.9f, {}, false, 0.6f, 1, 0.9f - kFrameStep},
      {"S let go, from the left", InputScheme::PC, -0.9f, {}, false, -0.6f, 11, 0.0f},
      {"tilt leaves it", InputScheme::MobileTilt, 0.7f, {"SuperTurnInput"}, true, 0, 5, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.scheme);
    controls().superTurnInput = c.start;
    Hold(c.buttons);
    input().SetKey(Key::S, c.keyS);
    input().SetAxisOverride(c.axis);
    StepFrames(c.frames);
    EXPECT_NEAR(controls().superTurnInput, c.expected, 1e-5f);
  }
}

// Outside a run nothing is read: the values keep what they were.
TEST_F(InputTest, NothingIsReadOutsideARun) {
  StartReading();
  Reset(InputScheme::MobileDpad);
  run().state = State::MainMenu;
  controls().horizontalInput = 0.2f;
  controls().driftInput = true;
  Hold({"MobileLeftPad"});
  StepFrames(3);
  EXPECT_EQ(controls().horizontalInput, 0.2f);
  EXPECT_TRUE(controls().driftInput);
}

// Every key and gamepad button of project.json reaches the pad scheme's virtual
// buttons, so the pad scheme plays from the keyboard or a gamepad.
TEST_F(InputTest, KeysAndGamepadButtonsPlayThePadScheme) {
  StartReading();
  const struct {
    const char* name;
    std::vector<Key> keys;
    std::vector<GamepadButton> gamepad;
    float steering;
    bool drift;
    bool roll;
    float superTurn;
  } cases[] = {
      {"Left arrow", {Key::LeftArrow}, {}, -0.3f, false, false, 0.0f},
      {"A", {Key::A}, {}, -0.3f, false, false, 0.0f},
      {"Right arrow", {Key::RightArrow}, {}, 0.3f, false, false, 0.0f},
      {"D and S", {Key::D, Key::S}, {}, 0.3f, false, false, 0.45f},
      {"W", {Key::W}, {}, 0.0f, true, false, 0.0f},
      {"Left Shift", {Key::LeftShift}, {}, 0.0f, true, false, 0.0f},
      {"Space", {Key::Space}, {}, 0.0f, false, true, 0.0f},
      {"D-pad left", {}, {GamepadButton::DPadLeft}, -0.3f, false, false, 0.0f},
      {"D-pad right and left shoulder", {}, {GamepadButton::DPadRight, GamepadButton::LeftShoulder}, 0.3f, false,
       false, 0.45f},
      {"right shoulder", {}, {GamepadButton::RightShoulder}, 0.0f, true, false, 0.0f},
      {"West", {}, {GamepadButton::West}, 0.0f, false, true, 0.0f},
      {"South submits menus, never rolls", {}, {GamepadButton::South}, 0.0f, false, false, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(InputScheme::MobileDpad);
    controls().canRoll = true;
    for (const Key key : c.keys) input().SetKey(key, true);
    GamepadButtons gamepad;
    for (const GamepadButton button : c.gamepad) gamepad.set(static_cast<std::size_t>(button));
    input().SetGamepadButtons(gamepad);
    StepFrames(30);
    EXPECT_NEAR(controls().horizontalInput, c.steering, 1e-6f);
    EXPECT_EQ(controls().driftInput, c.drift);
    EXPECT_EQ(controls().rollInput, c.roll);
    EXPECT_NEAR(controls().superTurnInput, c.superTurn, 1e-6f);
  }
}

// A run steered from the on-screen pad with the mouse and two fingers: the ship flies
// on the controller's values; after its death steering, drift and roll read nothing
// while the super turn keeps its last value.
TEST_F(InputTest, AfterDeathTheReadingYieldsNothingButKeepsTheSuperTurn) {
  StartRun(0);
  StepSeconds(1.0f);  // the ship is released
  ASSERT_EQ(run().state, State::InGame);
  EXPECT_TRUE(Shown(controls().mobileDpadInputUI));
  EXPECT_FALSE(Shown(controls().mobileTiltInputUI));
  Press("Right");
  Press("SuperTurn", 1);
  Press("Drift", 2);
  StepFrames(30);
  EXPECT_NEAR(controls().horizontalInput, 0.3f, 1e-6f);
  EXPECT_NEAR(controls().superTurnInput, 0.45f, 1e-6f);
  EXPECT_TRUE(controls().driftInput);
  EXPECT_NEAR(ship().horizontalInput, 0.3f, 1e-6f);
  EXPECT_TRUE(ship().driftInput);

  Die();
  StepFrames(1);
  EXPECT_EQ(controls().horizontalInput, 0.0f);
  EXPECT_FALSE(controls().driftInput);
  EXPECT_FALSE(controls().rollInput);
  EXPECT_NEAR(controls().superTurnInput, 0.45f, 1e-6f);
}

// The control-type button switches buttons and tilting: the log line, the saved
// type, its colour and label at once, the reading from the next frame; the on-screen
// pad stays as it was until the scheme is loaded again.
TEST_F(InputTest, TheControlTypeButtonTakesEffectNextFrameAndLeavesThePadShown) {
  StartReading();
  Reset(InputScheme::MobileDpad);
  Hold({"MobileRightPad"});
  input().SetAcceleration({-0.6f, 0.0f, -0.8f});
  StepFrames(10);
  ASSERT_NEAR(controls().horizontalInput, 0.3f, 1e-6f);

  Call("Pause");
  Click("ControlType");
  Call("UnPause");
  EXPECT_EQ(controls().controlType, ControlType::ByAcceloromet);
  EXPECT_TRUE(LogContains(platform::LogLevel::Info, "<color=blue>ByAcceloromet</color>"));
  EXPECT_EQ(SaveData::gameState().typeControl, 1);
  EXPECT_EQ(SavedFile().gameState.typeControl, 1);
  const platform::GameObject& button = controls().btnChangeControlType->gameObject();
  EXPECT_EQ(button.GetChild(0).GetComponent<platform::Text>()->text, "Control ByAcceloromet");
  const platform::Color tiltColor = button.GetComponent<platform::Image>()->color;
  EXPECT_GT(tiltColor.g, tiltColor.r);
  StepFrames(1);
  EXPECT_NEAR(controls().horizontalInput, 0.3f - kFrameStep, 1e-6f);
  StepFrames(10);
  EXPECT_NEAR(controls().horizontalInput, -0.3f, 1e-6f);
  EXPECT_TRUE(controls().mobileDpadInputUI->activeSelf());
  EXPECT_FALSE(controls().mobileTiltInputUI->activeSelf());

  controls().OnButtonChangTypeControl();
  EXPECT_TRUE(LogContains(platform::LogLevel::Info, "<color=blue>ByButton</color>"));
  EXPECT_EQ(SavedFile().gameState.typeControl, 0);
  EXPECT_EQ(button.GetChild(0).GetComponent<platform::Text>()->text, "Control ByButton");
  const platform::Color buttonColor = button.GetComponent<platform::Image>()->color;
  EXPECT_GT(buttonColor.r, buttonColor.g);
  StepFrames(12);
  EXPECT_NEAR(controls().horizontalInput, 0.3f, 1e-6f);
}

// Each scheme saves its own number (pad 0, tilt 1, keyboard 2) with the control type
// and shows its group; a new start of the game and every level start select the pad
// scheme again, whatever was chosen, showing the pad only for buttons.
TEST_F(InputTest, SchemesSaveTheirNumbersAndLoadingAlwaysSelectsThePad) {
  Start();
  const struct {
    const char* name;
    const char* toggle;
    InputScheme scheme;
    int saved;
    bool padShown;
    bool tiltShown;
  } cases[] = {
      {"keyboard", "OnToggle_PCControl", InputScheme::PC, 2, false, false},
      {"tilt", "OnToggle_TiltControl", InputScheme::MobileTilt, 1, false, true},
      {"pad", "OnToggle_DpadControl", InputScheme::MobileDpad, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Call(c.toggle);
    EXPECT_EQ(controls().controlScheme, c.scheme);
    const SaveFileContents saved = SavedFile();
    EXPECT_EQ(saved.gameState.activeControlScheme, c.saved);
    EXPECT_EQ(saved.gameState.typeControl, 0);
    EXPECT_EQ(controls().mobileDpadInputUI->activeSelf(), c.padShown);
    EXPECT_EQ(controls().mobileTiltInputUI->activeSelf(), c.tiltShown);
  }

  controls().OnButtonChangTypeControl();
  Call("OnToggle_PCControl");
  Start();  // the game started again on the same progress
  EXPECT_EQ(controls().controlScheme, InputScheme::MobileDpad);
  EXPECT_EQ(controls().controlType, ControlType::ByAcceloromet);
  EXPECT_EQ(SavedFile().gameState.activeControlScheme, 0);
  EXPECT_FALSE(controls().mobileDpadInputUI->activeSelf());
  EXPECT_FALSE(controls().mobileTiltInputUI->activeSelf());
  EXPECT_EQ(controls().btnChangeControlType->gameObject().GetChild(0).GetComponent<platform::Text>()->text,
            "Control ByAcceloromet");

  controls().OnButtonChangTypeControl();
  Call("OnToggle_TiltControl");
  PickLevel(0);
  Click("Play");
  EXPECT_EQ(controls().controlScheme, InputScheme::MobileDpad);
  EXPECT_EQ(SavedFile().gameState.activeControlScheme, 0);
  EXPECT_TRUE(controls().mobileDpadInputUI->activeSelf());
  EXPECT_FALSE(controls().mobileTiltInputUI->activeSelf());
}

// A saved type other than 0 or 1 (a damaged save) loads as the buttons.
TEST_F(InputTest, AnUnknownSavedControlTypeLoadsAsTheButtons) {
  Start();
  SaveData::gameState().typeControl = 7;
  SaveData::Save();
  Start();
  EXPECT_EQ(controls().controlType, ControlType::ByButton);
  EXPECT_EQ(SavedFile().gameState.typeControl, 0);
  EXPECT_TRUE(controls().mobileDpadInputUI->activeSelf());
}

// A direction changer inverts the pad's steering for its time; a second one met
// meanwhile keeps it inverted until the later of the two windows has ended.
TEST_F(InputTest, SteeringReturnsToNormalWhenTheLastInversionWindowEnds) {
  StartReading();
  Reset(InputScheme::MobileDpad);
  Hold({"MobileLeftPad"});
  controls().OnSetDirectionControl(3.0f);  // 0 … 3
  StepSeconds(1.0f);
  EXPECT_EQ(controls().dirControl, -1);
  EXPECT_NEAR(controls().horizontalInput, 0.3f, 1e-6f);
  controls().OnSetDirectionControl(1.0f);  // 1 … 2, inside the first
  StepSeconds(1.5f);
  EXPECT_EQ(controls().dirControl, -1);
  StepSeconds(0.5f);
  EXPECT_EQ(controls().dirControl, 1);

  controls().OnSetDirectionControl(2.0f);  // 3 … 5
  StepSeconds(1.0f);
  controls().OnSetDirectionControl(2.0f);  // 4 … 6
  StepSeconds(1.5f);
  EXPECT_EQ(controls().dirControl, -1);
  EXPECT_NEAR(controls().horizontalInput, 0.3f, 1e-6f);
  StepSeconds(0.5f);
  EXPECT_EQ(controls().dirControl, 1);
  StepFrames(8);
  EXPECT_NEAR(controls().horizontalInput, -0.3f, 1e-6f);
}

// The keyboard's roll hint follows the ship's reports in the keyboard scheme only.
TEST_F(InputTest, TheRollHintFollowsTheShipInTheKeyboardSchemeOnly) {
  Start();
  const platform::GameObject& hint = *controls().pcCanRollNotification;
  Call("OnToggle_PCControl");
  controls().CanRoll(true);
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_TRUE(controls().canRoll);
  controls().CanRoll(false);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_FALSE(controls().canRoll);

  Call("OnToggle_DpadControl");
  controls().CanRoll(true);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(controls().canRoll);
}

}  // namespace
}  // namespace velkor::testing
