#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/byte_codec.h"
#include "platform/core/time.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"
#include "platform/input/input_recording.h"

namespace velkor::platform {
namespace {

using Frame = InputRecording::Frame;

std::vector<std::uint8_t> Bytes(const InputRecording& recording) {
  std::vector<std::uint8_t> bytes;
  ByteWriter out(bytes);
  recording.Write(out);
  return bytes;
}

InputRecording FromBytes(const std::vector<std::uint8_t>& bytes) {
  ByteReader in(bytes);
  return InputRecording::Read(in);
}

std::vector<Frame> Played(const InputRecording& recording) {
  std::vector<Frame> frames;
  for (InputRecording::Player player(recording); !player.AtEnd();) frames.push_back(player.Next());
  return frames;
}

// Frames that change each part on its own, a tap within one frame (pressed, never
// held), the last key, a pause, and runs of frames alike.
std::vector<Frame> VariedFrames() {
  std::vector<Frame> frames(12);
  frames[1].buttons = 0b01;
  frames[1].buttonsPressed = 0b01;
  frames[2].buttons = 0b01;
  frames[3].buttons = 0b11;
  frames[3].buttonsPressed = 0b10;
  frames[4].keysPressed.set(static_cast<std::size_t>(Key::Space));
  frames[5].keys.set(static_cast<std::size_t>(Key::W)).set(static_cast<std::size_t>(Key::KeypadPeriod));
  frames[5].keysPressed = frames[5].keys;
  frames[5].axis = -0.35f;
  frames[6].keys = frames[5].keys;
  frames[6].axis = -0.4f;
  frames[7].timeScale = 0.0f;
  frames[8].seconds = 0.0321f;
  frames[9].acceleration = {0.25f, 0.0f, -0.968f};
  frames[10].padPressedCapturing.set(static_cast<std::size_t>(GamepadButton::DPadRight));
  return frames;
}

// What is appended plays back frame for frame, marks at their frames, through the
// bytes of a file.
TEST(InputRecordingTest, FramesAndMarksComeBackThroughTheirBytes) {
  InputRecording recording;
  recording.Clear({"Drift", "RollInput"});
  const std::vector<Frame> frames = VariedFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i == 0 || i == 7) recording.AddMark(static_cast<std::uint32_t>(100 + i));
    recording.Append(frames[i]);
  }
  const InputRecording read = FromBytes(Bytes(recording));
  EXPECT_EQ(read.buttons(), (std::vector<std::string>{"Drift", "RollInput"}));
  EXPECT_EQ(read.frameCount(), 12);
  EXPECT_EQ(Played(read), frames);
  EXPECT_EQ(read.marks(), (std::vector<InputRecording::Mark>{{0, 100}, {7, 107}}));
}

// Frames like the one before cost nothing: ten minutes of frames holding one button
// since the first take a handful of bytes.
TEST(InputRecordingTest, FramesAlikeCostOnlyTheirCount) {
  InputRecording recording;
  recording.Clear({"Drift"});
  Frame held;
  held.buttons = 1;
  held.buttonsPressed = 1;
  recording.Append(held);
  held.buttonsPressed = 0;
  for (int i = 0; i < 36'000; ++i) recording.Append(held);
  EXPECT_LT(Bytes(recording).size(), 20u);
  EXPECT_EQ(Played(recording).back(), held);
}

// A damaged recording is refused with what is wrong, never played.
TEST(InputRecordingTest, DamagedBytesAreRefused) {
  InputRecording recording;
  recording.Clear({"Drift", "RollInput"});
  recording.AddMark(3);
  for (const Frame& frame : VariedFrames()) recording.Append(frame);
  const std::vector<std::uint8_t> good = Bytes(recording);
  // Offsets: 0 the button count, 1-6 "Drift", 7-16 "RollInput", 17 the frame count.
  struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    const char* message;
  };
  const std::vector<Damage> damages = {
      {"cut short", [](auto& b) { b.resize(b.size() - 3); }, "cut short"},
      {"more buttons than a frame holds", [](auto& b) { b[0] = 40; }, "recorded buttons 40"},
      {"fewer frames than the changes", [](auto& b) { b[17] = 2; }, "changes after the last frame"},
      {"a button beyond those recorded", [](auto& b) { b[0] = 1; b.erase(b.begin() + 7, b.begin() + 17); },
       "frame 3 holds a button beyond the 1 recorded"},
      {"an axis beyond -1 … 1",
       [](auto& b) {
         // Frame 5's axis, -0.35 (0xBEB33333), becomes -5.6 (0xC0B33333).
         for (std::size_t i = 18; i + 4 < b.size(); ++i) {
           if (b[i] == 0x33 && b[i + 1] == 0x33 && b[i + 2] == 0xB3 && b[i + 3] == 0xBE) {
             b[i + 3] = 0xC0;
             return;
           }
         }
       },
       "an axis of"},
      {"a key past the last",
       [](auto& b) {
         // Frame 5's keys: two, W (7) and then KeypadPeriod, the last; W becomes the last.
         for (std::size_t i = 18; i + 3 < b.size(); ++i) {
           if (b[i] == 2 && b[i + 1] == static_cast<int>(Key::W) && b[i + 2] == kKeyCount - 9) {
             b[i + 1] = kKeyCount - 1;
             return;
           }
         }
       },
       "past the last key"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<std::uint8_t> bytes = good;
    damage.apply(bytes);
    ASSERT_NE(bytes, good);
    try {
      FromBytes(bytes);
      ADD_FAILURE() << "read";
    } catch (const ByteReadError& error) {
      EXPECT_NE(std::string(error.what()).find(damage.message), std::string::npos) << error.what();
    }
  }
}

class Finger : public VirtualButtonFeed {
 public:
  bool IsHeld(std::string_view name) const override { return held.contains(std::string(name)); }
  std::set<std::string> held;
};

InputSettings Bindings() {
  InputSettings settings;
  settings.horizontal.negativeKeys = {Key::A};
  settings.horizontal.positiveKeys = {Key::D};
  settings.buttons = {{"Drift", {Key::W}, {}}, {"RollInput", {Key::Space}, {}}, {"Pad", {}, {}}};
  return settings;
}

// Drift moved from W to E, and one button more.
InputSettings Rebound() {
  InputSettings settings = Bindings();
  settings.buttons[0].keys = {Key::E};
  settings.buttons.push_back({"Boost", {Key::B}, {}});
  return settings;
}

struct Read {
  bool w, wDown, space, spaceDown;
  float axis;
  bool drift, driftDown, roll, rollDown, pad, padDown;
  Vector3 acceleration;
  std::optional<DeviceButton> captured;
  bool operator==(const Read&) const = default;
};

Read ReadOf(const Input& input) {
  return {input.GetKey(Key::W),        input.GetKeyDown(Key::W),      input.GetKey(Key::Space),
          input.GetKeyDown(Key::Space), input.GetAxis(Input::kHorizontal), input.GetButton("Drift"),
          input.GetButtonDown("Drift"), input.GetButton("RollInput"),  input.GetButtonDown("RollInput"),
          input.GetButton("Pad"),      input.GetButtonDown("Pad"),    input.acceleration(),
          input.captured()};
}

// The game reads from a replay exactly what it read while the frames were recorded:
// keys held and pressed (a tap between frames too), the axis as the keys moved it,
// buttons held by keys and by a feed, the accelerometer, the gamepad button a binding
// is chosen with, the buttons under new bindings. Marks come back just before the
// freeze of the frame they were made before.
TEST(InputRecordingTest, AReplayShowsTheGameWhatTheRecordingShowed) {
  const std::array<std::string_view, 3> recorded{"Drift", "RollInput", "Pad"};
  const std::array<float, 6> lengths{0.016f, 0.02f, 0.0f, 0.033f, 0.016f, 0.016f};
  InputRecording recording;
  std::vector<Read> reads;
  {
    Input input(Bindings());
    Finger finger;
    input.AddButtonFeed(finger);
    input.StartRecording(recording, recorded);
    const std::array<std::function<void()>, 6> devices{
        [&] { input.SetKey(Key::D, true); },
        [&] { finger.held.insert("Pad"); input.SetKey(Key::W, true); },
        [&] { input.SetKey(Key::Space, true); input.SetKey(Key::Space, false); input.Mark(7); },
        [&] {
          input.SetAcceleration({0.3f, 0.0f, -0.95f});
          input.BeginCapture();
          input.SetGamepadButtons(GamepadButtons().set(static_cast<std::size_t>(GamepadButton::North)));
        },
        [&] {
          finger.held.clear();
          input.SetKey(Key::D, false);
          input.EndCapture();
          input.Rebind(Rebound());
        },
        [&] { input.SetKey(Key::W, false); },
    };
    for (std::size_t frame = 0; frame < lengths.size(); ++frame) {
      devices[frame]();
      input.BeginFrame(lengths[frame]);
      reads.push_back(ReadOf(input));
    }
    input.RemoveButtonFeed(finger);
  }
  ASSERT_EQ(recording.frameCount(), 6);
  ASSERT_EQ(reads[3].captured, DeviceButton(GamepadButton::North));
  ASSERT_TRUE(reads[2].drift);
  ASSERT_FALSE(reads[4].drift);  // W no longer drifts
  Input replay(Bindings());
  std::vector<std::string> events;
  replay.StartReplay(recording, [&](std::uint32_t code) { events.push_back("mark " + std::to_string(code)); });
  for (std::size_t frame = 0; frame < lengths.size(); ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_NE(replay.NextReplayFrame(), nullptr);
    EXPECT_EQ(replay.NextReplayFrame()->seconds, lengths[frame]);
    replay.SetKey(Key::W, true);  // the devices are not read
    if (frame == 3) replay.BeginCapture();
    if (frame == 4) {
      replay.EndCapture();
      replay.Rebind(Rebound());
    }
    replay.BeginFrame(lengths[frame]);
    events.push_back("frame " + std::to_string(frame));
    EXPECT_EQ(ReadOf(replay), reads[frame]);
  }
  EXPECT_EQ(replay.NextReplayFrame(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"frame 0", "frame 1", "mark 7", "frame 2", "frame 3", "frame 4",
                                              "frame 5"}));
}

// The input of a frame is pending from the frame's start until it is frozen.
TEST(InputRecordingTest, TheFrameInputIsPendingUntilFrozen) {
  Input input(Bindings());
  input.BeginFrame(0.016f);
  EXPECT_FALSE(input.FrameInputPending());
  Time::BeginFrame(0.016f);
  EXPECT_TRUE(input.FrameInputPending());
  input.BeginFrame(0.016f);
  EXPECT_FALSE(input.FrameInputPending());
}

}  // namespace
}  // namespace velkor::platform
