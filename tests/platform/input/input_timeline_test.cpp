/*
 * Plays scripted input from JSON timelines and checks what can be read from it. In the fixture
 * test the engine steps an InputSystem whose timeline drives Input::Current(); the click test
 * applies a timeline to a plain Input at chosen times. The other tests check the messages for
 * files that Load refuses and the key bindings in the project's settings, which are read once an
 * Engine has been built on the content folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_settings.h"
#include "platform/input/input_system.h"
#include "platform/input/input_timeline.h"
#include "platform/scene/data_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The project's own bindings from data/project.json, driven by a scripted timeline.
class ScriptedRun : public ::testing::Test {
 protected:
  // engine_ is built before CurrentInputSettings() is called, since the engine is what is given
  // the content folder. The timeline goes in before AddSystem, because the move leaves `system`
  // null.
  ScriptedRun() : engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    auto system = std::make_unique<InputSystem>(CurrentInputSettings());
    system->UseTimeline(InputTimeline::Load(VELKOR_TEST_DATA_DIR "/input/timeline.json", CurrentInputSettings().buttons));
    engine_.AddSystem(std::move(system));
  }

  Input& input() { return Input::Current(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(kFrame);
  }

  Engine engine_;
};

TEST_F(ScriptedRun, EntriesHoldTheirInputsUntilTheNextOne) {
  Frames(1);
  // One frame at the project's rate of 3 per second: 3 · 1/60 = 0.05.
  EXPECT_NEAR(input().GetAxis("Horizontal"), 3.0f * kFrame, 1e-5f);
  EXPECT_TRUE(input().GetButton("MobileRightPad"));
  EXPECT_EQ(input().acceleration(), Input::RestAcceleration());

  int rollPresses = 0;
  // Runs frames 2 to 40, up to about 0.67 s. Counting in each frame shows that RollInput is
  // pressed once, not anew in every frame it is held.
  for (int frame = 1; frame < 40; ++frame) {
    Frames(1);
    rollPresses += input().GetButtonDown("RollInput") ? 1 : 0;
  }
  EXPECT_EQ(rollPresses, 1);
  EXPECT_TRUE(input().GetKey(Key::Space));
  EXPECT_FALSE(input().GetKey(Key::D));
  EXPECT_TRUE(input().GetButton("MobileLeftPad"));
  EXPECT_FALSE(input().GetButton("MobileRightPad"));
  EXPECT_FLOAT_EQ(input().acceleration().x, 0.4f);

  // Now at frame 70, about 1.17 s: Space and MobileLeftPad are up again because a later entry does
  // not hold them.
  Frames(30);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -0.5f);
  EXPECT_TRUE(input().GetButton("RollInput"));  // the gamepad's West button
  EXPECT_FALSE(input().GetKey(Key::Space));
  EXPECT_FALSE(input().GetButton("MobileLeftPad"));
}

// Click entries go to the click handler once each, at their time and in their order,
// and leave what the entries before them hold.
TEST(InputTimeline, ClicksAreHandedOnOnceAtTheirTimeAndHoldNothing) {
  const platform::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "session.json";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before Load reads it.
  std::ofstream(file) << R"({"entries": [{"time": 0, "keys": ["D"]}, {"time": 0.1, "click": "Ocean"},
                                         {"time": 0.1, "click": "Play"}, {"time": 0.5, "click": "Pause"},
                                         {"time": 0.6, "buttons": ["Drift"]}]})";
  // Load checks button names against this list, so Drift has to be on it for the last entry to
  // pass.
  InputTimeline timeline = InputTimeline::Load(file, {{.name = "Drift"}});
  std::vector<std::string> clicked;
  timeline.SetClickHandler([&clicked](const std::string& name) { clicked.push_back(name); });
  Input input;
  const struct {
    double time;
    std::vector<std::string> clickedSoFar;
    // D stays held through the clicks at 0.1 and 0.5 and is let go by the entry at 0.6, which
    // holds only Drift. The step at 0.3 has nothing new due and shows that clicks are not
    // repeated.
    bool dHeld;
  } steps[] = {
      {0.0, {}, true},
      {0.0999999, {"Ocean", "Play"}, true},  // a time reached allows for the float frames summed into it
      {0.3, {"Ocean", "Play"}, true},
      {0.5, {"Ocean", "Play", "Pause"}, true},
      {0.7, {"Ocean", "Play", "Pause"}, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.time);
    timeline.Apply(step.time, input);
    input.BeginFrame(kFrame);
    EXPECT_EQ(clicked, step.clickedSoFar);
    EXPECT_EQ(input.GetKey(Key::D), step.dHeld);
  }
}

TEST(InputTimeline, BadFilesNameThePath) {
  const struct {
    const char* json;
    // Gives the file, the place in the JSON and what was expected there. The two large times fail
    // at different limits: 86400.5 is an accepted number but past the longest time, while 1e300 is
    // already outside the range for numbers.
    const char* message;
  } cases[] = {
      {R"({"entries": [{"keys": ["F13"]}]})", "t.json: /entries/0/keys/0: expected a key name"},
      {R"({"entries": [{"gamepadButtons": ["Z"]}]})",
       "t.json: /entries/0/gamepadButtons/0: expected a gamepad button name"},
      {R"({"entries": [{"time": 1}, {"time": 0.5}]})",
       "t.json: /entries/1/time: expected a time not before the previous entry's"},
      {R"({"entries": [{"hold": []}]})", "t.json: /entries/0/hold: expected no other key (unknown field)"},
      {R"({"entries": [], "loop": true})", "t.json: /loop: expected no other key (unknown field)"},
      {R"({"entries": [{"acceleration": [0, 1]}]})", "t.json: /entries/0/acceleration: expected [x, y, z] in g"},
      {R"({"entries": [{"horizontal": "left"}]})", "t.json: /entries/0/horizontal: expected a number"},
      {R"([])", "t.json: /: expected an object with \"entries\""},
      {R"({})", "t.json: /entries: missing"},
      {R"({"entries": [{"click": "Play", "keys": ["D"]}]})",
       "t.json: /entries/0/click: expected a click alone (held inputs go in an entry of their own)"},
      {R"({"entries": [{"click": ""}]})", "t.json: /entries/0/click: expected the name or label of a widget"},
      {R"({"entries": [{"buttons": ["Drift", "Drfit"]}]})",
       "t.json: /entries/0/buttons/1: expected a virtual button of project.json's input, not \"Drfit\""},
      {R"({"entries": [{"time": 86400.5}]})", "t.json: /entries/0/time: expected a time of at most 86400 seconds"},
      {R"({"entries": [{"time": 1e300}]})", "t.json: /entries/0/time: expected a number from -1000000 to 1000000"},
  };
  const platform::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "t.json";
  for (const auto& c : cases) {
    // Opening the stream again truncates the file, so each case replaces the one before.
    std::ofstream(file) << c.json;
    try {
      InputTimeline::Load(file, {{.name = "Drift"}});
      // Reached when Load throws nothing; the failure is not fatal, so the other cases still run.
      ADD_FAILURE() << c.json;
    } catch (const DataError& error) {
      EXPECT_EQ(error.what(), folder.Path().string() + "/" + c.message);
    }
  }
}

TEST(ProjectInputSettings, BindTheGameButtonsToTheirDefaultKeys) {
  Engine engine({.contentDir = VELKOR_CONTENT_DIR});
  const InputSettings settings = CurrentInputSettings();
  // A name with no binding gives an empty list, which fails the checks below as each expects at
  // least one key. Lists are compared in order, so swapping two keys in the settings fails too.
  const auto keysOf = [&](std::string_view name) {
    for (const ButtonBinding& binding : settings.buttons) {
      if (binding.name == name) return binding.keys;
    }
    return std::vector<Key>{};
  };
  EXPECT_EQ(keysOf("MobileLeftPad"), (std::vector<Key>{Key::LeftArrow, Key::A}));
  EXPECT_EQ(keysOf("MobileRightPad"), (std::vector<Key>{Key::RightArrow, Key::D}));
  EXPECT_EQ(keysOf("Drift"), (std::vector<Key>{Key::W, Key::LeftShift}));
  EXPECT_EQ(keysOf("RollInput"), std::vector<Key>{Key::Space});
  EXPECT_EQ(keysOf("SuperTurnInput"), std::vector<Key>{Key::S});
  EXPECT_FLOAT_EQ(settings.horizontal.sensitivity, 3.0f);
}

}  // namespace
}  // namespace velkor::platform
