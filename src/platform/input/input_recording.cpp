#include "platform/input/input_recording.h"

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace velkor::platform {
namespace {

// Each change starts with a head: the frames alike before it times kHeadKinds, plus
// its kind: 0 for a change written out (a mask and the parts it names), k for the
// flip of button k − 1 alone, the change a pad's player makes most, in one byte.
constexpr std::uint64_t kHeadKinds = 1 + InputRecording::kMaxButtons;

// Which parts of a frame a change holds, one bit each, in the order they follow;
// the rarest last, past the mask's first byte.
enum ChangeBit : std::uint32_t {
  kSeconds = 1 << 0,
  kTimeScale = 1 << 1,
  kKeys = 1 << 2,
  kKeysTapped = 1 << 3,
  kAxis = 1 << 4,
  kButtons = 1 << 5,
  kButtonsTapped = 1 << 6,
  kAcceleration = 1 << 7,
  kPadPressedCapturing = 1 << 8,
};
constexpr std::uint64_t kAllChanges = (1 << 9) - 1;

// Bounds of what a recorded frame may hold: a frame of at most an hour, a time scale
// of at most 1000, the axis in −1 … 1, an acceleration of at most 1000 g.
constexpr float kMaxFrameSeconds = 3600.0f;
constexpr float kMaxTimeScale = 1000.0f;
constexpr float kMaxAcceleration = 1000.0f;
constexpr std::size_t kMaxButtonName = 64;
// A day of frames at 1000 a second.
constexpr std::uint64_t kMaxFrames = 86'400'000;
constexpr std::uint64_t kMaxChangeBytes = 64ull << 20;

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

float Bounded(ByteReader& in, float low, float high, std::string_view what) {
  const std::size_t at = in.offset();
  const float value = in.F32();
  if (!(value >= low && value <= high)) {
    throw ByteReadError(fmt::format("{} {} at byte {} (expected {} … {})", what, value, at, low, high));
  }
  return value;
}

// Keys as their count, then each key's number in rising order, as its distance past
// the one before: a frame holds a few keys of many, so a few bytes.
void WriteKeys(ByteWriter& out, const InputRecording::Keys& keys) {
  out.Varint(keys.count());
  int next = 0;
  for (int key = 0; key < kKeyCount; ++key) {
    if (!keys.test(static_cast<std::size_t>(key))) continue;
    out.Varint(static_cast<std::uint64_t>(key - next));
    next = key + 1;
  }
}

InputRecording::Keys ReadKeys(ByteReader& in) {
  InputRecording::Keys keys;
  const std::uint64_t count = in.Varint(kKeyCount, "keys");
  std::uint64_t next = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (next == kKeyCount) throw ByteReadError(fmt::format("{} keys at byte {} past the last key", count, in.offset()));
    const std::uint64_t key = next + in.Varint(kKeyCount - 1 - next, "a key past");
    keys.set(key);
    next = key + 1;
  }
  return keys;
}

}  // namespace

void InputRecording::Clear(std::vector<std::string> buttonNames) {
  buttons_ = std::move(buttonNames);
  changes_.clear();
  marks_.clear();
  frameCount_ = 0;
  alike_ = 0;
  last_ = Frame{};
  lastStored_ = Stored{};
}

void InputRecording::Reserve(std::size_t bytes, std::size_t marks) {
  changes_.reserve(bytes);
  marks_.reserve(marks);
}

InputRecording::Stored InputRecording::Store(const Frame& frame, const Frame& previous) {
  return {frame.seconds,
          frame.timeScale,
          frame.keys,
          frame.keysPressed ^ (frame.keys & ~previous.keys),
          frame.padPressedCapturing,
          frame.axis,
          frame.buttons,
          frame.buttonsPressed ^ (frame.buttons & ~previous.buttons),
          frame.acceleration};
}

InputRecording::Frame InputRecording::Expand(const Stored& stored, const Frame& previous) {
  return {stored.seconds,
          stored.timeScale,
          stored.keys,
          (stored.keys & ~previous.keys) ^ stored.keysTapped,
          stored.padPressedCapturing,
          stored.axis,
          stored.buttons,
          (stored.buttons & ~previous.buttons) ^ stored.buttonsTapped,
          stored.acceleration};
}

void InputRecording::WriteChange(ByteWriter& out, const Stored& stored, const Stored& before) {
  std::uint32_t mask = 0;
  if (!Same(stored.seconds, before.seconds)) mask |= kSeconds;
  if (!Same(stored.timeScale, before.timeScale)) mask |= kTimeScale;
  if (stored.keys != before.keys) mask |= kKeys;
  if (stored.keysTapped != before.keysTapped) mask |= kKeysTapped;
  if (!Same(stored.axis, before.axis)) mask |= kAxis;
  if (stored.buttons != before.buttons) mask |= kButtons;
  if (stored.buttonsTapped != before.buttonsTapped) mask |= kButtonsTapped;
  if (!Same(stored.acceleration, before.acceleration)) mask |= kAcceleration;
  if (stored.padPressedCapturing != before.padPressedCapturing) mask |= kPadPressedCapturing;
  out.Varint(mask);
  if ((mask & kSeconds) != 0) out.F32(stored.seconds);
  if ((mask & kTimeScale) != 0) out.F32(stored.timeScale);
  if ((mask & kKeys) != 0) WriteKeys(out, stored.keys);
  if ((mask & kKeysTapped) != 0) WriteKeys(out, stored.keysTapped);
  if ((mask & kAxis) != 0) out.F32(stored.axis);
  if ((mask & kButtons) != 0) out.Varint(stored.buttons);
  if ((mask & kButtonsTapped) != 0) out.Varint(stored.buttonsTapped);
  if ((mask & kAcceleration) != 0) {
    out.F32(stored.acceleration.x);
    out.F32(stored.acceleration.y);
    out.F32(stored.acceleration.z);
  }
  if ((mask & kPadPressedCapturing) != 0) out.Varint(stored.padPressedCapturing.to_ulong());
}

void InputRecording::Append(const Frame& frame) {
  const Stored stored = Store(frame, last_);
  last_ = frame;
  ++frameCount_;
  const Stored& before = lastStored_;
  const bool othersAlike = Same(stored.seconds, before.seconds) && Same(stored.timeScale, before.timeScale) &&
                           stored.keys == before.keys && stored.keysTapped == before.keysTapped &&
                           Same(stored.axis, before.axis) && stored.buttonsTapped == before.buttonsTapped &&
                           Same(stored.acceleration, before.acceleration) &&
                           stored.padPressedCapturing == before.padPressedCapturing;
  const std::uint32_t flipped = stored.buttons ^ before.buttons;
  if (othersAlike && flipped == 0) {
    ++alike_;
    return;
  }
  ByteWriter out(changes_);
  if (othersAlike && std::has_single_bit(flipped)) {
    out.Varint(alike_ * kHeadKinds + 1 + static_cast<std::uint64_t>(std::countr_zero(flipped)));
  } else {
    out.Varint(alike_ * kHeadKinds);
    WriteChange(out, stored, before);
  }
  alike_ = 0;
  lastStored_ = stored;
}

void InputRecording::AddMark(std::uint32_t code) { marks_.push_back({frameCount_, code}); }

void InputRecording::Write(ByteWriter& out) const {
  out.Varint(buttons_.size());
  for (const std::string& name : buttons_) out.Text(name);
  out.Varint(static_cast<std::uint64_t>(frameCount_));
  out.Varint(changes_.size());
  out.Bytes(changes_);
  out.Varint(marks_.size());
  std::int64_t frame = 0;
  for (const Mark& mark : marks_) {
    out.Varint(static_cast<std::uint64_t>(mark.frame - frame));
    out.Varint(mark.code);
    frame = mark.frame;
  }
}

void InputRecording::ReadChange(ByteReader& in, Stored& stored) {
  const std::uint64_t mask = in.Varint(kAllChanges, "a change of parts");
  if ((mask & kSeconds) != 0) stored.seconds = Bounded(in, 0.0f, kMaxFrameSeconds, "a frame of");
  if ((mask & kTimeScale) != 0) stored.timeScale = Bounded(in, 0.0f, kMaxTimeScale, "a time scale of");
  if ((mask & kKeys) != 0) stored.keys = ReadKeys(in);
  if ((mask & kKeysTapped) != 0) stored.keysTapped = ReadKeys(in);
  if ((mask & kAxis) != 0) stored.axis = Bounded(in, -1.0f, 1.0f, "an axis of");
  if ((mask & kButtons) != 0) stored.buttons = static_cast<std::uint32_t>(in.Varint(0xFFFFFFFFull, "buttons"));
  if ((mask & kButtonsTapped) != 0) {
    stored.buttonsTapped = static_cast<std::uint32_t>(in.Varint(0xFFFFFFFFull, "buttons"));
  }
  if ((mask & kAcceleration) != 0) {
    for (int axis = 0; axis < 3; ++axis) {
      stored.acceleration[axis] = Bounded(in, -kMaxAcceleration, kMaxAcceleration, "an acceleration of");
    }
  }
  if ((mask & kPadPressedCapturing) != 0) {
    stored.padPressedCapturing = InputRecording::PadButtons(
        in.Varint((1ull << kGamepadButtonCount) - 1, "gamepad buttons"));
  }
}

void InputRecording::ApplyChange(ByteReader& in, std::uint32_t kind, Stored& stored) {
  if (kind == 0) {
    ReadChange(in, stored);
  } else {
    stored.buttons ^= 1u << (kind - 1);
  }
}

InputRecording InputRecording::Read(ByteReader& in) {
  InputRecording recording;
  const std::size_t buttons = in.Varint(kMaxButtons, "recorded buttons");
  for (std::size_t i = 0; i < buttons; ++i) recording.buttons_.push_back(in.Text(kMaxButtonName, "a button name of"));
  recording.frameCount_ = static_cast<std::int64_t>(in.Varint(kMaxFrames, "frames"));
  const std::span<const std::uint8_t> changes = in.Bytes(in.Varint(kMaxChangeBytes, "bytes of changes"));
  recording.changes_.assign(changes.begin(), changes.end());
  const std::size_t marks = in.Varint(static_cast<std::uint64_t>(recording.frameCount_) + 1, "marks");
  std::int64_t frame = 0;
  for (std::size_t i = 0; i < marks; ++i) {
    const auto left = static_cast<std::uint64_t>(recording.frameCount_ - frame);
    frame += static_cast<std::int64_t>(in.Varint(left, "a mark at"));
    recording.marks_.push_back({frame, static_cast<std::uint32_t>(in.Varint(0xFFFFFFFFull, "a mark's code"))});
  }
  // Every change the frames reach decodes, the buttons' bits name recorded buttons,
  // and no change is left over. The changes are walked as the player applies them,
  // change by change: the frames alike after a change show its bits again (the
  // buttons held and pressed of a frame are those held and tapped of its change), so
  // a long run of them costs no more than a short one.
  const std::uint32_t buttonBits = buttons >= 32 ? 0xFFFFFFFFu : (1u << buttons) - 1;
  ByteReader walk(recording.changes_);
  Stored stored;
  std::int64_t changed = 0;  // the frame the next change applies to
  while (walk.remaining() != 0) {
    const std::uint64_t head = walk.Varint();
    const std::uint64_t alike = head / kHeadKinds;
    const auto kind = static_cast<std::uint32_t>(head % kHeadKinds);
    if (alike >= static_cast<std::uint64_t>(recording.frameCount_ - changed)) break;
    changed += static_cast<std::int64_t>(alike);
    ApplyChange(walk, kind, stored);
    if (((stored.buttons | stored.buttonsTapped) & ~buttonBits) != 0) {
      throw ByteReadError(fmt::format("frame {} holds a button beyond the {} recorded", changed, buttons));
    }
    ++changed;
  }
  if (walk.remaining() != 0) throw ByteReadError("changes after the last frame");
  return recording;
}

InputRecording::Player::Player(const InputRecording& recording)
    : recording_(&recording), changes_(recording.changes_) {
  ReadHead();
  if (!AtEnd()) Decode();
}

void InputRecording::Player::ReadHead() {
  if (changes_.remaining() == 0) {
    alike_ = std::numeric_limits<std::uint64_t>::max();
    return;
  }
  const std::uint64_t head = changes_.Varint();
  alike_ = head / kHeadKinds;
  kind_ = static_cast<std::uint32_t>(head % kHeadKinds);
}

// The frame at `played_`: a change is applied once the frames alike before it are given.
void InputRecording::Player::Decode() {
  if (alike_ == 0) {
    ApplyChange(changes_, kind_, stored_);
    ReadHead();
  } else {
    --alike_;
  }
  upcoming_ = Expand(stored_, previous_);
}

InputRecording::Frame InputRecording::Player::Next() {
  const Frame frame = upcoming_;
  previous_ = frame;
  ++played_;
  if (!AtEnd()) Decode();
  return frame;
}

}  // namespace velkor::platform
