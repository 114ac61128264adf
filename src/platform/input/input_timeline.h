#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/input.h"

namespace velkor::platform {

// Scripted input for headless runs, read from JSON:
//   {"entries": [{"time": 0.5, "keys": ["D"], "gamepadButtons": ["South"],
//                 "buttons": ["Drift"], "horizontal": 0.4, "acceleration": [0.2, 0, -1]}]}
// Each entry holds from its time (seconds since the run began) until the next one:
// exactly its keys and buttons are held, the axis reads "horizontal" when given (else
// the keys move it as usual), the accelerometer reads "acceleration" (else rest).
class InputTimeline : public VirtualButtonFeed {
 public:
  // Throws DataError naming the file and JSON path.
  static InputTimeline Load(const std::filesystem::path& file);

  // Sets the devices' side of `input` to the entry in force at `time`.
  void Apply(double time, Input& input);
  bool IsHeld(std::string_view buttonName) const override;

 private:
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
};

}  // namespace velkor::platform
