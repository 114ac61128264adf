#include "platform/input/input_timeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/data_error.h"

namespace velkor::platform {
namespace {

class TimelineReader {
 public:
  explicit TimelineReader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& path, std::string_view expected) const {
    throw DataError(fmt::format("{}: {}: expected {}", file_, path, expected));
  }

  const nlohmann::json& Array(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_array()) Fail(path, "an array");
    return value;
  }

  template <NamedEnum E>
  E Member(const nlohmann::json& value, const std::string& path, std::string_view what) const {
    const auto parsed = value.is_string() ? ParseEnum<E>(value.get<std::string>()) : std::nullopt;
    if (!parsed) Fail(path, what);
    return *parsed;
  }

  float Number(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_number()) Fail(path, "a number");
    return value.get<float>();
  }

 private:
  const std::string& file_;
};

}  // namespace

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(fmt::format("{}: /: cannot open the file", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

InputTimeline InputTimeline::Parse(std::string_view json, const std::string& file) {
  const TimelineReader reader(file);
  const nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
  if (data.is_discarded() || !data.is_object() || !data.contains("entries")) {
    reader.Fail("/", "an object with \"entries\"");
  }
  InputTimeline timeline;
  const nlohmann::json& entries = reader.Array(data["entries"], "/entries");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string path = fmt::format("/entries/{}", i);
    if (!entries[i].is_object()) reader.Fail(path, "an object");
    Entry entry;
    for (const auto& [key, value] : entries[i].items()) {
      const std::string at = path + "/" + key;
      if (key == "time") {
        entry.time = reader.Number(value, at);
        if (entry.time < 0.0 || (!timeline.entries_.empty() && entry.time < timeline.entries_.back().time)) {
          reader.Fail(at, "a time not before the previous entry's");
        }
      } else if (key == "keys") {
        for (std::size_t k = 0; k < reader.Array(value, at).size(); ++k) {
          entry.keys.push_back(reader.Member<Key>(value[k], fmt::format("{}/{}", at, k), "a key name"));
        }
      } else if (key == "gamepadButtons") {
        for (std::size_t b = 0; b < reader.Array(value, at).size(); ++b) {
          const auto button = reader.Member<GamepadButton>(value[b], fmt::format("{}/{}", at, b),
                                                           "a gamepad button name");
          entry.gamepadButtons.set(static_cast<std::size_t>(button));
        }
      } else if (key == "buttons") {
        for (std::size_t b = 0; b < reader.Array(value, at).size(); ++b) {
          if (!value[b].is_string()) reader.Fail(fmt::format("{}/{}", at, b), "a button name");
          entry.buttons.push_back(value[b].get<std::string>());
        }
      } else if (key == "horizontal") {
        entry.horizontal = std::clamp(reader.Number(value, at), -1.0f, 1.0f);
      } else if (key == "acceleration") {
        if (reader.Array(value, at).size() != 3) reader.Fail(at, "[x, y, z] in g");
        entry.acceleration = Vector3(reader.Number(value[0], at + "/0"),
                                     reader.Number(value[1], at + "/1"),
                                     reader.Number(value[2], at + "/2"));
      } else {
        reader.Fail(at, "no other key (unknown field)");
      }
    }
    timeline.entries_.push_back(std::move(entry));
  }
  return timeline;
}

void InputTimeline::Apply(double time, Input& input) {
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), time,
                                      [](double t, const Entry& entry) { return t < entry.time; });
  active_ = after == entries_.begin() ? nullptr : &*std::prev(after);
  for (int k = 0; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    input.SetKey(key, active_ != nullptr && std::find(active_->keys.begin(), active_->keys.end(),
                                                      key) != active_->keys.end());
  }
  input.SetGamepadButtons(active_ != nullptr ? active_->gamepadButtons : GamepadButtons{});
  input.SetAxisOverride(active_ != nullptr ? active_->horizontal : std::nullopt);
  input.SetAcceleration(active_ != nullptr ? active_->acceleration : Input::RestAcceleration());
}

bool InputTimeline::IsHeld(std::string_view buttonName) const {
  return active_ != nullptr &&
         std::find(active_->buttons.begin(), active_->buttons.end(), buttonName) !=
             active_->buttons.end();
}

}  // namespace velkor::platform
