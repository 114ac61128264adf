#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"

namespace velkor::platform {

// Scripted input in place of the devices, read from JSON:
//   {"entries": [{"time": 0.5, "keys": ["D"], "gamepadButtons": ["South"],
//                 "buttons": ["Drift"], "horizontal": 0.4, "acceleration": [0.2, 0, -1]},
//                {"time": 2.0, "click": "Play"}]}
// Each entry of held inputs holds from its time (seconds since the run began) until
// the next such entry: exactly its keys and buttons are held, the axis reads
// "horizontal" when given (else the keys move it as usual), the accelerometer reads
// "acceleration" (else rest). A click entry holds nothing: at its time the click
// handler is called with the name, once, and what is held stays as it was.
class InputTimeline : public VirtualButtonFeed {
 public:
  using ClickHandler = std::function<void(const std::string& name)>;

  // Reads and checks a timeline: `buttons` are the virtual buttons it may hold (the
  // project's bindings). Throws DataError naming the file and JSON path.
  static InputTimeline Load(const std::filesystem::path& file, const std::vector<ButtonBinding>& buttons);

  // Who presses the named user-interface widgets of the click entries.
  void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

  // Sets the devices' side of `input` to the entry in force at `time`, then hands
  // the clicks due by `time` that have not been made yet to the click handler.
  void Apply(double time, Input& input);
  bool IsHeld(std::string_view buttonName) const override;

 private:
  struct Click {
    double time = 0.0;
    std::string name;
  };

  struct Entry {
    double time = 0.0;
    std::vector<Key> keys;
    GamepadButtons gamepadButtons;
    std::vector<std::string> buttons;
    std::optional<float> horizontal;
    Vector3 acceleration = Input::RestAcceleration();
  };

  std::vector<Entry> entries_;  // by time
  const Entry* active_ = nullptr;
  std::vector<Click> clicks_;  // by time
  std::size_t nextClick_ = 0;
  ClickHandler clickHandler_;
};

}  // namespace velkor::platform
