/*
 * Tests controls, rectangle placement, canvas scaling, layout groups and rich text, largely
 * through tables of inputs and expected results. The fixture places widgets in window pixels with
 * y down, but rectangles report y up, so a window y of 350 is expected back as 730. Event tests
 * let listeners write into local variables and compare what arrived. Layout tests set up a group
 * and its children first and then call Arrange, which moves the children.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/data_file.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace velkor::testing {
namespace {

using platform::Vector2;

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, SliderRaisesItsEventOnEveryChangeOfValueIncludingFromCode) {
  // `start` goes in silently and `set` through SetValue; `events` counts the calls that follow the
  // latter.
  struct Case {
    float min, max;
    bool whole;
    float start, set;
    float expected;
    int events;
  };
  const Case cases[] = {
      {0.0f, 1.0f, false, 0.8f, 0.3f, 0.3f, 1},  // set from code raises
      {0.0f, 1.0f, false, 0.8f, 0.8f, 0.8f, 0},  // the same value is no change
      {0.0f, 1.0f, false, 0.5f, 7.0f, 1.0f, 1},  // clamped to the range
      {0.0f, 1.0f, false, 1.0f, 7.0f, 1.0f, 0},  // clamped onto the current value
      {0.0f, 10.0f, true, 2.0f, 3.4f, 3.0f, 1},  // whole numbers round
      {-5.0f, 5.0f, false, 0.0f, -9.0f, -5.0f, 1},
  };
  for (const Case& c : cases) {
    auto& slider = Add<platform::Slider>("Slider", {960.0f, 540.0f});
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    // Range and rounding are set beforehand, so the start value is taken under this case's own
    // limits.
    slider.SetValueWithoutNotify(c.start);
    std::vector<float> seen;
    // The listener keeps a reference to this round's vector. Each round makes a new slider and
    // leaves the earlier ones alone, so no listener writes to a vector that is gone.
    slider.onValueChanged.AddListener([&seen](float value) { seen.push_back(value); });
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.start << " → " << c.set;
    // Stops the test on a wrong count, so seen[0] below is there whenever one event is expected.
    ASSERT_EQ(static_cast<int>(seen.size()), c.events) << c.start << " → " << c.set;
    if (c.events == 1) {
      EXPECT_FLOAT_EQ(seen[0], c.expected);
    }
  }
}

TEST_F(WidgetTest, SliderShowsItsValueOnTheFillAndHandle) {
  auto& slider = Add<platform::Slider>("Slider", {960.0f, 540.0f}, {400.0f, 40.0f});
  auto& fill = RectOf(Widget("Fill", {960.0f, 540.0f}, {0.0f, 0.0f}, &slider.gameObject()));
  auto& handle = RectOf(Widget("Handle", {960.0f, 540.0f}, {20.0f, 40.0f}, &slider.gameObject()));
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.maxValue = 4.0f;
  // Set last, with the range and both rectangles in place. The value 1 in a range of 0 to 4 is a
  // share of 0.25.
  slider.SetValue(1.0f);
  EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
  // Both handle anchors meet at the share, so the handle moves without stretching, while the fill
  // spans from 0 up to it.
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.25f);
}

TEST_F(WidgetTest, RemovingRunTimeListenersKeepsTheAuthoredBindings) {
  auto& button = Add<platform::Button>("Button", {960.0f, 540.0f});
  auto& log = button.gameObject().AddComponent<MessageLog>();
  // The target is the button's own object, where the log component takes "Ping"; the argument
  // stays empty because Ping has none.
  button.onClick.bindings.push_back({&button.gameObject(), "Ping", {}});
  int firstCalls = 0;
  int secondCalls = 0;
  button.onClick.AddListener([&firstCalls] { ++firstCalls; });
  const platform::UiListenerId second = button.onClick.AddListener([&secondCalls] { ++secondCalls; });

  button.Submit();
  button.onClick.RemoveListener(second);
  button.Submit();
  button.onClick.RemoveAllListeners();
  button.Submit();

  // Of the three submits, the first listener hears two and the second one. The binding fires in
  // all three, yet listenerCount() is 0 at the end because it leaves bindings out.
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(log.received.size(), 3u);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
}

TEST_F(WidgetTest, ListenerRemovingListenersDuringAClickTakesEffectOnTheNextClick) {
  auto& button = Add<platform::Button>("Button", {960.0f, 540.0f});
  std::vector<std::string> calls;
  button.onClick.AddListener([&] {
    calls.push_back("first");
    // This removes the running listener too, and the next line still uses its captures, so the
    // event must keep the closure alive until the call returns.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&calls] { calls.push_back("replacement"); });
  });
  button.onClick.AddListener([&calls] { calls.push_back("second"); });
  button.Submit();
  button.Submit();
  // The first submit runs the two listeners it began with, although the first has removed both.
  // The replacement, added during that submit, waits for the second one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "replacement"}));
}

TEST_F(WidgetTest, BindingToATargetWithoutTheOperationIsLogged) {
  auto& button = Add<platform::Button>("Button", {960.0f, 540.0f});
  button.gameObject().AddComponent<MessageLog>();
  button.onClick.bindings.push_back({&button.gameObject(), "Missing", {}});
  // A binding without a target is skipped silently: only the missing operation may leave a log
  // entry.
  button.onClick.bindings.push_back({nullptr, "Ping", {}});
  // Capturing starts right before the submit, so the entry count covers nothing from the setup.
  platform::LogCapture capture;
  button.Submit();
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning,
                               "UI binding: no component of \"Button\" takes \"Missing\""));
  EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(WidgetTest, ImageFillAmountStaysWithinZeroAndOne) {
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  // This image belongs to no game object, so setting the fill amount must work without one.
  platform::Image image;
  for (const auto& [set, expected] : cases) {
    image.SetFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
  }
}

TEST_F(WidgetTest, ImageOpacityKeepsTheColour) {
  platform::Image image;
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  // Replaces the alpha of 1 with 0.4 and leaves red, green and blue as they were.
  image.SetOpacity(0.4f);
  EXPECT_EQ(image.color, (platform::Color{0.2f, 0.4f, 0.6f, 0.4f}));
}

TEST_F(WidgetTest, ToggleRaisesItsEventAndShowsItsCheckMark) {
  auto& toggle = Add<platform::Toggle>("Toggle", {960.0f, 540.0f});
  auto& mark = Widget("Mark", {960.0f, 540.0f}, {20.0f, 20.0f}, &toggle.gameObject()).AddComponent<platform::Image>();
  toggle.graphic = &mark;
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
  toggle.SetIsOn(true);
  EXPECT_TRUE(mark.enabled());
  // Already on, so this raises nothing. The submit after it flips the toggle off, which makes two
  // events in all.
  toggle.SetIsOn(true);
  toggle.Submit();
  // The check mark is hidden by disabling the image component; its game object isn't asked about.
  EXPECT_FALSE(mark.enabled());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, TogglesOfAGroupAreExclusiveAndTheOnOneStaysOn) {
  auto& group = canvasObject_->AddComponent<platform::ToggleGroup>();
  auto& a = Add<platform::Toggle>("A", {500.0f, 540.0f});
  auto& b = Add<platform::Toggle>("B", {900.0f, 540.0f});
  for (platform::Toggle* toggle : {&a, &b}) {
    toggle->group = &group;
    // The group is assigned after the toggle was created, so switching the object off and on lets
    // the toggle become active again with its group known.
    toggle->gameObject().SetActive(false);
    toggle->gameObject().SetActive(true);
  }
  a.SetIsOn(true);
  b.SetIsOn(true);
  EXPECT_FALSE(a.isOn());
  EXPECT_TRUE(b.isOn());
  // A submit would turn a lone toggle off, but in this group the one that is on has to stay on.
  b.Submit();
  EXPECT_TRUE(b.isOn());
}

TEST_F(WidgetTest, RectTransformPlacesByAnchorsPivotAndPosition) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vector2 min, size;
  };
  // Parent: the 1920 × 1080 canvas.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}, {860.0f, 490.0f}, {200.0f, 100.0f}},
      {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {200.0f, 100.0f}, {10.0f, 20.0f}, {200.0f, 100.0f}},
      {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 100.0f}, {1720.0f, 980.0f}, {200.0f, 100.0f}},
      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-40.0f, -20.0f}, {20.0f, 10.0f}, {1880.0f, 1060.0f}},
      {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {0.0f, 80.0f}, {0.0f, 990.0f}, {1920.0f, 80.0f}},
  };
  // One rectangle serves all cases, which works because each case assigns all five fields.
  auto& rect = platform::GameObject::Create("Rect", canvasObject_).AddComponent<platform::RectTransform>();
  for (const Case& c : cases) {
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.sizeDelta;
    // No rebuild comes between the assignments and this call, so Rect() has to follow the fields
    // at once.
    const platform::UiRect got = rect.Rect();
    EXPECT_EQ(got.min, c.min);
    EXPECT_EQ(got.size, c.size);
  }
}

TEST_F(WidgetTest, NamedAnchorsHoldCornersEdgesAndCentreOfParentsOfAnyShape) {
  struct Case {
    const char* json;
    platform::UiRect in16x9, in20x9;  // within 1920 × 1080 and 2400 × 1080 parents
  };
  // A named anchor sets the pivot as well as the anchors. For "TopRight" the rectangle's right top
  // corner lies 40 inside the parent's: x is 1920 - 40 - 200 = 1680, or 2160 in the wider parent,
  // and y is 1080 - 40 - 100 = 940. In the last case the centred pivot gives x 140 - 100 = 40 and
  // y 1080 - 90 - 50 = 940.
  const Case cases[] = {
      {R"({"anchor": "TopLeft", "anchoredPosition": [40, -40], "sizeDelta": [200, 100]})",
       {{40.0f, 940.0f}, {200.0f, 100.0f}}, {{40.0f, 940.0f}, {200.0f, 100.0f}}},
      {R"({"anchor": "TopRight", "anchoredPosition": [-40, -40], "sizeDelta": [200, 100]})",
       {{1680.0f, 940.0f}, {200.0f, 100.0f}}, {{2160.0f, 940.0f}, {200.0f, 100.0f}}},
      {R"({"anchor": "Right", "anchoredPosition": [-40, 0], "sizeDelta": [200, 100]})",
       {{1680.0f, 490.0f}, {200.0f, 100.0f}}, {{2160.0f, 490.0f}, {200.0f, 100.0f}}},
      {R"({"anchor": "Bottom", "anchoredPosition": [0, 40], "sizeDelta": [200, 100]})",
       {{860.0f, 40.0f}, {200.0f, 100.0f}}, {{1100.0f, 40.0f}, {200.0f, 100.0f}}},
      {R"({"anchor": "Center", "sizeDelta": [200, 100]})",
       {{860.0f, 490.0f}, {200.0f, 100.0f}}, {{1100.0f, 490.0f}, {200.0f, 100.0f}}},
      // An edge spans its parent; the size across it stays.
      {R"({"anchor": "TopEdge", "anchoredPosition": [0, -20], "sizeDelta": [-80, 120]})",
       {{40.0f, 940.0f}, {1840.0f, 120.0f}}, {{40.0f, 940.0f}, {2320.0f, 120.0f}}},
      {R"({"anchor": "LeftEdge", "sizeDelta": [300, 0]})",
       {{0.0f, 0.0f}, {300.0f, 1080.0f}}, {{0.0f, 0.0f}, {300.0f, 1080.0f}}},
      {R"({"anchor": "Fill"})", {{0.0f, 0.0f}, {1920.0f, 1080.0f}}, {{0.0f, 0.0f}, {2400.0f, 1080.0f}}},
      // Keys after the anchor refine it: here the pivot moves to the centre.
      {R"({"anchor": "TopLeft", "pivot": [0.5, 0.5], "anchoredPosition": [140, -90], "sizeDelta": [200, 100]})",
       {{40.0f, 940.0f}, {200.0f, 100.0f}}, {{40.0f, 940.0f}, {200.0f, 100.0f}}},
  };
  const platform::ComponentType& type = *registry().Find("RectTransform");
  platform::PlainDataContext context("test.json", {.name = "test"});
  for (const Case& c : cases) {
    // A new rectangle for each case, so keys that the JSON leaves out keep their defaults and not
    // the previous case's values.
    auto& rect = platform::GameObject::Create("Rect", canvasObject_).AddComponent<platform::RectTransform>();
    // Goes through the registered reader, as the anchor names are under test. nlohmann::json sorts
    // object keys by name, which puts "anchor" ahead of "pivot" however a case is written.
    type.read(rect, nlohmann::json::parse(c.json), context, "", platform::FieldReader::Pass::Values);
    for (const auto& [parentSize, expected] : {std::pair{Vector2(1920.0f, 1080.0f), c.in16x9},
                                               std::pair{Vector2(2400.0f, 1080.0f), c.in20x9}}) {
      // RectIn takes the parent rectangle as an argument, so one object can be measured in both
      // shapes without resizing the canvas.
      const platform::UiRect got = rect.RectIn({{0.0f, 0.0f}, parentSize});
      EXPECT_EQ(got.min, expected.min) << c.json << " in " << parentSize.x;
      EXPECT_EQ(got.size, expected.size) << c.json << " in " << parentSize.x;
    }
  }
}

TEST_F(WidgetTest, WorldPositionMovesARectangleAcrossParents) {
  auto& parent = Widget("Parent", {400.0f, 300.0f}, {300.0f, 300.0f});
  auto& label = RectOf(Widget("Label", {450.0f, 350.0f}, {50.0f, 20.0f}, &parent));
  auto& target = RectOf(Widget("Target", {1500.0f, 100.0f}, {80.0f, 20.0f}));
  // The label keeps its window position although it has a parent: 350 from the top is 1080 - 350 =
  // 730 from the bottom.
  EXPECT_EQ(label.WorldPosition(), Vector2(450.0f, 730.0f));
  // The label stays a child of its parent, so the world point has to be turned into an offset
  // within that parent.
  label.SetWorldPosition(target.WorldPosition());
  EXPECT_EQ(label.WorldPosition(), target.WorldPosition());
}

// A local scale scales the rectangle about its pivot, and its children lie in the
// scaled rectangle; a local position places the pivot from the parent's pivot, or from
// the centre of the canvas for a rectangle right under it.
TEST_F(WidgetTest, LocalScaleAndLocalPositionHoldToThePivot) {
  auto& parent = Widget("Parent", {400.0f, 300.0f}, {300.0f, 200.0f});
  auto& bar = platform::GameObject::Create("Bar", &parent).AddComponent<platform::RectTransform>();
  bar.SetAnchor(platform::RectAnchor::LeftEdge);
  bar.sizeDelta = {200.0f, 0.0f};
  auto& fill = platform::GameObject::Create("Fill", &bar.gameObject()).AddComponent<platform::RectTransform>();
  fill.SetAnchor(platform::RectAnchor::Fill);
  // The parent covers x 250 to 550 and y 680 to 880. The bar's pivot is the middle of its left
  // edge, {250, 780}, and stays put, so 200 × 200 shrinks to 50 × 100 with its bottom at 780 - 50
  // = 730.
  bar.transform().SetLocalScale({0.25f, 0.5f, 1.0f});
  EXPECT_EQ(bar.Rect().min, Vector2(250.0f, 730.0f));
  EXPECT_EQ(bar.Rect().size, Vector2(50.0f, 100.0f));
  // The fill has no scale of its own; it is smaller because it stretches over the scaled bar.
  EXPECT_EQ(fill.Rect().size, Vector2(50.0f, 100.0f));

  auto& label = RectOf(Widget("Label", {1500.0f, 100.0f}, {80.0f, 20.0f}, &parent));
  // The label starts far outside the parent to show that its old place doesn't count. The parent's
  // pivot is at {400, 780}, so the label ends up at {410, 775}.
  label.SetLocalPosition({10.0f, -5.0f});
  EXPECT_EQ(label.WorldPosition(), RectOf(parent).WorldPosition() + Vector2(10.0f, -5.0f));
  auto& onCanvas = RectOf(Widget("OnCanvas", {100.0f, 100.0f}, {80.0f, 20.0f}));
  // The widget is anchored to the canvas's top-left corner, yet zero must mean the centre, so the
  // anchor has to be allowed for.
  onCanvas.SetLocalPosition({0.0f, 0.0f});
  EXPECT_EQ(onCanvas.WorldPosition(), Vector2(960.0f, 540.0f));
}

TEST_F(WidgetTest, CanvasScalesFromTheReferenceResolution) {
  using Mode = platform::ScreenMatchMode;
  struct Case {
    Mode mode;
    Vector2 screen;
    float scale;
    Vector2 size;
  };
  // The canvas size is the screen divided by the scale. For 3840 × 1080 the side ratios are 2 and
  // 1, and matching gives their geometric mean, √2. Expand takes the smaller ratio: 960 × 720 has
  // 0.5 and 0.667, so the scale is 0.5 and the height grows to 720 / 0.5 = 1440.
  const Case cases[] = {
      {Mode::MatchWidthOrHeight, {1920.0f, 1080.0f}, 1.0f, {1920.0f, 1080.0f}},
      {Mode::MatchWidthOrHeight, {1280.0f, 720.0f}, 2.0f / 3.0f, {1920.0f, 1080.0f}},
      {Mode::MatchWidthOrHeight, {3840.0f, 2160.0f}, 2.0f, {1920.0f, 1080.0f}},
      {Mode::MatchWidthOrHeight, {3840.0f, 1080.0f}, std::sqrt(2.0f),
       {3840.0f / std::sqrt(2.0f), 1080.0f / std::sqrt(2.0f)}},
      // Expand: the whole reference fits; the longer side grows.
      {Mode::Expand, {1280.0f, 720.0f}, 2.0f / 3.0f, {1920.0f, 1080.0f}},
      {Mode::Expand, {960.0f, 720.0f}, 0.5f, {1920.0f, 1440.0f}},
      {Mode::Expand, {1600.0f, 720.0f}, 2.0f / 3.0f, {2400.0f, 1080.0f}},
      // A portrait window fits the reference turned.
      {Mode::Expand, {720.0f, 1280.0f}, 2.0f / 3.0f, {1080.0f, 1920.0f}},
      {Mode::Expand, {720.0f, 1600.0f}, 2.0f / 3.0f, {1080.0f, 2400.0f}},
      {Mode::Expand, {1080.0f, 1080.0f}, 0.5625f, {1920.0f, 1920.0f}},
  };
  for (const Case& c : cases) {
    canvas_->screenMatchMode = c.mode;
    // Fit comes after the mode, which it needs to choose the scale. The same canvas is fitted
    // again for each case, so nothing of an earlier fit may remain.
    canvas_->Fit(c.screen);
    EXPECT_NEAR(canvas_->scale(), c.scale, 1e-5f) << c.screen.x;
    // The sizes run into thousands, where float rounding is coarser, so the tolerance is wider
    // than for the scale.
    EXPECT_NEAR(canvas_->rootRect().size.x, c.size.x, 1e-2f) << c.screen.x;
    EXPECT_NEAR(canvas_->rootRect().size.y, c.size.y, 1e-2f) << c.screen.x;
  }
}

class LayoutTest : public UiTest {
 protected:
  // A 400 × 400 list at the canvas's top left with three 100 × 50 children, one of
  // them inactive in the middle.
  template <class Layout>
  Layout& List() {
    auto& list = Widget("List", {200.0f, 200.0f}, {400.0f, 400.0f});
    auto& layout = list.AddComponent<Layout>();
    // The children all start around the window's top-left corner, so the corners expected later
    // can only come from Arrange.
    for (const char* name : {"A", "Hidden", "B", "C"}) Widget(name, {0.0f, 0.0f}, {100.0f, 50.0f}, &list);
    list.FindChild("Hidden")->SetActive(false);
    return layout;
  }

  // Each child's top-left corner, in window pixels.
  std::vector<Vector2> Corners(const platform::GameObject& list) {
    std::vector<Vector2> corners;
    for (const char* name : {"A", "B", "C"}) {
      const platform::UiRect rect = list.FindChild(name)->GetComponent<platform::RectTransform>()->Rect();
      corners.emplace_back(rect.min.x, 1080.0f - rect.max().y);
    }
    return corners;
  }
};

TEST_F(LayoutTest, VerticalListStacksActiveChildrenWithPaddingAndSpacing) {
  auto& layout = List<platform::VerticalLayoutGroup>();
  // The first value is the left padding and the third the top one. The tops are then 20, 20 + 50 +
  // 5 = 75 and 130.
  layout.padding = {10.0f, 0.0f, 20.0f, 0.0f};
  layout.spacing = 5.0f;
  layout.Arrange();
  EXPECT_EQ(Corners(layout.gameObject()),
            (std::vector<Vector2>{{10.0f, 20.0f}, {10.0f, 75.0f}, {10.0f, 130.0f}}));
}

TEST_F(LayoutTest, HorizontalListCentredStretchesChildrenToItsHeight) {
  auto& layout = List<platform::HorizontalLayoutGroup>();
  layout.spacing = 50.0f;
  layout.childAlignment = platform::TextAnchor::MiddleCenter;
  // Stretches the children across the row only: the height grows from 50 to 400 while the width
  // stays 100. Three widths and two gaps make 300 + 100 = 400.
  layout.childControlSize = true;
  layout.Arrange();
  // Block 400 wide: starts at (400 − 400) / 2 = 0; children 400 tall.
  EXPECT_EQ(Corners(layout.gameObject()), (std::vector<Vector2>{{0.0f, 0.0f}, {150.0f, 0.0f}, {300.0f, 0.0f}}));
  EXPECT_EQ(layout.gameObject().FindChild("A")->GetComponent<platform::RectTransform>()->Rect().size,
            Vector2(100.0f, 400.0f));
}

TEST_F(LayoutTest, ACentredColumnCentresEachChildAcrossIt) {
  auto& layout = List<platform::VerticalLayoutGroup>();
  // Centres across the column but starts at its top, so without spacing the children lie at 0, 50
  // and 100.
  layout.childAlignment = platform::TextAnchor::UpperCenter;
  layout.gameObject().FindChild("B")->GetComponent<platform::RectTransform>()->sizeDelta = {300.0f, 50.0f};
  layout.Arrange();
  // Block 300 wide at (400 − 300) / 2 = 50; A and C (100 wide) at 50 + (300 − 100) / 2.
  EXPECT_EQ(Corners(layout.gameObject()), (std::vector<Vector2>{{150.0f, 0.0f}, {50.0f, 50.0f}, {150.0f, 100.0f}}));
}

TEST_F(LayoutTest, GridFillsRowsOfTheColumnsThatFit) {
  auto& layout = List<platform::GridLayoutGroup>();
  // Cells repeat every 160 across and 70 down, gaps included, so the third child opens the second
  // row at y 70.
  layout.cellSize = {150.0f, 60.0f};
  layout.spacing = {10.0f, 10.0f};
  layout.Arrange();
  // (400 + 10) / 160 → 2 columns.
  EXPECT_EQ(Corners(layout.gameObject()), (std::vector<Vector2>{{0.0f, 0.0f}, {160.0f, 0.0f}, {0.0f, 70.0f}}));
  // A fixed count overrides the fit: three columns need 3 × 150 + 2 × 10 = 470 and run past the
  // 400 wide list. Arranging again also shows that the children's earlier places don't matter.
  layout.constraintCount = 3;
  layout.Arrange();
  EXPECT_EQ(Corners(layout.gameObject()), (std::vector<Vector2>{{0.0f, 0.0f}, {160.0f, 0.0f}, {320.0f, 0.0f}}));
}

TEST(RichTextTest, SplitsTaggedTextIntoRuns) {
  const platform::Color white;
  const platform::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  // Matches #0000FF80, whose last two digits are the alpha: hex 80 is 128 of 255. With six digits
  // the colour is opaque.
  const platform::Color half{0.0f, 0.0f, 1.0f, 128.0f / 255.0f};
  using Runs = std::vector<platform::TextRun>;
  // Closing a colour returns to the one around it, so C is red again after the nested B. Tags that
  // aren't understood, a closing tag with nothing open and an unknown colour name stay in the text
  // as written, and they don't split the run.
  const std::pair<std::string, Runs> cases[] = {
      {"plain", {{"plain", white, false}}},
      {"a <b>bold</b> word", {{"a ", white, false}, {"bold", white, true}, {" word", white, false}}},
      {"<color=red>R<b>B</b></color>!", {{"R", red, false}, {"B", red, true}, {"!", white, false}}},
      {"<color=#0000FF80>x</color>", {{"x", half, false}}},
      {"<color=#FF0000>A<color=#0000FF80>B</color>C</color>", {{"A", red, false}, {"B", half, false}, {"C", red, false}}},
      {"<i>kept</i> </b>", {{"<i>kept</i> </b>", white, false}}},
      {"<color=nope>x", {{"<color=nope>x", white, false}}},
      {"1 < 2", {{"1 < 2", white, false}}},
  };
  // One parser for every case: what a text leaves in its buffers never shows in the next.
  platform::RichTextParser parser;
  // White and not bold are the base style, used wherever no tag applies. Each result is compared
  // before the next Parse, so it needn't outlive the parser's buffers.
  for (const auto& [text, runs] : cases) EXPECT_EQ(parser.Parse(text, white, false), runs) << text;
}

}  // namespace
}  // namespace velkor::testing
