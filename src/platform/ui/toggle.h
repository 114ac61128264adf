#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace velkor::platform {

class Toggle;

// Radio behaviour for its toggles: turning one on turns the others off, and a toggle
// that is on cannot be switched off by the player.
class ToggleGroup : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::ToggleGroup";

  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void TurnOffOthers(const Toggle& keep);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

// An on/off switch. Changing its state, by the player or by code, raises
// `onValueChanged` with the new state; `graphic` (the check mark) is shown while on.
class Toggle : public Selectable {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Toggle";

  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group);
    v("onValueChanged", onValueChanged.bindings);
  }

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void HandlePointerClick(const PointerEventData& event) override;
  void Submit() override;

 private:
  void ShowState() const;

  bool isOn_ = false;
};

}  // namespace velkor::platform
