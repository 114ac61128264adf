/*
 * Checks how keys and pad buttons are bound to named actions, reassigned and written back into the
 * input settings. The binding tests build ControlBindings from platform::InputSettings, change it
 * with Assign, and read it through operator[], Holder or Applied. Applied takes settings as an
 * argument and returns the result, so expectations are a second copy of the defaults edited by
 * hand. The last test stands apart and checks only the labels of single keys and buttons.
 */
#include "bindings/control_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/device_labels.h"

namespace velkor::testing {
namespace {

using platform::GamepadButton;
using platform::Key;
using Binding = ControlBindings::Binding;

// The name must be a known action: ActionIndex returns an empty result for one it does not know,
// such as "Boost", and the result is dereferenced here without a check.
std::size_t Action(std::string_view name) { return *ControlBindings::ActionIndex(name); }

// project.json's bindings as they stand, tilt buttons and the axis included.
platform::InputSettings Defaults() {
  platform::InputSettings settings;
  // The axis lists A before LeftArrow, the reverse of MobileLeftPad below. The difference lets a
  // test tell whether the axis keys came from here or from the action.
  settings.horizontal.negativeKeys = {Key::A, Key::LeftArrow};
  settings.horizontal.positiveKeys = {Key::D, Key::RightArrow};
  // The order matters: tests below reach MobileLeftPad, Drift and DriftTilt as entries 0, 2 and 5,
  // and drop Back by removing the last entry.
  settings.buttons = {
      {"MobileLeftPad", {Key::LeftArrow, Key::A}, {GamepadButton::DPadLeft}},
      {"MobileRightPad", {Key::RightArrow, Key::D}, {GamepadButton::DPadRight}},
      {"Drift", {Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}},
      {"RollInput", {Key::Space}, {GamepadButton::West}},
      {"SuperTurnInput", {Key::S}, {GamepadButton::LeftShoulder}},
      {"DriftTilt", {Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}},
      {"BoostTilt", {Key::Space}, {GamepadButton::West}},
      {"Pause", {Key::P}, {GamepadButton::Start}},
      {"Confirm", {Key::Return, Key::KeypadEnter}, {GamepadButton::South}},
      {"Back", {Key::Escape}, {GamepadButton::East}},
  };
  return settings;
}

TEST(ControlBindings, EachActionStartsWithItsFirstButtonsBindings) {
  const ControlBindings bindings(Defaults());
  struct Case {
    const char* action;
    Binding expected;
  };
  // Ten buttons feed eight actions: DriftTilt and BoostTilt have no row of their own.
  const Case cases[] = {
      {"SteerLeft", {{Key::LeftArrow, Key::A}, {GamepadButton::DPadLeft}}},
      {"SteerRight", {{Key::RightArrow, Key::D}, {GamepadButton::DPadRight}}},
      {"Drift", {{Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}}},
      {"Roll", {{Key::Space}, {GamepadButton::West}}},
      {"Turn", {{Key::S}, {GamepadButton::LeftShoulder}}},
      {"Pause", {{Key::P}, {GamepadButton::Start}}},
      {"Confirm", {{Key::Return, Key::KeypadEnter}, {GamepadButton::South}}},
      {"Back", {{Key::Escape}, {GamepadButton::East}}},
  };
  // Ties the table to the number of actions, so that adding an action without a row here fails.
  ASSERT_EQ(std::size(cases), ControlBindings::kActionCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(bindings[Action(c.action)], c.expected);
  }
  EXPECT_FALSE(ControlBindings::ActionIndex("Boost"));
}

// A new key or button takes its slot and leaves every other slot and action, so the
// one that held it before loses it.
TEST(ControlBindings, AnAssignedKeyTakesItsSlotAndLeavesWhoeverHeldIt) {
  struct Case {
    const char* name;
    const char* action;
    // Counts within the keys or within the pad buttons, whichever kind the new button is. A slot
    // past the end appends: slot 5 of Roll, which has one key, gives Space, R.
    std::size_t slot;
    platform::DeviceButton button;
    const char* holderBefore;  // "" for none
    Binding expected;
    const char* other;
    Binding otherExpected;
  };
  // A button never stays in two slots. Putting LeftShift in Drift's slot 0 replaces W and also
  // removes LeftShift from slot 1, leaving one key. Roll losing Space keeps its pad button West,
  // since the two kinds are held in separate lists.
  const Case cases[] = {
      {"a free key in the first slot", "Drift", 0, Key::E, "", {{Key::E, Key::LeftShift}, {GamepadButton::RightShoulder}},
       "Roll", {{Key::Space}, {GamepadButton::West}}},
      {"past the end", "Roll", 5, Key::R, "", {{Key::Space, Key::R}, {GamepadButton::West}},
       "Drift", {{Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}}},
      {"another action's key", "Drift", 1, Key::Space, "Roll", {{Key::W, Key::Space}, {GamepadButton::RightShoulder}},
       "Roll", {{}, {GamepadButton::West}}},
      {"its own other slot's key", "Drift", 0, Key::LeftShift, "", {{Key::LeftShift}, {GamepadButton::RightShoulder}},
       "Turn", {{Key::S}, {GamepadButton::LeftShoulder}}},
      {"another action's pad button", "Turn", 0, GamepadButton::South, "Confirm", {{Key::S}, {GamepadButton::South}},
       "Confirm", {{Key::Return, Key::KeypadEnter}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlBindings bindings(Defaults());
    // Asked before Assign, which takes the button away from its holder. The action passed in is
    // left out of the search, so LeftShift, already on Drift, reports no holder when Drift asks.
    const auto holder = bindings.Holder(c.button, Action(c.action));
    EXPECT_EQ(holder ? std::string(ControlActions::All[*holder].name) : "", c.holderBefore);
    bindings.Assign(Action(c.action), c.slot, c.button);
    EXPECT_EQ(bindings[Action(c.action)], c.expected);
    EXPECT_EQ(bindings[Action(c.other)], c.otherExpected);
    EXPECT_FALSE(bindings.Holder(c.button, Action(c.action)));
  }
}

// Drift's keys hold both its virtual buttons; steering's keys also move the axis;
// nothing else changes.
TEST(ControlBindings, AppliedBindingsReachEveryButtonOfTheActionAndTheAxis) {
  ControlBindings bindings(Defaults());
  bindings.Assign(Action("Drift"), 0, Key::E);
  // Slot 1 of SteerLeft held A, so its keys become LeftArrow, J.
  bindings.Assign(Action("SteerLeft"), 1, Key::J);
  const platform::InputSettings applied = bindings.Applied(Defaults());
  platform::InputSettings expected = Defaults();
  expected.buttons[0].keys = {Key::LeftArrow, Key::J};
  expected.buttons[2].keys = {Key::E, Key::LeftShift};
  expected.buttons[5].keys = {Key::E, Key::LeftShift};
  expected.horizontal.negativeKeys = {Key::LeftArrow, Key::J};
  // Stops the test on a size mismatch, because the loop indexes both lists by the expected size.
  ASSERT_EQ(applied.buttons.size(), expected.buttons.size());
  for (std::size_t at = 0; at < expected.buttons.size(); ++at) {
    SCOPED_TRACE(expected.buttons[at].name);
    EXPECT_EQ(applied.buttons[at].name, expected.buttons[at].name);
    EXPECT_EQ(applied.buttons[at].keys, expected.buttons[at].keys);
    EXPECT_EQ(applied.buttons[at].gamepadButtons, expected.buttons[at].gamepadButtons);
  }
  EXPECT_EQ(applied.horizontal.negativeKeys, expected.horizontal.negativeKeys);
  // SteerRight was not reassigned, yet its axis keys come back as RightArrow, D instead of the D,
  // RightArrow of Defaults(): the axis takes the action's order. That is why this line compares
  // with a literal and not with expected.
  EXPECT_EQ(applied.horizontal.positiveKeys, (std::vector<Key>{Key::RightArrow, Key::D}));
}

// An action whose buttons project.json leaves unbound starts with nothing and, once
// bound, brings its button into the settings.
TEST(ControlBindings, AnUnboundActionsButtonJoinsTheSettingsOnceBound) {
  platform::InputSettings settings = Defaults();
  // Removes Back, the last entry, so no button is left for that action to start from.
  settings.buttons.pop_back();
  ControlBindings bindings(settings);
  EXPECT_EQ(bindings[Action("Back")], Binding{});
  bindings.Assign(Action("Back"), 0, Key::Backspace);
  const platform::InputSettings applied = bindings.Applied(settings);
  // The settings passed in have no Back entry, so Applied has to append one. A failure here stops
  // the test before the keys of some other button are compared.
  ASSERT_EQ(applied.buttons.back().name, "Back");
  EXPECT_EQ(applied.buttons.back().keys, std::vector<Key>{Key::Backspace});
}

TEST(DeviceLabels, NameKeysAndPadButtonsAsThePageShowsThem) {
  // DeviceButton holds either a key or a pad button, so one table covers both. Digit7 is shown as
  // a bare 7, while Keypad1 keeps its prefix and cannot be mistaken for the 1 of the main row.
  const std::pair<platform::DeviceButton, const char*> cases[] = {
      {Key::W, "W"},
      {Key::LeftShift, "Left Shift"},
      {Key::Digit7, "7"},
      {Key::Keypad1, "Keypad 1"},
      {Key::KeypadEnter, "Keypad Enter"},
      {Key::PageUp, "Page Up"},
      {GamepadButton::South, "A / Cross"},
      {GamepadButton::RightShoulder, "RB / R1"},
      {GamepadButton::DPadLeft, "D-pad Left"},
  };
  for (const auto& [button, label] : cases) EXPECT_EQ(DeviceButtonLabel(button), label);
}

}  // namespace
}  // namespace velkor::testing
