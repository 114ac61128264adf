/*
 * Steps an Input by hand and checks what it reports for keys, virtual buttons, the horizontal
 * axis, rebinding and capture. A test sets raw device state with calls such as SetKey or
 * SetGamepadButtons, and a new frame then makes it readable, so the order of setting, framing and
 * checking matters throughout. A button can be held by a key, a pad button or the finger feed. The
 * fixture tests all start from the same bindings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"

namespace velkor::platform {
namespace {

// Key steering moves the axis by 0.3 in a frame of this length, which is where the 0.3 in the axis
// checks comes from.
constexpr float kFrame = 0.1f;

// An on-screen pad: a button is held while a finger is on it.
class FingerFeed : public VirtualButtonFeed {
 public:
  bool IsHeld(std::string_view buttonName) const override {
    return held.contains(std::string(buttonName));
  }
  std::set<std::string> held;
};

// Drift must stay first, since the rebind test changes buttons[0]. RollInput has no pad button and
// TouchOnly has nothing bound, so it takes a feed to hold TouchOnly.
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
  // The feed is taken out before the members go: finger is declared after input and so is
  // destroyed first, while input would still have it registered.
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
  // Press and release both fall before this frame, so it reports the press while the key already
  // reads as up.
  Frame();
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
  // The finger keeps the button held when the key goes up, so no second press is reported.
  Frame();
  EXPECT_TRUE(input.GetButton("Drift"));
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
  // No frame begins after this insert: GetButton sees the feed at once, even for a name in no
  // binding, while GetButtonDown reports no press.
  finger.held.insert("Unbound");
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
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-6f);

  input.SetStickX(-1.0f);  // a full stick outweighs the keys' ramp
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
  // The override wins over the full stick and the Left key, both still held at this point.
  input.SetAxisOverride(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

// Drift rebound from W and Left Shift to E, steering left from A and Left to J.
TEST_F(InputTest, ARebindTakesTheNewKeysInPlaceOfTheOldFromTheSameFrame) {
  InputSettings rebound = Bindings();
  rebound.buttons[0].keys = {Key::E};
  rebound.horizontal.negativeKeys = {Key::J};
  input.SetKey(Key::E, true);
  Frame();
  EXPECT_FALSE(input.GetButton("Drift"));
  input.Rebind(rebound);
  // Held under its new binding, E holds the button at once without pressing it.
  EXPECT_TRUE(input.GetButton("Drift"));
  EXPECT_FALSE(input.GetButtonDown("Drift"));
  Frame();
  EXPECT_TRUE(input.GetButton("Drift"));
  EXPECT_FALSE(input.GetButtonDown("Drift"));
  input.SetKey(Key::E, false);
  // W, Left Shift and A are the old keys; held together they must neither hold Drift nor move the
  // axis.
  input.SetKey(Key::W, true);
  input.SetKey(Key::LeftShift, true);
  input.SetKey(Key::A, true);
  Frame();
  EXPECT_FALSE(input.GetButton("Drift"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
  input.SetKey(Key::J, true);
  Frame();
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-6f);
  // The pad's binding and the feeds stay as they were.
  GamepadButtons pad;
  pad.set(static_cast<std::size_t>(GamepadButton::RightShoulder));
  input.SetGamepadButtons(pad);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Drift"));
}

TEST_F(InputTest, ACaptureKeepsTheFirstPressAndHoldsNoButtonMeanwhile) {
  struct Case {
    const char* name;
    std::function<void(Input&)> press;
    DeviceButton expected;
  };
  GamepadButtons south;
  south.set(static_cast<std::size_t>(GamepadButton::South));
  const Case cases[] = {
      {"a key", [](Input& in) { in.SetKey(Key::P, true); }, Key::P},
      {"a bound key", [](Input& in) { in.SetKey(Key::Space, true); }, Key::Space},
      {"a pad button", [&south](Input& in) { in.SetGamepadButtons(south); }, GamepadButton::South},
      {"a key and a pad button together", [&south](Input& in) {
         // The pad is set before the key, yet the key is the one captured, so call order does not
         // decide within a frame.
         in.SetGamepadButtons(south);
         in.SetKey(Key::Escape, true);
       }, Key::Escape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input fresh(Bindings());
    // Held before the capture began: not a press to bind.
    fresh.SetKey(Key::W, true);
    fresh.BeginFrame(kFrame);
    fresh.BeginCapture();
    fresh.BeginFrame(kFrame);
    EXPECT_FALSE(fresh.captured());
    EXPECT_FALSE(fresh.GetButton("Drift"));
    c.press(fresh);
    fresh.BeginFrame(kFrame);
    ASSERT_TRUE(fresh.captured());
    EXPECT_EQ(*fresh.captured(), c.expected);
    // Matters in the bound-key case: Space would press RollInput, but the capture holds the button
    // back. Space is still down in the frame after EndCapture, and that must not count as a press
    // either.
    EXPECT_FALSE(fresh.GetButtonDown("RollInput"));
    fresh.EndCapture();
    EXPECT_FALSE(fresh.captured());
    // Buttons read again, and one held all along is not pressed now.
    EXPECT_TRUE(fresh.GetButton("Drift"));
    EXPECT_FALSE(fresh.GetButtonDown("Drift"));
    fresh.BeginFrame(kFrame);
    EXPECT_FALSE(fresh.GetButtonDown("RollInput"));
  }
}

// Current() still gives an Input that can be read, with buttons up and acceleration at rest.
TEST(InputCurrent, IsIdleWithoutAnInputSystem) {
  Input& idle = Input::Current();
  EXPECT_FALSE(idle.GetButton("Drift"));
  EXPECT_EQ(idle.acceleration(), Input::RestAcceleration());
}

}  // namespace
}  // namespace velkor::platform
