/*
 * Drives an Input by hand, frame by frame, and checks what keys, buttons and the horizontal axis
 * report. Key changes wait until BeginFrame turns them into held and just-pressed answers, so a
 * test sets, calls Frame() and then reads. A button combines its keys, its gamepad buttons and
 * feeds such as FingerFeed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"

namespace velkor::platform {
namespace {

// At an axis speed of 3 per second, one frame moves the axis by 0.3.
constexpr float kFrame = 0.1f;

// An on-screen pad: a button is held while a finger is on it.
class FingerFeed : public VirtualButtonFeed {
 public:
  bool IsHeld(std::string_view buttonName) const override {
    return held.contains(std::string(buttonName));
  }
  std::set<std::string> held;
};

// TouchOnly has neither keys nor gamepad buttons, so only a feed can hold it.
InputSettings Bindings() {
  InputSettings settings;
  settings.horizontal.negativeKeys = {Key::A, Key::LeftArrow};
  settings.horizontal.positiveKeys = {Key::D, Key::RightArrow};
  settings.buttons = {
      {"Drift", {Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}},
      {"RollInput", {Key::Space}, {}},
      {"TouchOnly", {}, {}},
  };
  return settings;
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(Bindings()) { input.AddButtonFeed(finger); }
  // Runs before the members are destroyed, so the feed is taken out while both objects still
  // exist.
  ~InputTest() override { input.RemoveButtonFeed(finger); }

  void Frame() { input.BeginFrame(kFrame); }

  Input input;
  FingerFeed finger;
};

TEST_F(InputTest, KeyPressedLastsExactlyOneFrame) {
  input.SetKey(Key::Space, true);
  EXPECT_FALSE(input.GetKey(Key::Space));  // not before the frame begins
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetButtonDown("RollInput"));
  Frame();
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetButton("RollInput"));
  EXPECT_FALSE(input.GetButtonDown("RollInput"));
}

TEST_F(InputTest, TapBetweenTwoFramesIsStillPressed) {
  input.SetKey(Key::Space, true);
  input.SetKey(Key::Space, false);
  Frame();
  // The press is remembered although the key is already up again, so GetKeyDown is true and GetKey
  // false in the same frame.
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetButtonDown("RollInput"));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
}

TEST_F(InputTest, ButtonHeldByKeyAndFingerStaysHeldUntilBothLetGo) {
  input.SetKey(Key::W, true);
  finger.held.insert("Drift");
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Drift"));
  input.SetKey(Key::W, false);
  Frame();
  EXPECT_TRUE(input.GetButton("Drift"));
  // The finger keeps the button held without a gap, so no second press is reported.
  EXPECT_FALSE(input.GetButtonDown("Drift"));
  finger.held.clear();
  Frame();
  EXPECT_FALSE(input.GetButton("Drift"));
}

TEST_F(InputTest, ButtonsReadGamepadsAndFeedOnlyNames) {
  GamepadButtons pad;
  pad.set(static_cast<std::size_t>(GamepadButton::RightShoulder));
  input.SetGamepadButtons(pad);
  finger.held.insert("TouchOnly");
  Frame();
  EXPECT_TRUE(input.GetButton("Drift"));
  EXPECT_TRUE(input.GetButtonDown("TouchOnly"));
  EXPECT_FALSE(input.GetButton("RollInput"));
  EXPECT_FALSE(input.GetButton("Unbound"));
  finger.held.insert("Unbound");
  // No new frame has begun since the insert: for a name without a binding, GetButton already sees
  // the feed, while no press is reported.
  EXPECT_TRUE(input.GetButton("Unbound"));
  EXPECT_FALSE(input.GetButtonDown("Unbound"));
}

TEST_F(InputTest, HorizontalFollowsKeysStickAndScript) {
  input.SetKey(Key::D, true);
  Frame();
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-6f);
  input.SetKey(Key::LeftArrow, true);  // both directions cancel: the axis falls back
  Frame();
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-6f);
  input.SetKey(Key::D, false);
  Frame();
  // With D up, LeftArrow alone moves the axis from 0 to -0.3.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-6f);

  input.SetStickX(-1.0f);  // a full stick outweighs the keys' ramp
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
  input.SetAxisOverride(0.25f);
  Frame();
  // The override wins although the stick is still at -1 and LeftArrow is still down.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST(InputCurrent, IsIdleWithoutAnInputSystem) {
  // Current() returns a usable Input even here, so callers need no check for a missing system.
  Input& idle = Input::Current();
  EXPECT_FALSE(idle.GetButton("Drift"));
  EXPECT_EQ(idle.acceleration(), Input::RestAcceleration());
}

}  // namespace
}  // namespace velkor::platform
