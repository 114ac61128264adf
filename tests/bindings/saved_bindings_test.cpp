/*
 * Checks the text form of a binding and how a set of bindings is kept in the preferences.
 * BindingText and ParseBindingText undo each other, and the stored entries use the same text under
 * keys such as binding_Drift. StoreBindings and LoadBindings both take the defaults as well, and
 * the tests pass the same ones to both.
 */
#include "bindings/saved_bindings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"

namespace velkor::testing {
namespace {

using platform::GamepadButton;
using platform::Key;
using Binding = ControlBindings::Binding;

// Two buttons are enough: the test reassigns Drift and leaves Roll as the unchanged action beside
// it.
platform::InputSettings Defaults() {
  platform::InputSettings settings;
  settings.buttons = {
      {"Drift", {Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}},
      {"RollInput", {Key::Space}, {GamepadButton::West}},
  };
  return settings;
}

std::size_t Action(std::string_view name) { return *ControlBindings::ActionIndex(name); }

TEST(BindingText, NamesTheKeysThenThePadButtons) {
  // The slash is written even when one side or both are empty, so an unbound action reads "/".
  const std::pair<Binding, const char*> cases[] = {
      {{{Key::W, Key::LeftShift}, {GamepadButton::RightShoulder}}, "W,LeftShift/RightShoulder"},
      {{{Key::Digit1}, {}}, "Digit1/"},
      {{{}, {GamepadButton::South, GamepadButton::Start}}, "/South,Start"},
      {{}, "/"},
  };
  for (const auto& [binding, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BindingText(binding), text);
    EXPECT_EQ(ParseBindingText(text), binding);
  }
}

TEST(BindingText, RefusesWhatIsNoBinding) {
  // Each text breaks one rule: no slash, an unknown key, an empty item after or before a comma, a
  // second slash, an unknown pad button, a trailing comma, and a key name in the wrong case.
  for (const char* text : {"W", "W,Foo/", "W,/", ",W/", "W//", "/Nope", "/South,", "w/"}) {
    EXPECT_FALSE(ParseBindingText(text)) << text;
  }
}

// Stored bindings come back as stored; an action left at its defaults stores nothing,
// so it follows project.json; a damaged one keeps its defaults with one warning.
TEST(SavedBindings, AStoredSetLoadsBackAndADamagedBindingKeepsItsDefaults) {
  const ControlBindings defaults(Defaults());
  ControlBindings changed = defaults;
  changed.Assign(Action("Drift"), 0, Key::E);
  platform::Preferences prefs;
  StoreBindings(prefs, changed, defaults);
  EXPECT_EQ(prefs.GetString("binding_Drift"), "E,LeftShift/RightShoulder");
  EXPECT_TRUE(prefs.HasKey("binding_Roll"));
  EXPECT_EQ(prefs.GetString("binding_Roll"), "");
  EXPECT_EQ(LoadBindings(prefs, defaults), changed);

  // Storing the defaults over the changed set must clear Drift's earlier entry, or the old E would
  // come back on loading.
  StoreBindings(prefs, defaults, defaults);
  EXPECT_EQ(prefs.GetString("binding_Drift"), "");
  EXPECT_EQ(LoadBindings(prefs, defaults), defaults);

  // E is a valid key and Jetpack is not. One bad name refuses the whole binding, so Drift returns
  // to W, LeftShift and does not keep the E.
  prefs.SetString("binding_Drift", "E,Jetpack/");
  platform::LogCapture log;
  EXPECT_EQ(LoadBindings(prefs, defaults), defaults);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "The preference binding_Drift holds \"E,Jetpack/\", which is no binding: the action keeps "
                           "its defaults"));
}

}  // namespace
}  // namespace velkor::testing
