#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/text.h"
#include "support/controller_fixture.h"
#include "ui/controls_page.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

using platform::GamepadButton;
using platform::Input;
using platform::Key;

// The settings' Controls page, opened from the main menu's settings.
class ControlsPageTest : public ControllerTest {
 protected:
  void Open() {
    Start();
    Click("Ocean");
    Click("Settings");
    StepFrames(1);
    Click("Dialog/Controls");
    StepFrames(1);
  }
  platform::GameObject& Page() const { return Object("GameController/Canvas/Settings/ControlsPage"); }
  // What a slot ("Drift/Key1") shows.
  std::string SlotText(const std::string& slot) const {
    return Page().FindChild("Dialog/Rows/" + slot + "/Label")->GetComponent<platform::Text>()->text;
  }
  std::string Prompt() const { return Page().FindChild("Dialog/Prompt")->GetComponent<platform::Text>()->text; }
  bool ButtonShown(const std::string& name) const { return Page().FindChild("Dialog/" + name)->activeSelf(); }
  static std::string Stored(const std::string& action) {
    return platform::Storage::Prefs().GetString("binding_" + action);
  }
  // Whether the key, held for a frame, holds the virtual button.
  bool Holds(Key key, const char* button) {
    Input& input = Input::Current();
    input.SetKey(key, true);
    StepFrames(1);
    const bool held = input.GetButton(button);
    input.SetKey(key, false);
    StepFrames(1);
    return held;
  }
};

TEST_F(ControlsPageTest, EveryActionShowsItsKeysAndItsGamepadButton) {
  Open();
  EXPECT_TRUE(Page().activeInHierarchy());
  EXPECT_FALSE(Object("GameController/Canvas/Settings/Dialog").activeSelf());
  struct Row {
    const char* action;
    const char* key1;
    const char* key2;
    const char* pad;
  };
  const Row rows[] = {
      {"SteerLeft", "Left Arrow", "A", "D-pad Left"}, {"SteerRight", "Right Arrow", "D", "D-pad Right"},
      {"Drift", "W", "Left Shift", "RB / R1"},        {"Roll", "Space", "—", "X / Square"},
      {"Turn", "S", "—", "LB / L1"},                  {"Pause", "P", "—", "Start"},
      {"Confirm", "Return", "Keypad Enter", "A / Cross"}, {"Back", "Escape", "—", "B / Circle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    EXPECT_EQ(SlotText(std::string(row.action) + "/Key1"), row.key1);
    EXPECT_EQ(SlotText(std::string(row.action) + "/Key2"), row.key2);
    EXPECT_EQ(SlotText(std::string(row.action) + "/Pad"), row.pad);
  }
  EXPECT_EQ(Prompt(), "Pick a slot, then press its new key or button");
  // The back key leaves the page for the settings.
  Tap(Key::Escape);
  EXPECT_FALSE(Page().activeSelf());
  EXPECT_TRUE(Object("GameController/Canvas/Settings/Dialog").activeSelf());
}

// A key another action holds is a conflict: Cancel leaves both as they were, Replace
// moves the key and the other action loses it, in the page, the store and the input.
TEST_F(ControlsPageTest, AConflictIsShownThenCancelledOrResolvedByReplacing) {
  Open();
  Click("Drift/Key1");
  EXPECT_EQ(SlotText("Drift/Key1"), "…");
  EXPECT_EQ(Prompt(), "Press a key for Drift");
  EXPECT_TRUE(ButtonShown("Cancel"));
  EXPECT_FALSE(ButtonShown("Replace"));
  Tap(Key::Space);
  EXPECT_EQ(Prompt(), "Space is already bound to Roll: replace it?");
  EXPECT_TRUE(ButtonShown("Replace"));
  Click("ControlsPage/Dialog/Cancel");
  EXPECT_EQ(SlotText("Drift/Key1"), "W");
  EXPECT_EQ(SlotText("Roll/Key1"), "Space");
  EXPECT_EQ(Stored("Drift"), "");
  EXPECT_FALSE(ButtonShown("Cancel"));

  Click("Drift/Key1");
  Tap(Key::Space);
  Click("ControlsPage/Dialog/Replace");
  EXPECT_EQ(SlotText("Drift/Key1"), "Space");
  EXPECT_EQ(SlotText("Roll/Key1"), "—");
  EXPECT_EQ(Stored("Drift"), "Space,LeftShift/RightShoulder");
  EXPECT_EQ(Stored("Roll"), "/West");
  EXPECT_TRUE(Holds(Key::Space, "Drift"));
  EXPECT_TRUE(Holds(Key::Space, "DriftTilt"));
  EXPECT_FALSE(Holds(Key::Space, "RollInput"));
  EXPECT_FALSE(Holds(Key::W, "Drift"));
}

// While a slot waits, the press is the new binding and nothing else: the back key
// does not leave the page, a key does not fill a pad slot, and a pad button does.
TEST_F(ControlsPageTest, AWaitingSlotTakesTheNextPressOfItsKindAndNothingElseHearsIt) {
  Open();
  Click("Pause/Key2");
  Tap(Key::Escape);
  EXPECT_TRUE(Page().activeSelf());
  EXPECT_EQ(Prompt(), "Escape is already bound to Back: replace it?");
  Click("ControlsPage/Dialog/Cancel");

  Click("Turn/Pad");
  EXPECT_EQ(Prompt(), "Press a gamepad button for Turn");
  Tap(Key::T);
  EXPECT_EQ(SlotText("Turn/Pad"), "…");
  Tap(GamepadButton::North);
  EXPECT_EQ(SlotText("Turn/Pad"), "Y / Triangle");
  EXPECT_EQ(SlotText("Turn/Key1"), "S");
  EXPECT_EQ(Stored("Turn"), "S/North");
  EXPECT_EQ(Prompt(), "Pick a slot, then press its new key or button");
}

// Reset brings back project.json's bindings everywhere: the slots, the store (nothing
// stored) and the input; the next start reads the store.
TEST_F(ControlsPageTest, ResetRestoresTheDefaultsAndAStartReadsTheStoredBindings) {
  Open();
  Click("Drift/Key1");
  Tap(Key::E);
  EXPECT_EQ(SlotText("Drift/Key1"), "E");
  Start();
  EXPECT_TRUE(Holds(Key::E, "Drift"));
  EXPECT_FALSE(Holds(Key::W, "Drift"));

  Click("Ocean");
  Click("Settings");
  StepFrames(1);
  Click("Dialog/Controls");
  EXPECT_EQ(SlotText("Drift/Key1"), "E");
  Click("ControlsPage/Dialog/Reset");
  EXPECT_EQ(SlotText("Drift/Key1"), "W");
  EXPECT_EQ(Stored("Drift"), "");
  EXPECT_TRUE(Holds(Key::W, "Drift"));
  EXPECT_FALSE(Holds(Key::E, "Drift"));
  Start();
  EXPECT_TRUE(Holds(Key::W, "Drift"));
}

}  // namespace
}  // namespace velkor::testing
