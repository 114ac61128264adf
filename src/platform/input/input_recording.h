#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/byte_codec.h"
#include "platform/core/math.h"
#include "platform/input/device_codes.h"

namespace velkor::platform {

// What the input showed the game in each frame of a run, as the input system froze
// it, with the frame's length and time scale, and the moments the game marked: enough
// to run the frames again and have the game read the very same input. Frames are kept
// as changes only (a frame like the one before costs nothing but the count), so an
// appended frame allocates nothing once the buffer has room.
class InputRecording {
 public:
  // At most this many virtual buttons are recorded (one bit each).
  static constexpr std::size_t kMaxButtons = 32;
  using Keys = std::bitset<kKeyCount>;
  using PadButtons = std::bitset<kGamepadButtonCount>;

  // One frame's view. Keys and the recorded buttons are bits (keys by Key, buttons
  // by their place in `buttons`); "pressed" are those that went down for the frame.
  struct Frame {
    float seconds = 1.0f / 60.0f;
    float timeScale = 1.0f;
    Keys keys;
    Keys keysPressed;
    // While a binding is being chosen, the gamepad buttons that went down.
    PadButtons padPressedCapturing;
    float axis = 0.0f;
    std::uint32_t buttons = 0;
    std::uint32_t buttonsPressed = 0;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};

    bool operator==(const Frame&) const = default;
  };

  // A moment the game marked with a code of its own: in a replay it comes back just
  // before the input of frame `frame` is frozen.
  struct Mark {
    std::int64_t frame = 0;
    std::uint32_t code = 0;

    bool operator==(const Mark&) const = default;
  };

  // Starts over with the names of the buttons to record; keeps the buffers' room.
  void Clear(std::vector<std::string> buttonNames);
  // Room for this many bytes of changes and marks before a frame appended allocates.
  void Reserve(std::size_t bytes, std::size_t marks);
  void Append(const Frame& frame);
  void AddMark(std::uint32_t code);

  const std::vector<std::string>& buttons() const { return buttons_; }
  std::int64_t frameCount() const { return frameCount_; }
  const std::vector<Mark>& marks() const { return marks_; }

  // The recording as bytes of a run file, and back. Read checks every frame and mark
  // and throws ByteReadError naming what is wrong.
  void Write(ByteWriter& out) const;
  static InputRecording Read(ByteReader& in);

 private:
  // A frame as stored: what went down beyond what became held since the previous
  // frame (a tap within one frame), so most frames store no "pressed" at all.
  struct Stored {
    float seconds = 1.0f / 60.0f;
    float timeScale = 1.0f;
    Keys keys;
    Keys keysTapped;
    PadButtons padPressedCapturing;
    float axis = 0.0f;
    std::uint32_t buttons = 0;
    std::uint32_t buttonsTapped = 0;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
  };

 public:
  // Plays the frames back in order.
  class Player {
   public:
    explicit Player(const InputRecording& recording);
    bool AtEnd() const { return played_ == recording_->frameCount_; }
    std::int64_t played() const { return played_; }
    // The frame Next will give; only when not AtEnd.
    const Frame& Peek() const { return upcoming_; }
    Frame Next();

   private:
    void ReadHead();
    void Decode();

    const InputRecording* recording_;
    ByteReader changes_;
    std::int64_t played_ = 0;
    // Frames still alike before the next change, and its kind.
    std::uint64_t alike_ = 0;
    std::uint32_t kind_ = 0;
    Stored stored_;
    Frame upcoming_;
    Frame previous_;
  };

 private:
  static Stored Store(const Frame& frame, const Frame& previous);
  static Frame Expand(const Stored& stored, const Frame& previous);
  static void WriteChange(ByteWriter& out, const Stored& stored, const Stored& before);
  static void ReadChange(ByteReader& in, Stored& stored);
  // A change of kind 0 is read from `in`; kind k flips recorded button k − 1.
  static void ApplyChange(ByteReader& in, std::uint32_t kind, Stored& stored);

  std::vector<std::string> buttons_;
  std::vector<std::uint8_t> changes_;
  std::vector<Mark> marks_;
  std::int64_t frameCount_ = 0;
  // Frames alike since the last change written.
  std::uint64_t alike_ = 0;
  Frame last_;
  Stored lastStored_;
};

}  // namespace velkor::platform
