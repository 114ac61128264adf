#pragma once

#include <string_view>

namespace velkor::platform {

// A source of virtual-button state besides keys and gamepads: the on-screen pad of
// the user interface holds a button while any finger is on it.
class VirtualButtonFeed {
 public:
  virtual ~VirtualButtonFeed() = default;
  virtual bool IsHeld(std::string_view buttonName) const = 0;
};

}  // namespace velkor::platform
