/*
 * Checks two small UI widgets inside a test UI tree: the popup that names an unlocked item, and
 * the button whose image changes opacity while pressed. Objects are built inactive, so the
 * components and bindings are in place before the first activation that the tests observe. Input
 * then arrives through the button's submit or the router's pointer events, which reach the widgets
 * through bindings by method name.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/objects.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "ui/button_alpha_color.h"
#include "ui/new_item_unlocked.h"

namespace velkor::testing {
namespace {

class GameWidgetTest : public UiTest {};

TEST_F(GameWidgetTest, ItemPopupClearsShownOutlinesAtFirstActivationAndEmptiesItsTextOnHide) {
  auto& popupObject = Widget("Popup", {960.0f, 540.0f}, {600.0f, 400.0f});
  // Inactive until Show, so that the first activation, which clears the outlines, happens inside
  // the call under test.
  popupObject.SetActive(false);
  auto& name = Widget("Name", {960.0f, 500.0f}, {500.0f, 80.0f}, &popupObject).AddComponent<platform::Text>();
  auto& hidden = Widget("Hidden", {960.0f, 600.0f}, {500.0f, 80.0f}, &popupObject).AddComponent<platform::Text>();
  // A text that is itself inactive must keep its outline: 3 stays 3 here, while the shown one goes
  // from 3 to 0.
  hidden.gameObject().SetActive(false);
  auto& ok = Add<platform::Button>("Ok", {960.0f, 700.0f}, {200.0f, 80.0f}, &popupObject);
  ok.onClick.bindings.push_back({&popupObject, "OnClick_OkButton", {}});
  name.outlineWidth = 3.0f;
  hidden.outlineWidth = 3.0f;
  auto& popup = popupObject.AddComponent<NewItemUnlocked>();
  popup.itemUnlockedText = &name;

  popup.Show("Ship skin1");
  EXPECT_TRUE(popupObject.activeSelf());
  EXPECT_EQ(name.text, "Ship skin1");
  EXPECT_EQ(name.outlineWidth, 0.0f);
  EXPECT_EQ(hidden.outlineWidth, 3.0f);

  ok.Submit();
  EXPECT_FALSE(popupObject.activeSelf());
  EXPECT_EQ(name.text, "");
  // A second Show after a hide must fill the emptied text again.
  popup.Show("Ship skin2");
  EXPECT_EQ(name.text, "Ship skin2");
}

TEST_F(GameWidgetTest, ButtonAlphaColorIsOpaqueOnlyWhilePressed) {
  struct Case {
    bool returnToZeroAlpha;
    float released;
  };
  // The released opacity is 0.4 or 0, and in neither case the 0.7 that the image's own colour
  // starts with.
  for (const Case c : {Case{false, 0.4f}, Case{true, 0.0f}}) {
    auto& object = Widget("Pad", {960.0f, 540.0f}, {200.0f, 200.0f});
    object.SetActive(false);
    auto& image = object.AddComponent<platform::Image>();
    image.color = {0.2f, 0.5f, 0.8f, 0.7f};
    auto& events = object.AddComponent<platform::PointerEvents>();
    events.onPointerDown.bindings.push_back({&object, "OnPointerDown", {}});
    events.onPointerUp.bindings.push_back({&object, "OnPointerUp", {}});
    object.AddComponent<ButtonAlphaColor>().returnToZeroAlpha = c.returnToZeroAlpha;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(image.opacity(), c.released) << "at creation";

    router_.PointerDown(1, {960.0f, 540.0f});
    EXPECT_FLOAT_EQ(image.opacity(), 1.0f);
    EXPECT_EQ(image.color.b, 0.8f) << "the colour stays";
    // The release lands far outside the pad and must still end the press.
    router_.PointerUp(1, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(image.opacity(), c.released);

    // Disabling in mid-press must also restore the released opacity, as the pointer has not been
    // lifted yet.
    router_.PointerDown(1, {960.0f, 540.0f});
    object.SetActive(false);
    EXPECT_FLOAT_EQ(image.opacity(), c.released) << "when disabled";
    // Ends pointer 1's press before the object goes, so the next case starts with no press open.
    router_.PointerUp(1, {960.0f, 540.0f});
    platform::DestroyImmediate(object);
  }
}

// Without an image of its own it changes no image, not even that of the child which
// takes the pointer for it, and reports nothing.
TEST_F(GameWidgetTest, ButtonAlphaColorWithoutImageDoesNothing) {
  auto& object = Widget("Bare", {960.0f, 540.0f}, {200.0f, 200.0f});
  object.SetActive(false);
  auto& icon = Widget("Icon", {960.0f, 540.0f}, {200.0f, 200.0f}, &object).AddComponent<platform::Image>();
  icon.color = {0.2f, 0.5f, 0.8f, 0.7f};
  auto& events = object.AddComponent<platform::PointerEvents>();
  events.onPointerDown.bindings.push_back({&object, "OnPointerDown", {}});
  // A second binding on the same event proves that the press was delivered; without it, an
  // unchanged icon could just mean a missed press.
  events.onPointerDown.bindings.push_back({&object, "Ping", {}});
  events.onPointerUp.bindings.push_back({&object, "OnPointerUp", {}});
  auto& pressed = object.AddComponent<MessageLog>();
  object.AddComponent<ButtonAlphaColor>();
  // Capturing starts before activation, so a message logged on enabling, pressing, releasing or
  // disabling would fail the last check.
  platform::LogCapture log;
  object.SetActive(true);

  router_.PointerDown(1, {960.0f, 540.0f});
  ASSERT_EQ(pressed.received, std::vector<std::string>{"Ping"});  // the press reached it
  EXPECT_FLOAT_EQ(icon.opacity(), 0.7f) << "pressed";
  router_.PointerUp(1, {960.0f, 540.0f});
  EXPECT_FLOAT_EQ(icon.opacity(), 0.7f) << "released";
  object.SetActive(false);
  EXPECT_FLOAT_EQ(icon.opacity(), 0.7f) << "disabled";
  EXPECT_EQ(object.GetComponent<platform::Image>(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace velkor::testing
