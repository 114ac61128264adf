/*
 * Sends pointer, key and shortcut events through the UI router and checks which widget reacts. The
 * fixture's canvas is laid out for 1920 × 1080, and (960, 540) is its centre, where most pointer
 * tests put their widgets. A pointer is known by its number from press to release, so several
 * fingers can act at once. Widgets added later lie on top of earlier ones, and the tests for
 * covering, shortcuts and navigation depend on the order of creation.
 */
#include <gtest/gtest.h>

#include "platform/scene/objects.h"
#include "platform/ui/button.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace velkor::testing {
namespace {

using platform::Vector2;

class RoutingTest : public UiTest {
 protected:
  // The listener keeps a reference to clicks, so the counter must live as long as the button can
  // be clicked.
  platform::Button& CountingButton(const std::string& name, Vector2 center, int& clicks) {
    auto& button = Add<platform::Button>(name, center);
    button.targetGraphic = button.GetComponent<platform::Image>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(RoutingTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
  struct Case {
    const char* what;
    Vector2 press, release;
    bool interactable;
    int clicks;
  };
  // The button is 200 × 100 about (960, 540), so it spans x 860 to 1060 and y 490 to 590. (1000,
  // 560) lies inside, (1500, 540) outside.
  const Case cases[] = {
      {"inside, inside", {960.0f, 540.0f}, {1000.0f, 560.0f}, true, 1},
      {"inside, outside", {960.0f, 540.0f}, {1500.0f, 540.0f}, true, 0},
      {"outside, inside", {1500.0f, 540.0f}, {960.0f, 540.0f}, true, 0},
      {"disabled button", {960.0f, 540.0f}, {960.0f, 540.0f}, false, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    auto& button = CountingButton("Button", {960.0f, 540.0f}, clicks);
    button.interactable = c.interactable;
    router_.PointerDown(platform::UiRouter::kMousePointer, c.press);
    router_.PointerUp(platform::UiRouter::kMousePointer, c.release);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // Removed at once, since the next round puts a new button at the same place and this one's
    // listener refers to a counter that ends with the round.
    platform::DestroyImmediate(button.gameObject());
  }
}

TEST_F(RoutingTest, TheTopmostGraphicTakesThePointerAndALabelPassesItToItsButton) {
  int underneath = 0;
  int onTop = 0;
  CountingButton("Under", {960.0f, 540.0f}, underneath);
  auto& top = CountingButton("Top", {960.0f, 540.0f}, onTop);
  // The label is the topmost graphic under the pointer but has no button of its own, so the click
  // must go up to its parent, not down to the button underneath.
  Widget("Label", {960.0f, 540.0f}, {100.0f, 40.0f}, &top.gameObject()).AddComponent<platform::Text>();
  Click({960.0f, 540.0f});
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(underneath, 0);
}

TEST_F(RoutingTest, AGraphicWithoutRaycastTargetLetsThePointerThrough) {
  int clicks = 0;
  CountingButton("Button", {960.0f, 540.0f}, clicks);
  auto& cover = Widget("Cover", {960.0f, 540.0f}, {1920.0f, 1080.0f}).AddComponent<platform::Image>();
  // The cover is drawn over the whole canvas but does not take the pointer. Once the flag is set
  // again, the same click stops at it and the count stays 1.
  cover.raycastTarget = false;
  Click({960.0f, 540.0f});
  EXPECT_EQ(clicks, 1);
  cover.raycastTarget = true;
  Click({960.0f, 540.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, HigherSortOrderCanvasIsOnTop) {
  int back = 0;
  int front = 0;
  auto& frontCanvasObject = platform::GameObject::Create("Front");
  frontCanvasObject.AddComponent<platform::Canvas>().sortOrder = 5;
  CountingButton("Front", {960.0f, 540.0f}, front).gameObject().SetParent(&frontCanvasObject, false);
  // Created after the front button, so by order alone it would win; only the sort order of 5 puts
  // the other canvas above it.
  CountingButton("Back", {960.0f, 540.0f}, back);
  Click({960.0f, 540.0f});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
}

TEST_F(RoutingTest, AnInnerCanvasIsPartOfTheOuterOne) {
  int clicks = 0;
  auto& inner = Widget("Inner", {960.0f, 540.0f}, {1920.0f, 1080.0f});
  inner.AddComponent<platform::Canvas>();
  CountingButton("Button", {960.0f, 540.0f}, clicks).gameObject().SetParent(&inner, false);
  // On a screen half the layout's size the button's centre appears at (480, 270). Scaling a second
  // time for the inner canvas would make the click miss.
  router_.SetScreenSize({960.0f, 540.0f});
  Click({480.0f, 270.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, PressTintsTheButtonUntilReleased) {
  int clicks = 0;
  auto& button = CountingButton("Button", {960.0f, 540.0f}, clicks);
  auto& image = *button.GetComponent<platform::Image>();
  router_.PointerDown(1, {960.0f, 540.0f});
  // Button state is checked on the image only after a rebuild, here and after the release.
  router_.Rebuild();
  EXPECT_EQ(image.tint, button.pressedColor);
  router_.PointerUp(1, {960.0f, 540.0f});
  button.interactable = false;
  router_.Rebuild();
  // Were the press still in effect after the release, the pressed colour could show here instead.
  EXPECT_EQ(image.tint, button.disabledColor);
}

TEST_F(RoutingTest, APressedButtonIsDrawnSmallerAboutItsCentreButKeepsItsWholeArea) {
  int clicks = 0;
  auto& button = CountingButton("Button", {960.0f, 540.0f}, clicks);  // 200 × 100
  button.pressedScale = 0.9f;
  platform::GameObject& label = Widget("Label", {1010.0f, 540.0f}, {60.0f, 40.0f}, &button.gameObject());
  label.AddComponent<platform::Text>();
  // Looks the object up among the elements the router laid out. An object not found is a failure,
  // reported with ADD_FAILURE because ASSERT cannot be used in a lambda that returns a value.
  const auto shown = [this](const platform::GameObject& object) {
    for (const platform::UiElement& element : router_.tree().elements()) {
      if (element.object == &object) return std::pair{element.shownRect, element.shownScale};
    }
    ADD_FAILURE() << object.name() << " is not shown";
    return std::pair{platform::UiRect{}, 0.0f};
  };
  const auto expectRect = [](const platform::UiRect& got, platform::UiRect expected, const char* what) {
    EXPECT_NEAR(got.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(got.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(got.size.x, expected.size.x, 1e-3f) << what;
    EXPECT_NEAR(got.size.y, expected.size.y, 1e-3f) << what;
  };

  // x = 1055 is inside the button's area, which ends at 1060, but will be outside the drawn one,
  // which shrinks to 1050.
  router_.PointerDown(1, {1055.0f, 540.0f});
  router_.Rebuild();
  // The button's half size 100 × 50 becomes 90 × 45, so its corner is (960 - 90, 540 - 45) = (870,
  // 495). The label's corner (980, 520) is 20 right of and 20 above the centre; times 0.9 that is
  // 18, giving (978, 522).
  expectRect(shown(button.gameObject()).first, {{870.0f, 495.0f}, {180.0f, 90.0f}}, "pressed button");
  // The label shrinks towards the button's centre (960, 540), not its own.
  expectRect(shown(label).first, {{978.0f, 522.0f}, {54.0f, 36.0f}}, "label on the pressed button");
  EXPECT_FLOAT_EQ(shown(label).second, 0.9f);

  router_.PointerUp(1, {1058.0f, 540.0f});  // outside the drawn button, inside its area
  EXPECT_EQ(clicks, 1);
  router_.Rebuild();
  expectRect(shown(button.gameObject()).first, {{860.0f, 490.0f}, {200.0f, 100.0f}}, "released button");
  expectRect(shown(label).first, {{980.0f, 520.0f}, {60.0f, 40.0f}}, "label on the released button");
  EXPECT_FLOAT_EQ(shown(label).second, 1.0f);
}

TEST_F(RoutingTest, PointerBindingsFireOnPressAndOnReleaseAnywhere) {
  auto& events = Add<platform::PointerEvents>("Pad", {960.0f, 540.0f});
  auto& log = events.gameObject().AddComponent<MessageLog>();
  events.onPointerDown.bindings.push_back({&events.gameObject(), "Ping", {}});
  events.onPointerUp.bindings.push_back({&events.gameObject(), "Pong", {}});
  router_.PointerDown(3, {960.0f, 540.0f});
  EXPECT_EQ(log.received, (std::vector<std::string>{"Ping"}));
  // The release is far off the pad, yet it goes to the widget that took the press.
  router_.PointerUp(3, {10.0f, 10.0f});
  EXPECT_EQ(log.received, (std::vector<std::string>{"Ping", "Pong"}));
}

TEST_F(RoutingTest, TwoFingersHoldTwoPadButtonsEachUntilItsOwnRelease) {
  auto& left = Add<platform::PadButton>("Left", {200.0f, 900.0f});
  left.buttonName = "MobileLeftPad";
  auto& right = Add<platform::PadButton>("Right", {500.0f, 900.0f});
  right.buttonName = "MobileRightPad";
  // Reads the held state by button name; it is never connected to the two pads here.
  const platform::PadButtonFeed feed;

  router_.PointerDown(1, {200.0f, 900.0f});
  router_.PointerDown(2, {500.0f, 900.0f});
  EXPECT_TRUE(feed.IsHeld("MobileLeftPad"));
  EXPECT_TRUE(feed.IsHeld("MobileRightPad"));

  // Finger 1 slides off the left pad without lifting, which must not let go of it.
  router_.PointerMove(1, {900.0f, 100.0f});
  router_.PointerUp(2, {500.0f, 900.0f});
  EXPECT_TRUE(feed.IsHeld("MobileLeftPad"));
  EXPECT_FALSE(feed.IsHeld("MobileRightPad"));

  router_.PointerDown(3, {200.0f, 900.0f});
  // Finger 1 lifts away from the pad, but its number ties it to the left one. Finger 3 pressed the
  // same pad, so the pad stays held until that finger lifts too.
  router_.PointerUp(1, {900.0f, 100.0f});
  EXPECT_TRUE(feed.IsHeld("MobileLeftPad")) << "the third finger still holds it";
  router_.PointerUp(3, {200.0f, 900.0f});
  EXPECT_FALSE(feed.IsHeld("MobileLeftPad"));
  // A name that no button carries reads as not held.
  EXPECT_FALSE(feed.IsHeld("Drift"));
}

TEST_F(RoutingTest, HidingAPadButtonReleasesIt) {
  auto& pad = Add<platform::PadButton>("Drift", {200.0f, 900.0f});
  pad.buttonName = "Drift";
  router_.PointerDown(1, {200.0f, 900.0f});
  // Finger 1 is still down when the pad is hidden. Showing the pad again must not bring the hold
  // back.
  pad.gameObject().SetActive(false);
  pad.gameObject().SetActive(true);
  EXPECT_FALSE(platform::PadButtonFeed().IsHeld("Drift"));
}

TEST_F(RoutingTest, DraggingASliderFollowsThePointerAcrossItsWidth) {
  auto& slider = Add<platform::Slider>("Slider", {960.0f, 540.0f}, {400.0f, 40.0f});
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&seen](float value) { seen.push_back(value); });
  // The slider spans x 760 to 1160, so the press at 860 gives (860 - 760) / 400 = 0.25.
  router_.PointerDown(1, {860.0f, 540.0f});
  // Beyond the right end the value stops at 1, and the height of the pointer does not matter. The
  // release at the same point reports no third value.
  router_.PointerMove(1, {1300.0f, 300.0f});
  router_.PointerUp(1, {1300.0f, 300.0f});
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
}

class NavigationTest : public RoutingTest {
 protected:
  // Two rows of two buttons: A B / C D.
  NavigationTest() {
    const std::pair<const char*, Vector2> layout[] = {
        {"A", {600.0f, 300.0f}}, {"B", {1200.0f, 300.0f}}, {"C", {600.0f, 700.0f}}, {"D", {1200.0f, 700.0f}}};
    for (const auto& [name, center] : layout) {
      auto& button = Add<platform::Button>(name, center);
      // The name is copied into a string of its own for the listener, which outlives the loop.
      // Clicks are collected in order, so a test can check both which button reacted and how
      // often.
      button.onClick.AddListener([this, name = std::string(name)] { clicked.push_back(name); });
    }
  }

  std::string Selected() const {
    // An empty string stands for no selection.
    return router_.selected() != nullptr ? router_.selected()->gameObject().name() : "";
  }

  std::vector<std::string> clicked;
};

TEST_F(NavigationTest, KeysMoveTheSelectionAndEnterClicks) {
  using Key = platform::NavigationKey;
  // Arrow keys go by position and stop at the edge: Left on C stays on C. Next and Previous follow
  // the order A B C D and wrap round, so Previous on A gives D.
  const std::pair<Key, const char*> steps[] = {
      {Key::Down, "A"},  // nothing selected yet: the first widget
      {Key::Right, "B"}, {Key::Down, "D"}, {Key::Left, "C"}, {Key::Left, "C"}, {Key::Up, "A"},
      {Key::Next, "B"},  {Key::Next, "C"}, {Key::Previous, "B"}, {Key::Previous, "A"}, {Key::Previous, "D"},
  };
  for (const auto& [key, expected] : steps) {
    router_.Navigate(key);
    EXPECT_EQ(Selected(), expected);
  }
  router_.Navigate(Key::Submit);
  EXPECT_EQ(clicked, (std::vector<std::string>{"D"}));
}

TEST_F(NavigationTest, ACoveringPanelKeepsNavigationAndEscapeToItself) {
  auto& panel = Widget("Panel", {960.0f, 540.0f}, {1920.0f, 1080.0f});
  panel.AddComponent<platform::Image>();
  auto& close = Add<platform::Button>("Close", {960.0f, 540.0f}, {200.0f, 100.0f}, &panel);
  close.isBackButton = true;
  close.onClick.AddListener([this] { clicked.push_back("Close"); });
  // A second back button beneath the panel, to show that Cancel does not reach through.
  auto& underBack = *canvasObject_->FindChild("A")->GetComponent<platform::Button>();
  underBack.isBackButton = true;

  router_.Navigate(platform::NavigationKey::Next);
  // Close is the only widget open to navigation, so the second Next comes back to it.
  router_.Navigate(platform::NavigationKey::Next);
  EXPECT_EQ(Selected(), "Close");
  router_.Navigate(platform::NavigationKey::Cancel);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Close"}));

  panel.SetActive(false);
  // With the panel hidden, A is the back button that can be reached.
  router_.Navigate(platform::NavigationKey::Cancel);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Close", "A"}));
}

// A shortcut presses the topmost uncovered button that takes it, and nothing when a
// panel covers every such button.
TEST_F(NavigationTest, AShortcutPressesTheTopmostUncoveredButtonThatTakesIt) {
  const auto button = [this](const char* name) -> platform::Button& {
    return *canvasObject_->FindChild(name)->GetComponent<platform::Button>();
  };
  button("A").shortcut = "Pause";
  button("D").shortcut = "Pause";
  // A and D both take "Pause", and D, created last, is the topmost, so only D is clicked. No
  // button takes "Boost", so the next call does nothing.
  router_.PressShortcut("Pause");
  router_.PressShortcut("Boost");
  EXPECT_EQ(clicked, (std::vector<std::string>{"D"}));

  auto& panel = Widget("Panel", {960.0f, 540.0f}, {1920.0f, 1080.0f});
  panel.AddComponent<platform::Image>();
  router_.PressShortcut("Pause");
  EXPECT_EQ(clicked, (std::vector<std::string>{"D"}));
  panel.SetActive(false);
  // D can no longer be pressed, so the shortcut falls to A.
  button("D").interactable = false;
  router_.PressShortcut("Pause");
  EXPECT_EQ(clicked, (std::vector<std::string>{"D", "A"}));
}

TEST_F(NavigationTest, ArrowsStepASelectedSlider) {
  auto& slider = Add<platform::Slider>("Slider", {960.0f, 1000.0f}, {400.0f, 40.0f});
  slider.SetValueWithoutNotify(0.5f);
  router_.Select(&slider);
  // On a slider Right changes the value, here by 0.1, and leaves the selection alone.
  router_.Navigate(platform::NavigationKey::Right);
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  // Up does not change the slider but leaves it. In the row above, D is 240 to the side and C is
  // 360, so D is selected.
  router_.Navigate(platform::NavigationKey::Up);
  EXPECT_EQ(Selected(), "D");
}

}  // namespace
}  // namespace velkor::testing
