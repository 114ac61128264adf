/*
 * Keeps a list of the enabled buttons, each with the ids of the pointers pressing it. Presses add
 * ids and releases erase them; the feed then scans the list by name.
 */
#include "platform/ui/pad_button.h"

#include <algorithm>

namespace velkor::platform {

namespace {

std::vector<PadButton*>& EnabledPadButtons() {
  static std::vector<PadButton*> buttons;
  return buttons;
}

}  // namespace

const std::vector<PadButton*>& PadButton::Enabled() { return EnabledPadButtons(); }

void PadButton::OnEnable() { EnabledPadButtons().push_back(this); }

void PadButton::OnDisable() {
  std::erase(EnabledPadButtons(), this);
  // Without this, a button disabled in mid-press would still count as held when enabled again.
  pointers_.clear();
}

void PadButton::HandlePointerDown(const PointerEventData& event) {
  if (std::find(pointers_.begin(), pointers_.end(), event.pointerId) == pointers_.end()) {
    pointers_.push_back(event.pointerId);
  }
}

void PadButton::HandlePointerUp(const PointerEventData& event) { std::erase(pointers_, event.pointerId); }

bool PadButtonFeed::IsHeld(std::string_view buttonName) const {
  // Several buttons may share a name; one held is enough.
  return std::any_of(PadButton::Enabled().begin(), PadButton::Enabled().end(),
                     [buttonName](const PadButton* button) {
                       return button->buttonName == buttonName && button->IsHeld();
                     });
}

}  // namespace velkor::platform
