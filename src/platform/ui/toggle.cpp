/*
 * Keeps a switch's state, its check mark and its group in step. Clicks go through Submit to
 * SetIsOn, which stores the state, has the group turn its other members off and then raises the
 * event. Membership follows enabling: OnEnable joins the group and OnDisable leaves it.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace velkor::platform {

void ToggleGroup::Join(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) { std::erase(toggles_, Ref<Toggle>(&toggle)); }

void ToggleGroup::TurnOffOthers(const Toggle& keep) {
  // Walks a copy, because SetIsOn(false) raises an event whose listeners may make toggles join or
  // leave.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const Ref<Toggle>& member : members) {
    if (Toggle* other = member.Get(); other != nullptr && other != &keep) other->SetIsOn(false);
  }
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  if (on) {
    // isOn_ is already set here, and the others report false before this toggle reports true.
    if (ToggleGroup* radio = group.Get(); radio != nullptr) radio->TurnOffOthers(*this);
  }
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::OnEnable() {
  if (ToggleGroup* radio = group.Get(); radio != nullptr) radio->Join(*this);
  ShowState();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* radio = group.Get(); radio != nullptr) radio->Leave(*this);
}

void Toggle::HandlePointerClick(const PointerEventData& /*event*/) { Submit(); }

void Toggle::Submit() {
  if (!IsInteractable()) return;
  if (isOn_ && group) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowState() const {
  if (Graphic* mark = graphic.Get(); mark != nullptr) mark->SetEnabled(isOn_);
}

}  // namespace velkor::platform
