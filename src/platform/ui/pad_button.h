#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/virtual_button_feed.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_handler.h"

namespace velkor::platform {

// An on-screen pad button: the virtual button `buttonName` is held while at least one
// finger (or the mouse) that pressed it is still down.
class PadButton : public Component, public PointerHandler {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::PadButton";

  std::string buttonName;

  template <class V>
  void Fields(V& v) {
    v("buttonName", buttonName);
  }

  bool IsHeld() const { return !pointers_.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;

  // The enabled pad buttons.
  static const std::vector<PadButton*>& Enabled();

 private:
  std::vector<int> pointers_;
};

// The pad's buttons as virtual buttons for the input layer.
class PadButtonFeed final : public VirtualButtonFeed {
 public:
  bool IsHeld(std::string_view buttonName) const override;
};

}  // namespace velkor::platform
