#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace velkor::platform {

// Pointer-down and pointer-up of its object bound to operations: authored bindings
// and run-time listeners.
class PointerEvents : public Component, public PointerHandler {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::PointerEvents";

  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  template <class V>
  void Fields(V& v) {
    v("onPointerDown", onPointerDown.bindings);
    v("onPointerUp", onPointerUp.bindings);
  }

  void HandlePointerDown(const PointerEventData& /*event*/) override { onPointerDown.Invoke(); }
  void HandlePointerUp(const PointerEventData& /*event*/) override { onPointerUp.Invoke(); }
};

}  // namespace velkor::platform
