/*
 * Loads a JSON script of timed input and plays it into an Input. Load reads the file into
 * EntryKeys and splits the entries into two lists in time order, held states and clicks. Apply
 * picks the held state for the given time, writes it over the input's keys, gamepad buttons, axis
 * and accelerometer, then fires the clicks that are due. Virtual buttons are not written: they are
 * asked for through IsHeld, which answers from the entry the last Apply chose.
 */
#include "platform/input/input_timeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/scene/data_file.h"

namespace velkor::platform {
namespace {

// Time reached allows for the float frame lengths summed into the clock, as delayed
// calls do.
constexpr double kTimeAllowance = 1e-6;

// Bounds of a timeline: how many entries, and how late the last may be (a day of the
// player's clock).
constexpr std::size_t kMaxEntries = 100000;
constexpr double kMaxTime = 86400.0;

constexpr DataKind kInputTimeline{.name = "input timeline",
                                  .document = "an object with \"entries\"",
                                  .unknownKey = "expected no other key (unknown field)"};

// One entry as written in the JSON, before Load turns it into a Click or an Entry. The optionals
// keep an absent field distinct from one given as 0.
struct EntryKeys {
  double time = 0.0;
  std::vector<Key> keys;
  std::vector<GamepadButton> gamepadButtons;
  std::vector<std::string> buttons;
  std::optional<float> horizontal;
  std::optional<std::vector<float>> acceleration;
  std::optional<std::string> click;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("keys", keys);
    v("gamepadButtons", gamepadButtons);
    v("buttons", buttons);
    v("horizontal", horizontal);
    v("acceleration", acceleration);
    v("click", click);
  }
  // The optionals are tested for presence, not value, so "horizontal": 0 counts as held input
  // while an empty "keys" list does not.
  bool HoldsInput() const {
    return !keys.empty() || !gamepadButtons.empty() || !buttons.empty() || horizontal || acceleration;
  }
  void Validate(const FieldCheck& check) const {
    // Load indexes g[0] to g[2] and relies on this length.
    if (acceleration && acceleration->size() != 3) check.Fail("acceleration", "expected [x, y, z] in g");
    if (click && click->empty()) check.Fail("click", "expected the name or label of a widget");
    if (click && HoldsInput()) check.Fail("click", "expected a click alone (held inputs go in an entry of their own)");
  }
};

struct TimelineKeys {
  std::vector<EntryKeys> entries;

  template <class V>
  void Fields(V& v) {
    v("entries", entries, Required);
  }
  void Validate(const FieldCheck& check) const {
    if (entries.size() > kMaxEntries) check.Fail("entries", fmt::format("expected at most {} entries", kMaxEntries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Apply's binary search and its click cursor both need this order. Equal times pass: 0, 2, 2
      // is accepted, while 0, 2, 1 fails at entries/2/time.
      if (entries[i].time < 0.0 || (i > 0 && entries[i].time < entries[i - 1].time)) {
        check.Fail(fmt::format("entries/{}/time", i), "expected a time not before the previous entry's");
      }
      if (entries[i].time > kMaxTime) {
        check.Fail(fmt::format("entries/{}/time", i), fmt::format("expected a time of at most {:.0f} seconds", kMaxTime));
      }
    }
  }
  // Every held virtual button is one the project binds, so a misspelt one is not
  // silently held by nobody.
  void CheckButtons(const std::vector<ButtonBinding>& known, const std::string& file) const {
    const PlainDataContext context(file, kInputTimeline);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (std::size_t b = 0; b < entries[i].buttons.size(); ++b) {
        const std::string& name = entries[i].buttons[b];
        const bool bound = std::any_of(known.begin(), known.end(),
                                       [&name](const ButtonBinding& binding) { return binding.name == name; });
        if (!bound) {
          context.Fail(fmt::format("/entries/{}/buttons/{}", i, b),
                       fmt::format("expected a virtual button of project.json's input, not \"{}\"", name));
        }
      }
    }
  }
};

}  // namespace

InputTimeline InputTimeline::Load(const std::filesystem::path& file, const std::vector<ButtonBinding>& buttons) {
  const TimelineKeys keys = LoadDataFile<TimelineKeys>(file, kInputTimeline);
  keys.CheckButtons(buttons, file.string());
  InputTimeline timeline;
  for (const EntryKeys& read : keys.entries) {
    // A click adds no Entry, so the held state before it stays in force.
    if (read.click) {
      timeline.clicks_.push_back(Click{read.time, *read.click});
      continue;
    }
    Entry& entry = timeline.entries_.emplace_back();
    entry.time = read.time;
    entry.keys = read.keys;
    for (const GamepadButton button : read.gamepadButtons) {
      entry.gamepadButtons.set(static_cast<std::size_t>(button));
    }
    entry.buttons = read.buttons;
    // Without "horizontal" this stays empty, which leaves the axis to the keys; 1.5 would be
    // stored as 1.
    if (read.horizontal) entry.horizontal = std::clamp(*read.horizontal, -1.0f, 1.0f);
    if (read.acceleration) {
      const std::vector<float>& g = *read.acceleration;
      entry.acceleration = Vector3(g[0], g[1], g[2]);
    }
  }
  return timeline;
}

void InputTimeline::Apply(double time, Input& input) {
  // Finds the first entry later than `time`; the one before it is in force. With entries at 0.5
  // and 2.0, time 1.9 gives the first and time 0.2 gives none. Among entries with equal times the
  // last wins.
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), time,
                                      [](double t, const Entry& entry) { return t < entry.time; });
  active_ = after == entries_.begin() ? nullptr : &*std::prev(after);
  // Every key is written on each call, so keys the entry does not list are released.
  for (int k = 0; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    input.SetKey(key, active_ != nullptr && std::find(active_->keys.begin(), active_->keys.end(),
                                                      key) != active_->keys.end());
  }
  input.SetGamepadButtons(active_ != nullptr ? active_->gamepadButtons : GamepadButtons{});
  input.SetAxisOverride(active_ != nullptr ? active_->horizontal : std::nullopt);
  input.SetAcceleration(active_ != nullptr ? active_->acceleration : Input::RestAcceleration());
  // A long frame can fire several clicks, in order. The cursor advances even without a handler, so
  // clicks that fall due before one is set are dropped.
  for (; nextClick_ < clicks_.size() && clicks_[nextClick_].time <= time + kTimeAllowance; ++nextClick_) {
    if (clickHandler_) clickHandler_(clicks_[nextClick_].name);
  }
}

bool InputTimeline::IsHeld(std::string_view buttonName) const {
  return active_ != nullptr &&
         std::find(active_->buttons.begin(), active_->buttons.end(), buttonName) !=
             active_->buttons.end();
}

}  // namespace velkor::platform
