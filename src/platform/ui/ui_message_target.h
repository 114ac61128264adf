#pragma once

#include <string_view>

namespace velkor::platform {

// A component whose operations authored UI bindings may call by name (a button's
// click, a pointer-down binding, a slider's change).
class UiMessageTarget {
 public:
  // Runs the named operation; false when the component has none of that name.
  virtual bool ReceiveUiMessage(std::string_view method) = 0;

 protected:
  ~UiMessageTarget() = default;
};

}  // namespace velkor::platform
